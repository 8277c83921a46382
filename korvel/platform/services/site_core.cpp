/*
 * Keeps the children placed on one site and passes requests for popups, keys, messages and files
 * on to the form. A new window goes through enlist, directly or by way of place, which enters it
 * in the stacking, the tab order and the form's owners before the backend shows it. When the site
 * ends, the control and its wrapper go first and the owners entries after them. Prepared popup
 * answers, popup records and posted keystrokes live on the form, so they are shared by its sites.
 */
#include "korvel/platform/services/site_core.h"

#include <algorithm>
#include <utility>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/controls/stacking_rule.h"
#include "korvel/platform/services/key_script.h"
#include "korvel/platform/services/popup_rule.h"

namespace korvel {

SiteCore::SiteCore(FormState& form) : form_(form) {}

SiteCore::~SiteCore() {
  // Does nothing if a derived site has called it already, as both pointers are then null.
  endControl();
  for (Window* window : stacking_) form_.owners.erase(window);
}

void SiteCore::endControl() {
  control_.reset();
  wrapper_.reset();
}

void SiteCore::setExtent(Single width, Single height) {
  width_ = width;
  height_ = height;
}

// The show overload is chosen at compile time from W, so a window must come here as its own type,
// not as a Window. Show runs last, when the lists and the owner are already in place.
template <class W>
void SiteCore::enlist(W& window, const ChildDesign& design) {
  stacking_.push_back(&window);
  tabOrder_.push_back(&window);
  form_.owners[&window] = this;
  show(window, design);
}

template <class W>
W& SiteCore::place(std::unique_ptr<W> window, const ChildDesign& design) {
  // Taken before the move, which leaves window null. The reference stays good as windows_ grows,
  // since only the pointers move.
  W& ref = *window;
  windows_.push_back(std::move(window));
  enlist(ref, design);
  return ref;
}

FlexGrid& SiteCore::AddFlexGrid(const ChildDesign& design) {
  return place(std::make_unique<FlexGrid>(route_, design), design);
}

TextBox& SiteCore::AddTextBox(const ChildDesign& design) {
  return place(std::make_unique<TextBox>(route_, design), design);
}

ControlArray<ComboBox>& SiteCore::AddComboBoxArray(const ChildDesign& element0) {
  // Elements loaded later are children of the site like the first: they stack
  // above everything placed before them.
  auto make = [this](const ChildDesign& design) {
    // The box is returned to the array and not kept in windows_, so this path calls enlist itself
    // instead of place.
    auto box = std::make_unique<ComboBox>(route_, design);
    enlist(*box, design);
    return box;
  };
  arrays_.push_back(std::make_unique<ControlArray<ComboBox>>(element0, make));
  return *arrays_.back();
}

Label& SiteCore::AddLabel(const ChildDesign& design) {
  return place(std::make_unique<Label>(route_, design, *form_.measurer), design);
}

Image& SiteCore::AddImage(const ChildDesign& design) { return place(std::make_unique<Image>(route_, design), design); }

PictureBox& SiteCore::AddPictureBox(const ChildDesign& design) {
  return place(std::make_unique<PictureBox>(route_, design), design);
}

Frame& SiteCore::AddFrame(const ChildDesign& design) { return place(std::make_unique<Frame>(route_, design), design); }

Menu& SiteCore::AddMenu(String name, String caption) {
  menus_.push_back(std::make_unique<Menu>(std::move(name), std::move(caption)));
  return *menus_.back();
}

namespace {

// Naming an item the menu lacks is a mistake in the script and raises 5.
Menu& itemNamed(const Menu& shown, const String& name) {
  auto item = std::find_if(shown.items().begin(), shown.items().end(),
                           [&](const auto& i) { return i->name() == name; });
  if (item == shown.items().end())
    raise(ErrorNumber::InvalidCall, "Menu " + toUtf8(shown.name()) + " has no item " + toUtf8(name));
  return **item;
}

}  // namespace

// The answer is taken before anything runs, so a handler that fails leaves
// no stale answer for the next popup.
void SiteCore::PopupMenu(Menu& menu) {
  std::optional<String> answer = std::exchange(form_.popupAnswer, std::nullopt);
  runPopup(menu, [&](Menu& shown) -> Menu* {
    // Recorded before the answer is looked up, so a popup whose answer names no item is still on
    // record.
    form_.popups.push_back(recordOf(shown));
    std::optional<Menu*> answered;
    // Three outcomes: no answer leaves answered without a value, an empty one becomes null and
    // dismisses the popup, and a name becomes that item or raises.
    if (answer) answered = answer->empty() ? nullptr : &itemNamed(shown, *answer);
    return showPopup(shown, answered);
  });
}

Clipboard& SiteCore::clipboard() { return *form_.clipboard; }

void SiteCore::SendKeys(StringView keys) {
  FormState& form = form_;
  for (const Keystroke& key : parseKeys(keys)) {
    // Captures the form and a copy of the key but not the site, which may end before this runs.
    // Focus is read at that time, so a key that moves it redirects those after it; with no focus
    // the key is dropped.
    form.post([&form, key] {
      if (Window* target = form.focus) deliver(key, *target);
    });
  }
}

void SiteCore::DoEvents() { form_.pump(); }

void SiteCore::MsgBox(StringView prompt) { form_.message(prompt); }

FileChannels& SiteCore::files() { return *form_.files; }

void SiteCore::reorder(Window& window, Integer position) { restack(stacking_, window, position); }

Window* SiteCore::findWindow(StringView name) const {
  // Searches from the back, so of two children with the same name the rearmost is found.
  for (Window* window : stacking_)
    if (window->name() == name) return window;
  return nullptr;
}

}  // namespace korvel
