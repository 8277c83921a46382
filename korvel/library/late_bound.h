// Late binding as a host with no typed view of a control sees it: members
// found by name, called by dispatch id with Variant arguments, and events
// delivered to the host's sinks as an id with its arguments. Scripting hosts
// (the C interface of the component, a Python module) stand on this alone.
#pragma once

#include <memory>
#include <vector>

#include "korvel/library/type_library.h"
#include "korvel/platform/base/object.h"

namespace korvel::library {

// The arguments of a late-bound call in declaration order: the member's own
// arguments (a property's indexes among them) first, then, for a let or a set,
// the new value. By-reference arguments come back as the member left them.
using Arguments = std::vector<Variant>;

// A host's receiver of one control's events.
class EventSink {
 public:
  virtual ~EventSink() = default;
  // One event: its dispatch id and name on the event interface and its
  // arguments in declaration order, every one by reference. What the sink
  // leaves in args reaches the control as a typed handler's changes would,
  // converted to each argument's type (13 when it does not convert); an
  // error the sink raises reaches the control as a typed handler's would.
  virtual void Invoke(Long dispid, StringView name, Arguments& args) = 0;
};
// A counted reference to a host's event sink.
using EventSinkRef = std::shared_ptr<EventSink>;

// A control as a late-bound host reaches it: members by id or name, events to advised sinks.
class LateBound : public Object {
 public:
  // The dispatch id of a member's name, found without regard to case; 438
  // for a name the interface lacks.
  virtual Long GetIdOfName(StringView name) const = 0;
  // Calls a member's accessor by id: 438 when the member has no such
  // accessor, 450 for the wrong number of arguments, 13 for an argument of
  // the wrong type, otherwise the member's own errors, unchanged.
  virtual Variant Invoke(Long dispid, Access access, Arguments& args) = 0;
  // The interface's accessors in interface order.
  virtual const std::vector<MemberInfo>& Members() const = 0;

  // Advises a sink on the control's event interface; the cookie unadvises
  // it. Sinks hear each event in the order they were advised. An object with
  // no event interface raises 438.
  virtual Long Advise(EventSinkRef sink);
  // Stops delivery to that sink at once, also while an event is being
  // delivered (from inside a handler among them); 5 for a cookie not advised.
  virtual void Unadvise(Long cookie);
  // The event interface's events in order (empty for an object with none).
  virtual const std::vector<EventInfo>& Events() const;

  // By name, as a script writes it. get reads a property with its indexes;
  // put sets it, by reference when the value is an object and the property
  // takes one, by value otherwise; method calls a method, its by-reference
  // arguments written back into args.
  Variant get(StringView name, Arguments index = {});
  void put(StringView name, Arguments index, Variant value);
  Variant method(StringView name, Arguments& args);

  // Object: the same by name for other late-bound callers.
  Variant getProperty(StringView name) override;
  void putProperty(StringView name, const Variant& value) override;
  Variant call(StringView name, std::span<const Variant> args) override;

 private:
  bool hasAccessor(Long dispid, Access access) const;
};

// A counted reference to a late-bound object.
using LateBoundRef = std::shared_ptr<LateBound>;

}  // namespace korvel::library
