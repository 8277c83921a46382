#include "korvel/library/connection_point.h"

#include <algorithm>

#include "korvel/platform/base/error.h"

namespace korvel::library {

Long ConnectionPoint::advise(EventSinkRef sink) {
  if (!sink) raise(ErrorNumber::ObjectNotSet);
  sinks_.push_back({++lastCookie_, std::move(sink)});
  return lastCookie_;
}

void ConnectionPoint::unadvise(Long cookie) {
  auto found = std::find_if(sinks_.begin(), sinks_.end(), [&](const Entry& e) { return e.cookie == cookie; });
  if (found == sinks_.end()) raise(ErrorNumber::InvalidCall, "No sink is advised with that cookie");
  sinks_.erase(found);
}

void ConnectionPoint::deliver(Long dispid, StringView name, Arguments& args) {
  // A handler may advise or unadvise while it runs: the turn order is fixed
  // at the start, and each sink is asked for again before its turn.
  std::vector<Long> turns;
  turns.reserve(sinks_.size());
  for (const Entry& e : sinks_) turns.push_back(e.cookie);
  for (Long cookie : turns) {
    auto found = std::find_if(sinks_.begin(), sinks_.end(), [&](const Entry& e) { return e.cookie == cookie; });
    if (found == sinks_.end()) continue;
    EventSinkRef sink = found->sink;  // held while it runs, should it unadvise itself
    sink->Invoke(dispid, name, args);
  }
}

}  // namespace korvel::library
