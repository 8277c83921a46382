/*
 * Gives a grid control a second late-bound object whose own member table holds only ShowVirtual.
 * VirtualRowsOf finds which control type lies behind the object it is given and pairs that control
 * with the table for its type. A call by name then goes through Dispatcher, which finds the entry,
 * checks the argument count and runs the entry's lambda on the control.
 */
#include "korvel/server/virtual_rows_interface.h"

#include "korvel/library/conversions.h"
#include "korvel/library/dispatch.h"
#include "korvel/library/member_builders.h"
#include "korvel/server/late_bound_control.h"

namespace korvel::server {

using namespace library;

namespace {

constexpr Long kShowVirtual = 1;
const Param kSqlCommand{u"SQLCommand", VarType::String, false};

const MemberTable<VerazerOvoz>& verazerOvozVirtualRows() {
  // Static because Dispatcher keeps a reference to the table, which must outlive every object
  // built on it.
  static const MemberTable<VerazerOvoz> table{
      Member<VerazerOvoz>{kShowVirtual, u"ShowVirtual", Access::Method, VarType::Void,
                          {{u"Database", VarType::Database, false}, kSqlCommand}, None,
                          [](VerazerOvoz& c, std::span<Variant> a) {
                            // Both indexes are in range: invoke has already matched the argument
                            // count against the two declared parameters.
                            c.ShowVirtual(toObjectOf<Database>(a[0]), a[1].toString());
                            return nothing();
                          }},
  };
  return table;
}

const MemberTable<Tessel>& tesselVirtualRows() {
  static const MemberTable<Tessel> table{
      Member<Tessel>{kShowVirtual, u"ShowVirtual", Access::Method, VarType::Void, {kSqlCommand}, None,
                     [](Tessel& c, std::span<Variant> a) {
                       c.ShowVirtual(a[0].toString());
                       return nothing();
                     }},
  };
  return table;
}

// The interface's members on the control, the control's own object kept alive with it.
template <class Control>
class VirtualRowsObject final : public Dispatcher<Control> {
 public:
  VirtualRowsObject(Control& control, const MemberTable<Control>& table, LateBoundRef owner)
      : Dispatcher<Control>(control, table), owner_(std::move(owner)) {}

 private:
  // The base holds the control only by reference, so this member must last as long as the object
  // does.
  LateBoundRef owner_;
};

}  // namespace

LateBoundRef VirtualRowsOf(const LateBoundRef& control) {
  if (auto* grid = controlBehind<VerazerOvoz>(control))
    return std::make_shared<VirtualRowsObject<VerazerOvoz>>(*grid, verazerOvozVirtualRows(), control);
  if (auto* records = controlBehind<Tessel>(control))
    return std::make_shared<VirtualRowsObject<Tessel>>(*records, tesselVirtualRows(), control);
  // An object made by this function also ends here, as it is not a control's own.
  korvel::raise(ErrorNumber::MemberNotFound, "The object has no virtual rows: it is not a grid control");
}

}  // namespace korvel::server
