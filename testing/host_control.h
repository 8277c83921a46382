// A host control test double reached late-bound by member name, recording
// what the enhanced grid does to it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/object.h"
#include "korvel/platform/base/text.h"

namespace korvel::testing {

class HostControl : public Object {
 public:
  // Members the object lacks, to make their accesses fail.
  explicit HostControl(std::set<String> missing = {}) : missing_(std::move(missing)) {}

  Long Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = false;
  std::vector<Integer> zorders;
  std::vector<std::string> calls;  // every member reached, in order

  void putProperty(StringView name, const Variant& value) override {
    check(name);
    calls.push_back(toUtf8(name));
    if (name == u"Left") Left = value.toLong();
    else if (name == u"Top") Top = value.toLong();
    else if (name == u"Width") Width = value.toLong();
    else if (name == u"Height") Height = value.toLong();
    else if (name == u"Visible") Visible = bool(value.toBoolean());
    else Object::putProperty(name, value);
  }
  Variant call(StringView name, std::span<const Variant> args) override {
    check(name);
    calls.push_back(toUtf8(name));
    if (name == u"ZOrder" && args.size() == 1) {
      zorders.push_back(args[0].toInteger());
      return Variant();
    }
    return Object::call(name, args);
  }

 private:
  void check(StringView name) const {
    if (missing_.count(String(name))) raise(ErrorNumber::MemberNotFound);
  }
  std::set<String> missing_;
};

}  // namespace korvel::testing
