// The sinks advised on one control's event interface, and the delivery of an
// event to each of them in turn.
#pragma once

#include <vector>

#include "korvel/library/late_bound.h"

namespace korvel::library {

// The sinks advised on one control's events, told of each in the order they were advised.
class ConnectionPoint {
 public:
  // A new cookie for the sink; a null sink raises 91.
  Long advise(EventSinkRef sink);
  // 5 for a cookie that is not advised.
  void unadvise(Long cookie);
  bool empty() const { return sinks_.empty(); }

  // Delivers the event to every sink advised when it starts and still
  // advised when its turn comes, each seeing what the ones before it left in
  // args. A sink's error ends the delivery and reaches the raiser.
  void deliver(Long dispid, StringView name, Arguments& args);

 private:
  struct Entry {
    Long cookie;
    EventSinkRef sink;
  };
  std::vector<Entry> sinks_;
  Long lastCookie_ = 0;
};

}  // namespace korvel::library
