#include "korvel/platform/qt/form.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/controls/focus_rule.h"
#include "korvel/platform/qt/conversions.h"
#include "korvel/platform/qt/form_state.h"
#include "korvel/platform/qt/on_show.h"
#include "korvel/platform/qt/qt_measurer.h"
#include "korvel/platform/services/tab_order.h"

namespace korvel::qt {

Form::State::State(QWidget* parent)
    : window(std::make_unique<QWidget>(parent)), measurer(NewQtMeasurer(*window)), files(NewPosixFileChannels()) {}

Form::State::~State() = default;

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
  takeFocus(window);
}

void Form::State::takeFocus(Window& window) {
  if (!canFocus(window)) return;
  focus = &window;
  if (QWidget* widget = owners.at(&window)->widgetOf(window)) widget->setFocus(Qt::OtherFocusReason);
}

void Form::State::dropFocusIfUnfit() {
  if (focus && !canFocus(*focus)) focus = nullptr;
}

void Form::State::tab(const Window* from, bool backwards) {
  std::vector<Window*> order;
  for (const auto& site : sites) order.insert(order.end(), site->tabOrder().begin(), site->tabOrder().end());
  if (Window* next = nextInTabOrder(order, from, backwards, [this](const Window& w) { return canFocus(w); }))
    takeFocus(*next);
}

Site& Form::State::siteOf(const UserControl& control) const {
  for (const auto& site : sites)
    if (site->control() == &control) return *site;
  raise(ErrorNumber::InvalidCall, "The control is not placed on this form");
}

void Form::State::post(std::function<void()> message) {
  QMetaObject::invokeMethod(&messages, [this, message = std::move(message)] { run(message); }, Qt::QueuedConnection);
}

void Form::State::run(const std::function<void()>& input) {
  try {
    input();
  } catch (const Error& error) {
    if (pumpDepth > 0) {
      if (!untrapped) untrapped = std::current_exception();
    } else {
      showMessage(error.Description());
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
  if (std::exception_ptr error = std::exchange(untrapped, nullptr)) std::rethrow_exception(error);
}

void Form::State::showMessage(StringView prompt) {
  messageBoxes.emplace_back(prompt);
  QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), qtString(prompt), QMessageBox::Ok,
                  window.get());
  if (unattended) QTimer::singleShot(0, &box, [&box] { box.button(QMessageBox::Ok)->click(); });
  box.exec();
}

Form::Form() : Form(nullptr) {}

// When the window shows with no window focused, the first control in tab
// order takes the focus, so the keys reach it from the start.
Form::Form(QWidget* parent) : state_(std::make_unique<State>(parent)) {
  State& state = *state_;
  new OnShow(*state.window, [&state] {
    if (!state.focus) state.run([&state] { state.tab(nullptr, false); });
  });
}

// The controls end first, with no window focused, so nothing they do while
// ending can reach a child that has already gone.
Form::~Form() {
  state_->focus = nullptr;
  state_->sites.clear();
}

QWidget& Form::widget() { return *state_->window; }

Site& Form::newSite(const SiteWrapping& wrap) {
  state_->sites.push_back(std::make_unique<Site>(*state_));
  Site& site = *state_->sites.back();
  if (wrap) site.wrapWith(wrap);
  return site;
}

ControlPlacement& Form::placementOf(Site& site) { return site; }

ControlSite& Form::siteFor(const UserControl& control) { return state_->siteOf(control).site(); }

QWidget& Form::widgetOf(const UserControl& control) { return state_->siteOf(control).surface(); }

QWidget* Form::widgetOf(const Window& window) const {
  auto owner = state_->owners.find(&window);
  return owner == state_->owners.end() ? nullptr : owner->second->widgetOf(window);
}

void Form::resize(UserControl& control, Single width, Single height) {
  resizeControl(state_->siteOf(control), control, width, height);
}

Clipboard& Form::clipboard() { return state_->clipboard; }

FileChannels& Form::files() { return *state_->files; }

void Form::useFiles(std::unique_ptr<FileChannels> files) { state_->files = std::move(files); }

TextMeasurer& Form::measurer() { return *state_->measurer; }

void Form::pumpMessages() { state_->pump(); }

void Form::post(std::function<void()> message) { state_->post(std::move(message)); }

void Form::handle(const std::function<void()>& input) { state_->pumpAround(input); }

QImage Form::screenshot() {
  pumpMessages();
  return widget().grab().toImage();
}

void Form::writeScreenshot(StringView path) {
  if (!screenshot().save(qtString(path), "PNG"))
    raise(ErrorNumber::PathFileAccessError, "cannot write the screenshot " + toUtf8(path));
}

Window* Form::focused() const { return state_->focus; }

void Form::setUnattended(bool unattended) { state_->unattended = unattended; }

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

}  // namespace korvel::qt
