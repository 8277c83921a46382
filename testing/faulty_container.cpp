/*
 * Makes requestFocus raise for chosen windows: wrapping() puts a FaultyContainer around a site,
 * and it looks up faults by window address in the ContainerFaults, which must outlive it.
 */
#include "testing/faulty_container.h"

namespace korvel::testing {

class FaultyContainer final : public ControlSiteWrapper {
 public:
  FaultyContainer(ControlSite& target, ContainerFaults& faults) : ControlSiteWrapper(target), faults_(faults) {}

  void requestFocus(Window& window) override {
    auto armed = faults_.focus_.find(&window);
    if (armed != faults_.focus_.end() && armed->second.strikes()) raise(armed->second.error);
    ControlSiteWrapper::requestFocus(window);
  }

 private:
  ContainerFaults& faults_;
};

void ContainerFaults::failFocus(const Window& window, Fault fault) { focus_[&window] = fault; }

// Asking about an unarmed window inserts a default Fault, which counts calls but never strikes.
const Fault& ContainerFaults::focusFault(const Window& window) { return focus_[&window]; }

SiteWrapping ContainerFaults::wrapping() {
  return [this](ControlSite& site) { return std::make_unique<FaultyContainer>(site, *this); };
}

}  // namespace korvel::testing
