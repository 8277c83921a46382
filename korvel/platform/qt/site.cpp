#include "korvel/platform/qt/site.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <map>
#include <type_traits>
#include <utility>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/controls/stacking_rule.h"
#include "korvel/platform/qt/child_input.h"
#include "korvel/platform/qt/conversions.h"
#include "korvel/platform/qt/cursors.h"
#include "korvel/platform/qt/form_state.h"
#include "korvel/platform/qt/grid_widget.h"
#include "korvel/platform/services/key_script.h"
#include "korvel/platform/services/popup_rule.h"

namespace korvel::qt {

// Tells the site when its surface is resized by anyone but the site itself.
class Site::SurfaceEvents final : public QObject {
 public:
  explicit SurfaceEvents(Site& site) : QObject(site.surface_.get()), site_(site) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) site_.surfaceResized();
    return false;
  }

 private:
  Site& site_;
};

Site::Site(Form::State& form) : form_(form), surface_(std::make_unique<QWidget>(form.window.get())) {
  surface_->installEventFilter(new SurfaceEvents(*this));
  surface_->show();
}

// The control goes first, while its children and their widgets are whole.
Site::~Site() {
  control_.reset();
  wrapper_.reset();
  views_.clear();
  surface_.reset();
  for (Window* window : stacking_) form_.owners.erase(window);
}

void Site::setExtent(Single width, Single height) {
  width_ = width;
  height_ = height;
  takingExtent_ = true;
  surface_->resize(pixelsOf(width, surface_->logicalDpiX()), pixelsOf(height, surface_->logicalDpiY()));
  takingExtent_ = false;
}

void Site::surfaceResized() {
  if (takingExtent_ || !control_) return;
  QSize now = surface_->size();
  if (now.width() == pixelsOf(width_, surface_->logicalDpiX()) &&
      now.height() == pixelsOf(height_, surface_->logicalDpiY()))
    return;
  form_.run([&] {
    resizeControl(*this, *control_, twipsOf(now.width(), surface_->logicalDpiX()),
                  twipsOf(now.height(), surface_->logicalDpiY()));
  });
}

void Site::put_MousePointer(Integer v) {
  mousePointer_ = v;
  showPointer();
}

void Site::putref_MouseIcon(PictureRef v) {
  mouseIcon_ = std::move(v);
  showPointer();
}

void Site::showPointer() {
  if (auto cursor = cursorOf(mousePointer_, mouseIcon_.get())) surface_->setCursor(*cursor);
  else surface_->unsetCursor();
}

// A child names its container by design; one placed before it holds it.
QWidget& Site::containerWidget(const ChildDesign& design) const {
  if (!design.parent.empty())
    if (Window* container = findWindow(design.parent))
      if (QWidget* widget = widgetOf(*container)) return *widget;
  return *surface_;
}

template <class W, class Show>
void Site::enlist(W& window, const ChildDesign& design, Show show) {
  ChildView view = show(window, containerWidget(design));
  // Keys sent to a combo box itself, not to its field, are the model's too.
  auto keys = std::is_same_v<W, FlexGrid> ? ChildInput::Keys::ToWidget : ChildInput::Keys::ToModel;
  view.widget->installEventFilter(new ChildInput(window, form_, keys, view.widget));
  if (view.keyTarget != view.widget)
    view.keyTarget->installEventFilter(new ChildInput(window, form_, keys, view.widget));
  view.widget->setFocusPolicy(Qt::ClickFocus);
  stacking_.push_back(&window);
  tabOrder_.push_back(&window);
  form_.owners[&window] = this;
  showWindow(window, view);
  views_.emplace(&window, std::move(view));
}

template <class W, class Show>
W& Site::place(std::unique_ptr<W> window, const ChildDesign& design, Show show) {
  W& ref = *window;
  windows_.push_back(std::move(window));
  enlist(ref, design, show);
  return ref;
}

FlexGrid& Site::AddFlexGrid(const ChildDesign& design) {
  return place(std::make_unique<FlexGrid>(route_, design), design, [this](FlexGrid& grid, QWidget& parent) {
    QWidget* widget = newGridWidget(grid, parent, form_);
    return ChildView{widget, widget, nullptr};
  });
}

TextBox& Site::AddTextBox(const ChildDesign& design) {
  return place(std::make_unique<TextBox>(route_, design), design,
               [&design](TextBox& box, QWidget& parent) { return showTextBox(box, design, parent); });
}

ControlArray<ComboBox>& Site::AddComboBoxArray(const ChildDesign& element0) {
  // Elements loaded later are children of the site like the first: they stack
  // above everything placed before them.
  auto make = [this](const ChildDesign& design) {
    auto box = std::make_unique<ComboBox>(route_, design);
    enlist(*box, design, [this](ComboBox& b, QWidget& parent) { return showComboBox(b, parent, form_); });
    return box;
  };
  arrays_.push_back(std::make_unique<ControlArray<ComboBox>>(element0, make));
  return *arrays_.back();
}

Label& Site::AddLabel(const ChildDesign& design) {
  return place(std::make_unique<Label>(route_, design, *form_.measurer), design, showLabel);
}

Image& Site::AddImage(const ChildDesign& design) {
  return place(std::make_unique<Image>(route_, design), design, showImage);
}

PictureBox& Site::AddPictureBox(const ChildDesign& design) {
  return place(std::make_unique<PictureBox>(route_, design), design,
               [&design](PictureBox& box, QWidget& parent) { return showPictureBox(box, design, parent); });
}

Frame& Site::AddFrame(const ChildDesign& design) {
  return place(std::make_unique<Frame>(route_, design), design,
               [&design](Frame& frame, QWidget& parent) { return showFrame(frame, design, parent); });
}

Menu& Site::AddMenu(String name, String caption) {
  menus_.push_back(std::make_unique<Menu>(std::move(name), std::move(caption)));
  return *menus_.back();
}

void Site::showWindow(const Window& window, const ChildView& view) const {
  QWidget& widget = *view.widget;
  widget.setGeometry(pixelRectOf(window.get_Left(), window.get_Top(), window.get_Width(), window.get_Height(),
                                 widget.logicalDpiX(), widget.logicalDpiY()));
  widget.setEnabled(bool(window.get_Enabled()));
  widget.setVisible(bool(window.get_Visible()));
  if (view.follow) view.follow();
}

void Site::changed(Window& window) {
  if (auto view = views_.find(&window); view != views_.end()) showWindow(window, view->second);
  form_.dropFocusIfUnfit();
}

void Site::reorder(Window& window, Integer position) {
  restack(stacking_, window, position);
  if (QWidget* widget = widgetOf(window)) {
    if (position == 0) widget->raise();
    else widget->lower();
  }
}

void Site::requestFocus(Window& window) { form_.requestFocus(window); }

QWidget* Site::widgetOf(const Window& window) const {
  auto view = views_.find(&window);
  return view == views_.end() ? nullptr : view->second.widget;
}

Window* Site::findWindow(StringView name) const {
  for (Window* window : stacking_)
    if (window->name() == name) return window;
  return nullptr;
}

namespace {

// Chooses the action as a person would, with the menu open: the item made
// current, then Enter.
void choose(QMenu& menu, QAction& action) {
  menu.setActiveAction(&action);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(&menu, &enter);
}

}  // namespace

// The answer is taken before anything runs, so a handler that fails leaves
// no stale answer for the next popup.
void Site::PopupMenu(Menu& menu) {
  std::optional<String> answer = std::exchange(form_.popupAnswer, std::nullopt);
  runPopup(menu, [&](Menu& shown) -> Menu* {
    form_.popups.push_back(recordOf(shown));
    Menu* answered = nullptr;
    if (answer && !answer->empty()) {
      auto item = std::find_if(shown.items().begin(), shown.items().end(),
                               [&](const auto& i) { return i->name() == *answer; });
      if (item == shown.items().end())
        raise(ErrorNumber::InvalidCall, "Menu " + toUtf8(shown.name()) + " has no item " + toUtf8(*answer));
      answered = item->get();
    }
    QMenu popup(surface_.get());
    std::map<QAction*, Menu*> items;
    QAction* answeredAction = nullptr;
    for (const auto& item : shown.items()) {
      if (!item->get_Visible()) continue;
      if (item->isSeparator()) {
        popup.addSeparator();
        continue;
      }
      QAction* action = popup.addAction(qtString(item->get_Caption()));
      action->setEnabled(bool(item->get_Enabled()));
      items[action] = item.get();
      if (item.get() == answered) answeredAction = action;
    }
    if (answer || form_.unattended) {
      QTimer::singleShot(0, &popup, [&] {
        if (answeredAction && answeredAction->isEnabled()) choose(popup, *answeredAction);
        else popup.close();
      });
    }
    QAction* chosen = popup.exec(QCursor::pos());
    auto item = items.find(chosen);
    return item == items.end() ? nullptr : item->second;
  });
}

Clipboard& Site::clipboard() { return form_.clipboard; }

void Site::SendKeys(StringView keys) {
  Form::State& form = form_;
  for (const Keystroke& key : parseKeys(keys)) {
    form.post([&form, key] {
      if (Window* target = form.focus) deliver(key, *target);
    });
  }
}

void Site::DoEvents() { form_.pump(); }

void Site::MsgBox(StringView prompt) { form_.showMessage(prompt); }

FileChannels& Site::files() { return *form_.files; }

}  // namespace korvel::qt
