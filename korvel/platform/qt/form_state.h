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
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
};

struct Form::State final : FormWindow, FormState, InputEntry {
  State();
  ~State() override;

  // A focus request: raises InvalidCall (5) and leaves the focus where it was
  // when refused.
  void requestFocus(Window& window);
  // A person's click or key on a window: the focus goes there if it may,
  // with no request that could fail.
  void takeFocus(Window& window);
  // The widget that shows a child window, or null for one not on this form.
  QWidget* widgetOf(const Window& window) const;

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
