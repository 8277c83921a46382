#include "korvel/platform/headless/site.h"

#include <algorithm>
#include <utility>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/controls/stacking_rule.h"
#include "korvel/platform/headless/form_state.h"
#include "korvel/platform/services/key_script.h"
#include "korvel/platform/services/popup_rule.h"

namespace korvel::headless {

Site::Site(Form& form) : form_(form) {}

Site::~Site() = default;

void Site::setExtent(Single width, Single height) {
  width_ = width;
  height_ = height;
}

template <class W>
W& Site::place(std::unique_ptr<W> window) {
  W& ref = *window;
  enlist(ref);
  windows_.push_back(std::move(window));
  return ref;
}

void Site::enlist(Window& window) {
  stacking_.push_back(&window);
  form_.state_->owners[&window] = this;
}

FlexGrid& Site::AddFlexGrid(const ChildDesign& design) { return place(std::make_unique<FlexGrid>(route_, design)); }

TextBox& Site::AddTextBox(const ChildDesign& design) { return place(std::make_unique<TextBox>(route_, design)); }

ControlArray<ComboBox>& Site::AddComboBoxArray(const ChildDesign& element0) {
  // Elements loaded later are children of the site like the first: they stack
  // above everything placed before them.
  auto make = [this](const ChildDesign& design) {
    auto box = std::make_unique<ComboBox>(route_, design);
    enlist(*box);
    return box;
  };
  arrays_.push_back(std::make_unique<ControlArray<ComboBox>>(element0, make));
  return *arrays_.back();
}

Label& Site::AddLabel(const ChildDesign& design) {
  return place(std::make_unique<Label>(route_, design, *form_.state_->measurer));
}

Image& Site::AddImage(const ChildDesign& design) { return place(std::make_unique<Image>(route_, design)); }

PictureBox& Site::AddPictureBox(const ChildDesign& design) {
  return place(std::make_unique<PictureBox>(route_, design));
}

Frame& Site::AddFrame(const ChildDesign& design) { return place(std::make_unique<Frame>(route_, design)); }

Menu& Site::AddMenu(String name, String caption) {
  menus_.push_back(std::make_unique<Menu>(std::move(name), std::move(caption)));
  return *menus_.back();
}

// The answer is taken before anything runs, so a handler that fails leaves
// no stale answer for the next popup. Naming an item the menu lacks is a
// mistake in the script and raises 5.
void Site::PopupMenu(Menu& menu) {
  Form::State& state = *form_.state_;
  String answer = std::exchange(state.popupAnswer, String());
  runPopup(menu, [&](Menu& shown) -> Menu* {
    state.popups.push_back(recordOf(shown));
    if (answer.empty()) return nullptr;
    auto chosen = std::find_if(shown.items().begin(), shown.items().end(),
                               [&](const auto& item) { return item->name() == answer; });
    if (chosen == shown.items().end())
      raise(ErrorNumber::InvalidCall, "Menu " + toUtf8(shown.name()) + " has no item " + toUtf8(answer));
    return chosen->get();
  });
}

Clipboard& Site::clipboard() { return form_.state_->clipboard; }

void Site::SendKeys(StringView keys) {
  Form::State& state = *form_.state_;
  for (const Keystroke& key : parseKeys(keys)) {
    state.messages.push_back([&state, key] {
      if (Window* target = state.focus) deliver(key, *target);
    });
  }
}

void Site::DoEvents() { form_.pumpMessages(); }

void Site::MsgBox(StringView prompt) { form_.state_->messageBoxes.emplace_back(prompt); }

FileChannels& Site::files() { return *form_.state_->files; }

void Site::requestFocus(Window& window) { form_.state_->requestFocus(window); }

void Site::reorder(Window& window, Integer position) { restack(stacking_, window, position); }

void Site::changed(Window&) { form_.state_->dropFocusIfUnfit(); }

Window* Site::findWindow(StringView name) const {
  for (Window* window : stacking_)
    if (window->name() == name) return window;
  return nullptr;
}

}  // namespace korvel::headless
