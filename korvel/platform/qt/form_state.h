// What a Qt form holds, shared by the form and its sites.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QObject>
#include <QWidget>

#include "korvel/platform/qt/form.h"
#include "korvel/platform/qt/input_entry.h"
#include "korvel/platform/qt/qt_clipboard.h"
#include "korvel/platform/qt/site.h"

namespace korvel::qt {

struct Form::State final : InputEntry {
  explicit State(QWidget* parent);
  ~State() override;

  // Whether a window of this form could take the focus now (mayTakeFocus).
  bool canFocus(const Window& window) const;
  // A focus request: raises InvalidCall (5) and leaves the focus where it was
  // when refused.
  void requestFocus(Window& window);
  // A person's click or key on a window: the focus goes there if it may,
  // with no request that could fail.
  void takeFocus(Window& window);
  // A change may have made the focused window unfit (hidden, disabled, or a
  // container hidden): the focus then goes to no window.
  void dropFocusIfUnfit();
  // Tab (Shift+Tab backwards) from a window: the focus goes to the next window
  // in the tab order of the form's controls (tab_order.h), placed first to last.
  void tab(const Window* from, bool backwards);
  Site& siteOf(const UserControl& control) const;

  void post(std::function<void()> message);
  void pump();
  // Runs events as a pump does: an error no handler trapped in them is
  // raised once they are done.
  void pumpAround(const std::function<void()>& events);
  void run(const std::function<void()>& input) override;
  // Shows a modal message box with the default title and an OK button.
  void showMessage(StringView prompt);

  // Declared first, so it ends last: every widget is a child of it.
  std::unique_ptr<QWidget> window;
  std::unique_ptr<TextMeasurer> measurer;
  QtClipboard clipboard;
  std::unique_ptr<FileChannels> files;
  // Receives the queued keystrokes and posted work, so they run in Qt's
  // event loop in the order they were queued.
  QObject messages;
  int pumpDepth = 0;
  // The first error no handler trapped while a pump ran, raised as it returns.
  std::exception_ptr untrapped;

  Window* focus = nullptr;

  bool unattended = false;
  std::vector<String> messageBoxes;
  std::vector<PopupRecord> popups;
  std::optional<String> popupAnswer;  // for the next popup; empty dismisses

  std::unordered_map<const Window*, Site*> owners;
  // Last, so controls and their children end before the services they use.
  std::vector<std::unique_ptr<Site>> sites;
};

}  // namespace korvel::qt
