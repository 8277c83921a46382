/*
 * Runs a form in Qt: its focus, its queue of posted work, its message boxes and its screenshots.
 * Posted work passes through run, which catches an Error so that it does not unwind through Qt's
 * event loop. While pumpDepth is above zero the error waits in untrapped, and pumpAround rethrows
 * it once the events are done; otherwise run shows its description in a message box. The public
 * Form methods mostly forward to State.
 */
#include "korvel/platform/qt/form.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/qt/conversions.h"
#include "korvel/platform/qt/form_state.h"
#include "korvel/platform/qt/qt_clipboard.h"
#include "korvel/platform/qt/on_show.h"
#include "korvel/platform/qt/qt_measurer.h"
#include "korvel/platform/services/tab_order.h"

namespace korvel::qt {

Form::State::State(QWidget* parent)
    : FormWindow(parent), FormState(NewQtMeasurer(*window), std::make_unique<QtClipboard>()) {}

Form::State::~State() = default;

void Form::State::requestFocus(Window& window) {
  if (!canFocus(window)) raise(ErrorNumber::InvalidCall);
  takeFocus(window);
}

void Form::State::takeFocus(Window& window) {
  if (!canFocus(window)) return;
  // Set before setFocus, which can deliver focus events at once, so code run by them already sees
  // the new focus. It is set even when no widget is found.
  focus = &window;
  if (QWidget* widget = widgetOf(window)) widget->setFocus(Qt::OtherFocusReason);
}

QWidget* Form::State::widgetOf(const Window& window) const {
  auto owner = owners.find(&window);
  return owner == owners.end() ? nullptr : static_cast<const Site&>(*owner->second).widgetOf(window);
}

std::unique_ptr<SiteCore> Form::State::newSite() { return std::make_unique<Site>(*this); }

void Form::State::tab(const Window* from, bool backwards) {
  std::vector<Window*> order;
  // Sites follow one another whole: children A, B on the first and C on the second give A, B, C.
  for (const auto& site : sites) order.insert(order.end(), site->tabOrder().begin(), site->tabOrder().end());
  if (Window* next = nextInTabOrder(order, from, backwards, [this](const Window& w) { return canFocus(w); }))
    takeFocus(*next);
}

void Form::State::post(std::function<void()> message) {
  // The queued connection defers the work to the event loop even when post is called from inside
  // it. Qt drops calls still pending when messages is destroyed, so the captured this is not used
  // after that.
  QMetaObject::invokeMethod(&messages, [this, message = std::move(message)] { run(message); }, Qt::QueuedConnection);
}

void Form::State::run(const std::function<void()>& input) {
  try {
    input();
  } catch (const Error& error) {
    if (pumpDepth > 0) {
      // Keeps the first error only; a later one in the same pump is dropped.
      if (!untrapped) untrapped = std::current_exception();
    } else {
      message(error.Description());
    }
  }
}

void Form::State::pump() {
  pumpAround([] { QCoreApplication::processEvents(); });
}

void Form::State::pumpAround(const std::function<void()>& events) {
  ++pumpDepth;
  events();
  --pumpDepth;
  // The exchange empties the slot before throwing, so the same error is not raised again by an
  // outer or later pump.
  if (std::exception_ptr error = std::exchange(untrapped, nullptr)) std::rethrow_exception(error);
}

void Form::State::showMessage(StringView prompt) {
  QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), qtString(prompt), QMessageBox::Ok,
                  window.get());
  // Queued before exec, which blocks until the box closes; the timer fires inside the box's own
  // event loop.
  if (unattended) QTimer::singleShot(0, &box, [&box] { box.button(QMessageBox::Ok)->click(); });
  box.exec();
}

Form::Form() : Form(nullptr) {}

// When the window shows with no window focused, the first control in tab
// order takes the focus, so the keys reach it from the start.
Form::Form(QWidget* parent) : FormCore(std::make_unique<State>(parent)) {
  State& state = this->state();
  new OnShow(*state.window, [&state] {
    if (!state.focus) state.run([&state] { state.tab(nullptr, false); });
  });
}

Form::State& Form::state() const { return static_cast<State&>(formState()); }

QWidget& Form::widget() { return *state().window; }

QWidget& Form::widgetOf(const UserControl& control) {
  return static_cast<Site&>(state().siteOf(control)).surface();
}

QWidget* Form::widgetOf(const Window& window) const { return state().widgetOf(window); }

void Form::pumpMessages() { state().pump(); }

void Form::post(std::function<void()> message) { state().post(std::move(message)); }

void Form::handle(const std::function<void()>& input) { state().pumpAround(input); }

QImage Form::screenshot() {
  pumpMessages();
  return widget().grab().toImage();
}

void Form::writeScreenshot(StringView path) {
  if (!screenshot().save(qtString(path), "PNG"))
    raise(ErrorNumber::PathFileAccessError, "cannot write the screenshot " + toUtf8(path));
}

void Form::setUnattended(bool unattended) { state().unattended = unattended; }

}  // namespace korvel::qt
