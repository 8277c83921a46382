// Container services that refuse focus requests on a countdown, over any
// backend: a control placed through wrapping() sees its site through a
// wrapper, and the focus requests on a window a fault is armed for count
// towards it; the one it strikes raises the fault's number (a container
// refuses with InvalidCall, 5) and leaves the focus where it was.
#pragma once

#include <map>

#include "korvel/platform/services/control_site_wrapper.h"
#include "testing/fault.h"

namespace korvel::testing {

class ContainerFaults {
 public:
  ContainerFaults() = default;
  ContainerFaults(const ContainerFaults&) = delete;
  ContainerFaults& operator=(const ContainerFaults&) = delete;

  // Arms the fault for the focus requests on the window from now on, in place
  // of any before it; Fault{} lets them all through again.
  void failFocus(const Window& window, Fault fault);
  // The armed fault of the window, with the requests it has counted.
  const Fault& focusFault(const Window& window);

  // Puts a fault-injecting wrapper around each site it is given. The faults
  // must outlive the controls placed with it.
  SiteWrapping wrapping();

 private:
  friend class FaultyContainer;
  std::map<const Window*, Fault> focus_;
};

}  // namespace korvel::testing
