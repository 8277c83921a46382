/*
 * Keeps a control's surface and its children's widgets in step with the models that the core
 * holds. Each show overload makes a widget under its container and hands it to follow, which hooks
 * up input, copies the model's state and records the view; later changes find the widget through
 * that record. Size travels both ways, from setExtent to the surface and from an outside resize
 * back to the control, with a flag to keep the two from answering each other. Popups run as a
 * blocking menu that maps the chosen action back to its model.
 */
#include "korvel/platform/qt/site.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <map>
#include <utility>

#include "korvel/platform/qt/conversions.h"
#include "korvel/platform/qt/cursors.h"
#include "korvel/platform/qt/form_state.h"
#include "korvel/platform/qt/grid_widget.h"

namespace korvel::qt {

// Tells the site when its surface is resized by anyone but the site itself.
class Site::SurfaceEvents final : public QObject {
 public:
  // The surface is the parent and deletes this filter with itself, so surface_ must exist before
  // the filter is made.
  explicit SurfaceEvents(Site& site) : QObject(site.surface_.get()), site_(site) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) site_.surfaceResized();
    return false;
  }

 private:
  Site& site_;
};

Site::Site(Form::State& form)
    : SiteCore(form), form_(form), surface_(std::make_unique<QWidget>(form.window.get())) {
  surface_->installEventFilter(new SurfaceEvents(*this));
  surface_->show();
}

// The control goes first, while its children and their widgets are whole.
Site::~Site() {
  endControl();
  // The views point at widgets that the surface deletes as its children, so the map is emptied
  // first and no lookup can return a widget that is gone.
  views_.clear();
  surface_.reset();
}

void Site::setExtent(Single width, Single height) {
  SiteCore::setExtent(width, height);
  // resize can deliver its event before it returns. Without the flag, surfaceResized would take
  // the site's own resize for someone else's.
  takingExtent_ = true;
  surface_->resize(pixelsOf(width, surface_->logicalDpiX()), pixelsOf(height, surface_->logicalDpiY()));
  takingExtent_ = false;
}

void Site::surfaceResized() {
  if (takingExtent_ || !control()) return;
  QSize now = surface_->size();
  // Sizes are compared in pixels because twips do not survive the rounding: at 96 dpi a pixel is
  // 15 twips, so an extent of 1000 twips falls between two pixels and would drift if it were read
  // back.
  if (now.width() == pixelsOf(get_Width(), surface_->logicalDpiX()) &&
      now.height() == pixelsOf(get_Height(), surface_->logicalDpiY()))
    return;
  form_.run([&] {
    resizeControl(*this, *control(), twipsOf(now.width(), surface_->logicalDpiX()),
                  twipsOf(now.height(), surface_->logicalDpiY()));
  });
}

void Site::put_MousePointer(Integer v) {
  SiteCore::put_MousePointer(v);
  showPointer();
}

void Site::putref_MouseIcon(PictureRef v) {
  SiteCore::putref_MouseIcon(std::move(v));
  showPointer();
}

void Site::showPointer() {
  PictureRef icon = get_MouseIcon();
  // With no cursor of its own, the surface shows its parent's.
  if (auto cursor = cursorOf(get_MousePointer(), icon.get())) surface_->setCursor(*cursor);
  else surface_->unsetCursor();
}

// A child names its container by design; one placed before it holds it.
QWidget& Site::containerWidget(const ChildDesign& design) const {
  if (!design.parent.empty())
    if (Window* container = findWindow(design.parent))
      if (QWidget* widget = widgetOf(*container)) return *widget;
  // Reached when the design names no parent, or one that is not found or has no widget yet.
  return *surface_;
}

void Site::follow(Window& window, ChildView view, ChildInput::Keys keys) {
  view.widget->installEventFilter(new ChildInput(window, form_, keys, view.widget));
  // Where another widget receives the keys, it needs a filter too; both filters report to the same
  // window.
  if (view.keyTarget != view.widget)
    view.keyTarget->installEventFilter(new ChildInput(window, form_, keys, view.widget));
  view.widget->setFocusPolicy(Qt::ClickFocus);
  // The state is copied before the view is moved into the map, which leaves the local one
  // unusable.
  showWindow(window, view);
  views_.emplace(&window, std::move(view));
}

// The grid's widget feeds its model the keys itself; keys sent to a combo box
// itself, not to its field, are the model's too.
void Site::show(FlexGrid& grid, const ChildDesign& design) {
  QWidget* widget = newGridWidget(grid, containerWidget(design), form_);
  follow(grid, ChildView{widget, widget, nullptr}, ChildInput::Keys::ToWidget);
}

void Site::show(TextBox& box, const ChildDesign& design) {
  follow(box, showTextBox(box, design, containerWidget(design)), ChildInput::Keys::ToModel);
}

void Site::show(ComboBox& box, const ChildDesign& design) {
  follow(box, showComboBox(box, containerWidget(design), form_), ChildInput::Keys::ToModel);
}

void Site::show(Label& label, const ChildDesign& design) {
  follow(label, showLabel(label, containerWidget(design)), ChildInput::Keys::ToModel);
}

void Site::show(Image& image, const ChildDesign& design) {
  follow(image, showImage(image, containerWidget(design)), ChildInput::Keys::ToModel);
}

void Site::show(PictureBox& box, const ChildDesign& design) {
  follow(box, showPictureBox(box, design, containerWidget(design)), ChildInput::Keys::ToModel);
}

void Site::show(Frame& frame, const ChildDesign& design) {
  follow(frame, showFrame(frame, design, containerWidget(design)), ChildInput::Keys::ToModel);
}

void Site::showWindow(const Window& window, const ChildView& view) const {
  QWidget& widget = *view.widget;
  // The whole state is copied each time, so the same call serves a new widget and any later
  // change. The position is relative to the parent widget, which is the container.
  widget.setGeometry(pixelRectOf(window.get_Left(), window.get_Top(), window.get_Width(), window.get_Height(),
                                 widget.logicalDpiX(), widget.logicalDpiY()));
  widget.setEnabled(bool(window.get_Enabled()));
  widget.setVisible(bool(window.get_Visible()));
  if (view.follow) view.follow();
}

void Site::changed(Window& window) {
  if (auto view = views_.find(&window); view != views_.end()) showWindow(window, view->second);
  // Runs after the widget has taken its new state, as hiding or disabling a window can cost it the
  // focus.
  form_.dropFocusIfUnfit();
}

void Site::reorder(Window& window, Integer position) {
  SiteCore::reorder(window, position);
  if (QWidget* widget = widgetOf(window)) {
    // Position 0 is the front; any other value sends the widget behind its siblings.
    if (position == 0) widget->raise();
    else widget->lower();
  }
}

void Site::requestFocus(Window& window) { form_.requestFocus(window); }

QWidget* Site::widgetOf(const Window& window) const {
  auto view = views_.find(&window);
  return view == views_.end() ? nullptr : view->second.widget;
}

namespace {

// Chooses the action as a person would, with the menu open: the item made
// current, then Enter.
void choose(QMenu& menu, QAction& action) {
  menu.setActiveAction(&action);
  // sendEvent delivers before it returns, so the event can live on the stack.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(&menu, &enter);
}

}  // namespace

// With an answer, or nobody at the screen, the menu closes as soon as it
// shows: choosing the answered item if a person could, else unchosen.
Menu* Site::showPopup(Menu& shown, std::optional<Menu*> answered) {
  QMenu popup(surface_.get());
  std::map<QAction*, Menu*> items;
  QAction* answeredAction = nullptr;
  for (const auto& item : shown.items()) {
    // A hidden item gets no action, so an answer that names one leaves answeredAction null and the
    // menu closes unchosen.
    if (!item->get_Visible()) continue;
    if (item->isSeparator()) {
      popup.addSeparator();
      continue;
    }
    QAction* action = popup.addAction(qtString(item->get_Caption()));
    action->setEnabled(bool(item->get_Enabled()));
    items[action] = item.get();
    if (answered && item.get() == *answered) answeredAction = action;
  }
  if (answered || form_.unattended) {
    // exec blocks in an event loop of its own, so the closing step is queued beforehand and runs
    // once that loop turns. The captured locals are still alive then.
    QTimer::singleShot(0, &popup, [&] {
      if (answeredAction && answeredAction->isEnabled()) choose(popup, *answeredAction);
      else popup.close();
    });
  }
  QAction* chosen = popup.exec(QCursor::pos());
  // exec returns null when nothing was chosen; null is never a key here, so the result is null
  // too.
  auto item = items.find(chosen);
  return item == items.end() ? nullptr : item->second;
}

}  // namespace korvel::qt
