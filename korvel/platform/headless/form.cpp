#include "korvel/platform/headless/form.h"

#include "korvel/platform/base/error.h"
#include "korvel/platform/controls/focus_rule.h"
#include "korvel/platform/headless/form_state.h"

namespace korvel::headless {

bool Form::State::canFocus(const Window& window) const {
  auto owner = owners.find(&window);
  if (owner == owners.end()) return false;
  const Site& site = *owner->second;
  return mayTakeFocus(window, [&site](const Window& w) -> const Window* {
    return w.parentName().empty() ? nullptr : site.findWindow(w.parentName());
  });
}

void Form::State::requestFocus(Window& window) {
  if (!canFocus(window)) raise(ErrorNumber::InvalidCall);
  focus = &window;
}

void Form::State::dropFocusIfUnfit() {
  if (focus && !canFocus(*focus)) focus = nullptr;
}

Site& Form::State::siteOf(const UserControl& control) const {
  for (const auto& site : sites)
    if (site->control() == &control) return *site;
  raise(ErrorNumber::InvalidCall, "The control is not placed on this form");
}

Form::Form() : state_(std::make_unique<State>()) {}

// The controls end first, with no window focused, so nothing they do while
// ending can reach a child that has already gone.
Form::~Form() {
  state_->focus = nullptr;
  state_->sites.clear();
}

Site& Form::newSite(const SiteWrapping& wrap) {
  state_->sites.push_back(std::make_unique<Site>(*this));
  Site& site = *state_->sites.back();
  if (wrap) site.wrapWith(wrap);
  return site;
}

ControlPlacement& Form::placementOf(Site& site) { return site; }

ControlSite& Form::siteFor(const UserControl& control) { return state_->siteOf(control).site(); }

void Form::resize(UserControl& control, Single width, Single height) {
  resizeControl(state_->siteOf(control), control, width, height);
}

Clipboard& Form::clipboard() { return state_->clipboard; }

FileChannels& Form::files() { return *state_->files; }

void Form::useFiles(std::unique_ptr<FileChannels> files) { state_->files = std::move(files); }

TextMeasurer& Form::measurer() { return *state_->measurer; }

void Form::pumpMessages() {
  State& s = *state_;
  if (s.pumpDepth == State::MaxPumpDepth) return;
  if (s.pumpDepth == 0) s.pumpBudget = s.messages.size() + State::MaxQueuedDuringPump;
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  } depth(s.pumpDepth);
  // Nested pumps share the outermost one's budget.
  while (s.pumpBudget > 0 && !s.messages.empty()) {
    --s.pumpBudget;
    auto message = std::move(s.messages.front());
    s.messages.pop_front();
    message();
  }
}

void Form::post(std::function<void()> message) { state_->messages.push_back(std::move(message)); }

std::size_t Form::pendingMessages() const { return state_->messages.size(); }

Window* Form::focused() const { return state_->focus; }

const std::vector<String>& Form::messageBoxes() const { return state_->messageBoxes; }

const std::vector<PopupRecord>& Form::popups() const { return state_->popups; }

const std::vector<String>& Form::propertyChanges(const UserControl& control) const {
  return state_->siteOf(control).propertyChanges();
}

std::vector<const Window*> Form::stacking(const UserControl& control) const {
  const auto& order = state_->siteOf(control).stacking();
  return {order.begin(), order.end()};
}

void Form::answerNextPopup(String itemName) { state_->popupAnswer = std::move(itemName); }

}  // namespace korvel::headless
