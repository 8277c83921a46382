/*
 * Keeps the sites, services and focus that the controls of one form share, and gives the form's
 * host access to them. FormCore holds no data but its FormState and hands each call to it; calls
 * about one control first find its site through siteOf. Focus is judged by looking up a window's
 * site in owners and then walking its parents within that site. On destruction the controls end
 * while the whole state, with its services, is still alive.
 */
#include "korvel/platform/services/form_core.h"

#include "korvel/platform/base/error.h"
#include "korvel/platform/controls/focus_rule.h"
#include "korvel/platform/services/site_core.h"

namespace korvel {

FormState::FormState(std::unique_ptr<TextMeasurer> measurer, std::unique_ptr<Clipboard> clipboard)
    : measurer(std::move(measurer)), clipboard(std::move(clipboard)), files(NewPosixFileChannels()) {}

FormState::~FormState() = default;

SiteCore& FormState::addSite(const SiteWrapping& wrap) {
  // Stored before wrapping, so the list already owns the site if wrapWith throws. The list holds
  // pointers, so this reference stays valid as later sites are added.
  sites.push_back(newSite());
  SiteCore& site = *sites.back();
  if (wrap) site.wrapWith(wrap);
  return site;
}

SiteCore& FormState::siteOf(const UserControl& control) const {
  // Matches by address, so an equal-looking control on another form is not found.
  for (const auto& site : sites)
    if (site->control() == &control) return *site;
  raise(ErrorNumber::InvalidCall, "The control is not placed on this form");
}

void FormState::endControls() {
  focus = nullptr;
  sites.clear();
}

bool FormState::canFocus(const Window& window) const {
  auto owner = owners.find(&window);
  // A window without an entry in owners cannot take the focus.
  if (owner == owners.end()) return false;
  const SiteCore& site = *owner->second;
  return mayTakeFocus(window, [&site](const Window& w) -> const Window* {
    return w.parentName().empty() ? nullptr : site.findWindow(w.parentName());
  });
}

void FormState::dropFocusIfUnfit() {
  if (focus && !canFocus(*focus)) focus = nullptr;
}

void FormState::message(StringView prompt) {
  // Recorded first, so the prompt is already in the list while the modal box is open.
  messageBoxes.emplace_back(prompt);
  showMessage(prompt);
}

FormCore::FormCore(std::unique_ptr<FormState> state) : state_(std::move(state)) {}

// The backend's own members have ended by now; the controls end before the
// state that holds the services they use.
FormCore::~FormCore() { state_->endControls(); }

ControlPlacement& FormCore::newPlacement(const SiteWrapping& wrap) { return state_->addSite(wrap); }

ControlSite& FormCore::siteFor(const UserControl& control) { return state_->siteOf(control).site(); }

void FormCore::resize(UserControl& control, Single width, Single height) {
  resizeControl(state_->siteOf(control), control, width, height);
}

Clipboard& FormCore::clipboard() { return *state_->clipboard; }

FileChannels& FormCore::files() { return *state_->files; }

// The old channels are destroyed here, so references from files() end with them, and a wrapper
// passed in must not have them as its target.
void FormCore::useFiles(std::unique_ptr<FileChannels> files) { state_->files = std::move(files); }

TextMeasurer& FormCore::measurer() { return *state_->measurer; }

Window* FormCore::focused() const { return state_->focus; }

const std::vector<String>& FormCore::messageBoxes() const { return state_->messageBoxes; }

const std::vector<PopupRecord>& FormCore::popups() const { return state_->popups; }

const std::vector<String>& FormCore::propertyChanges(const UserControl& control) const {
  return state_->siteOf(control).propertyChanges();
}

std::vector<const Window*> FormCore::stacking(const UserControl& control) const {
  const auto& order = state_->siteOf(control).stacking();
  return {order.begin(), order.end()};
}

// A second call before a popup replaces the first answer; an empty name still counts as an answer.
void FormCore::answerNextPopup(String itemName) { state_->popupAnswer = std::move(itemName); }

}  // namespace korvel
