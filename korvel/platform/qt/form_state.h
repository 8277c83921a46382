// What a Qt form holds beyond the core's state: its window, its message loop's
// part and whether anyone is at the screen.
#pragma once

#include <exception>
#include <functional>
#include <memory>

#include <QObject>
#include <QWidget>

#include "korvel/platform/qt/form.h"
#include "korvel/platform/qt/input_entry.h"
#include "korvel/platform/qt/site.h"
#include "korvel/platform/services/form_core.h"

namespace korvel::qt {

// The form's window, a base of the state so that it is made first and ends
// last: every widget is a child of it, and the measurer measures in it.
struct FormWindow {
  // A window of its own when parent is null, else a child widget of parent.
  explicit FormWindow(QWidget* parent) : window(std::make_unique<QWidget>(parent)) {}
  std::unique_ptr<QWidget> window;  // the form's widget
};

struct Form::State final : FormWindow, FormState, InputEntry {
  explicit State(QWidget* parent);
  ~State() override;

  // A focus request: raises InvalidCall (5) and leaves the focus where it was
  // when refused.
  void requestFocus(Window& window);
  // A person's click or key on a window: the focus goes there if it may,
  // with no request that could fail.
  void takeFocus(Window& window);
  // The widget that shows a child window, or null for one not on this form.
  QWidget* widgetOf(const Window& window) const;
  // Tab (Shift+Tab backwards) from a window: the focus goes to the next window
  // in the tab order of the form's controls (tab_order.h), placed first to last.
  void tab(const Window* from, bool backwards);

  std::unique_ptr<SiteCore> newSite() override;
  void post(std::function<void()> message) override;
  void pump() override;
  // Runs events as a pump does: an error no handler trapped in them is
  // raised once they are done.
  void pumpAround(const std::function<void()>& events);
  void run(const std::function<void()>& input) override;
  void showMessage(StringView prompt) override;

  // Receives the queued keystrokes and posted work, so they run in Qt's
  // event loop in the order they were queued.
  QObject messages;
  int pumpDepth = 0;
  // The first error no handler trapped while a pump ran, raised as it returns.
  std::exception_ptr untrapped;

  bool unattended = false;
};

}  // namespace korvel::qt
