/*
 * Puts a late-bound face on a placed grid control. Calls from a host are answered from the
 * control's member table; events go the other way, from the control into a typed relay, which
 * raises them by name on the EventRelay that serves the advised sinks. The typed relay, the
 * EventRelay and the sink list live in one shared object, which fills the control's event slot
 * when built and empties it when destroyed. controlBehind goes back from such an object to its
 * control.
 */
#include "korvel/server/late_bound_control.h"

#include "korvel/library/dispatch.h"
#include "korvel/server/event_relay.h"

namespace korvel::server {

using library::Arguments;
using library::EventSinkRef;

namespace {

class VerazerOvozRelay final : public VerazerOvozEvents {
 public:
  explicit VerazerOvozRelay(EventRelay& relay) : relay_(relay) {}
  void Click() override { relay_.raise(u"Click"); }
  // Text and colours come before the position here, while MouseOver gives the position first. The
  // arguments are raised in the order of each signature, so the two calls must not be made alike.
  void EnterCell(String& Text, OLE_COLOR& CellBackColor, OLE_COLOR& CellForeColor, Long& row,
                 Long& Column) override {
    relay_.raise(u"EnterCell", Text, CellBackColor, CellForeColor, row, Column);
  }
  void MouseOver(Long& row, Long& col, String& Text) override { relay_.raise(u"MouseOver", row, col, Text); }
  void DblClick() override { relay_.raise(u"DblClick"); }
  void LeaveCell(Long& PreviousRow, Long& PreviousCol) override {
    relay_.raise(u"LeaveCell", PreviousRow, PreviousCol);
  }
  void Scroll() override { relay_.raise(u"Scroll"); }

 private:
  EventRelay& relay_;
};

class TesselRelay final : public TesselEvents {
 public:
  explicit TesselRelay(EventRelay& relay) : relay_(relay) {}
  void Click() override { relay_.raise(u"Click"); }
  void EnterCell(Long& Rowsel, Long& Colsel, String& value) override {
    relay_.raise(u"EnterCell", Rowsel, Colsel, value);
  }
  void DblClick() override { relay_.raise(u"DblClick"); }
  void LeaveCell() override { relay_.raise(u"LeaveCell"); }
  void RowColChange() override { relay_.raise(u"RowColChange"); }
  void CellComboBoxClick(Long& ColIndex, String& value) override {
    relay_.raise(u"CellComboBoxClick", ColIndex, value);
  }
  void CellComboBoxChange(Long& ColIndex) override { relay_.raise(u"CellComboBoxChange", ColIndex); }
  void CellCheckBoxClick(Long& ColIndex, Integer& value) override {
    relay_.raise(u"CellCheckBoxClick", ColIndex, value);
  }

 private:
  EventRelay& relay_;
};

// The control's members by table, its events to the advised sinks.
template <class Control, class Relay>
class ControlObject final : public library::Dispatcher<Control>,
                            public std::enable_shared_from_this<ControlObject<Control, Relay>> {
 public:
  static library::LateBoundRef make(Control& control, const library::MemberTable<Control>& table,
                                    const std::vector<library::EventInfo>& events, std::shared_ptr<void> owner) {
    auto object = std::make_shared<ControlObject>(control, table, events, std::move(owner));
    // This has to wait until make_shared has returned: inside the constructor weak_from_this would
    // still be empty, and the relay would have nothing to hold.
    object->relay_.holdWhileRaising(object->weak_from_this());
    return object;
  }

  ControlObject(Control& control, const library::MemberTable<Control>& table,
                const std::vector<library::EventInfo>& events, std::shared_ptr<void> owner)
      : library::Dispatcher<Control>(control, table),
        owner_(std::move(owner)),
        events_(events),
        relay_(events, sinks_),
        typed_(relay_) {
    // The slot is taken in the constructor body, when every member is built, so that an event
    // cannot reach a relay that is only half there.
    control.setEvents(&typed_);
  }
  // The body runs before the members are destroyed, so the slot is emptied while typed_ still
  // exists and owner_ still holds the container.
  ~ControlObject() override { this->control().setEvents(nullptr); }

  Long Advise(EventSinkRef sink) override { return sinks_.advise(std::move(sink)); }
  void Unadvise(Long cookie) override { sinks_.unadvise(cookie); }
  const std::vector<library::EventInfo>& Events() const override { return events_; }

 private:
  // The order of these members matters. relay_ is built from sinks_ and typed_ from relay_, and
  // destruction runs backwards, which lets owner_ go last of them.
  std::shared_ptr<void> owner_;
  const std::vector<library::EventInfo>& events_;
  library::ConnectionPoint sinks_;
  EventRelay relay_;
  Relay typed_;
};

}  // namespace

library::LateBoundRef LateBoundFor(VerazerOvoz& control, std::shared_ptr<void> owner) {
  return ControlObject<VerazerOvoz, VerazerOvozRelay>::make(control, VerazerOvozMembers(), VerazerOvozEventTable(),
                                                            std::move(owner));
}

library::LateBoundRef LateBoundFor(Tessel& control, std::shared_ptr<void> owner) {
  return ControlObject<Tessel, TesselRelay>::make(control, TesselMembers(), TesselEventTable(), std::move(owner));
}

template <>
VerazerOvoz* controlBehind<VerazerOvoz>(const library::LateBoundRef& object) {
  // The cast succeeds only for this pairing of control and relay, so an object made for a Tessel
  // gives null, as does an empty reference. The pointer returned does not keep the control alive.
  auto* made = dynamic_cast<ControlObject<VerazerOvoz, VerazerOvozRelay>*>(object.get());
  return made ? &made->control() : nullptr;
}

template <>
Tessel* controlBehind<Tessel>(const library::LateBoundRef& object) {
  auto* made = dynamic_cast<ControlObject<Tessel, TesselRelay>*>(object.get());
  return made ? &made->control() : nullptr;
}

// Names are compared exactly and the first match wins. The raise below is qualified because the
// plain name would find EventRelay's own member.
const library::EventInfo& EventRelay::find(StringView name) const {
  for (const auto& e : events_)
    if (e.name == name) return e;
  korvel::raise(ErrorNumber::MemberNotFound);
}

}  // namespace korvel::server
