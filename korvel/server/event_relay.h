// Raising a typed event to late-bound sinks: the typed arguments go out as
// Variants under the event table's id and name, and what the sinks left in
// them comes back into the typed arguments, as a typed handler's changes would.
#pragma once

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "korvel/library/connection_point.h"
#include "korvel/library/conversions.h"
#include "korvel/library/member_table.h"

namespace korvel::server {

// Raises a control's typed events to the sinks advised on its late-bound object, writing back what they left.
class EventRelay {
 public:
  // Relays the events of that table to those sinks.
  EventRelay(const std::vector<library::EventInfo>& events, library::ConnectionPoint& sinks)
      : events_(events), sinks_(sinks) {}

  // The object the relay belongs to, held while a sink runs: a sink may let
  // go of its last reference from inside the handler.
  void holdWhileRaising(std::weak_ptr<void> holder) { holder_ = std::move(holder); }

  // Delivers the event of that name with the arguments, each by reference; what the sinks left in them is written back.
  template <class... Ts>
  void raise(StringView name, Ts&... refs) {
    if (sinks_.empty()) return;
    const std::shared_ptr<void> hold = holder_.lock();
    const library::EventInfo& event = find(name);
    library::Arguments args{toVariant(refs)...};
    sinks_.deliver(event.dispid, event.name, args);
    if (args.size() != sizeof...(Ts))
      korvel::raise(library::WrongArgumentCount, "An event sink changed the number of the event's arguments");
    writeBack(args, std::index_sequence_for<Ts...>{}, refs...);
  }

 private:
  const library::EventInfo& find(StringView name) const;

  // Every value converts before any is written back, so a sink's bad value
  // changes none of them.
  template <class... Ts, std::size_t... I>
  static void writeBack(const library::Arguments& args, std::index_sequence<I...>, Ts&... refs) {
    std::tuple<Ts...> back{fromVariant<Ts>(args[I])...};
    std::tie(refs...) = back;
  }

  static Variant toVariant(const Long& v) { return Variant(v); }
  static Variant toVariant(const Integer& v) { return Variant(v); }
  static Variant toVariant(const OLE_COLOR& v) { return library::fromColor(v); }
  static Variant toVariant(const String& v) { return Variant(v); }

  template <class T>
  static T fromVariant(const Variant& v) {
    if constexpr (std::is_same_v<T, Long>) return v.toLong();
    else if constexpr (std::is_same_v<T, Integer>) return v.toInteger();
    else if constexpr (std::is_same_v<T, OLE_COLOR>) return library::toColor(v);
    else return v.toString();
  }

  const std::vector<library::EventInfo>& events_;
  library::ConnectionPoint& sinks_;
  std::weak_ptr<void> holder_;
};

}  // namespace korvel::server
