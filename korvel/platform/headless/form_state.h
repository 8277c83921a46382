// What a headless form holds, shared by the form, its sites and its driver.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "korvel/platform/headless/form.h"
#include "korvel/platform/headless/memory_clipboard.h"
#include "korvel/platform/headless/site.h"

namespace korvel::headless {

struct Form::State {
  // A handler that keeps queueing work cannot hold a pump forever: one pump
  // runs what was pending plus at most this many messages queued meanwhile,
  // and leaves the rest for the next pump.
  static constexpr std::size_t MaxQueuedDuringPump = 10000;
  // A pump nested this deep in handlers returns at once, so re-entry that
  // never ends cannot exhaust the stack.
  static constexpr int MaxPumpDepth = 64;

  // Whether a window of this form could take the focus now (mayTakeFocus).
  bool canFocus(const Window& window) const;
  // A focus request: raises InvalidCall (5) and leaves the focus where it was
  // when refused.
  void requestFocus(Window& window);
  // A change may have made the focused window unfit (hidden, disabled, or a
  // container hidden): the focus then goes to no window.
  void dropFocusIfUnfit();
  Site& siteOf(const UserControl& control) const;

  std::unique_ptr<TextMeasurer> measurer = NewFreeTypeMeasurer();
  MemoryClipboard clipboard;
  std::unique_ptr<FileChannels> files = NewPosixFileChannels();

  std::deque<std::function<void()>> messages;
  int pumpDepth = 0;
  std::size_t pumpBudget = 0;  // messages the outermost running pump may still run

  Window* focus = nullptr;

  std::vector<String> messageBoxes;
  std::vector<PopupRecord> popups;
  String popupAnswer;  // item to choose at the next popup; empty dismisses

  std::unordered_map<const Window*, Site*> owners;
  // Last, so controls and their children end before the services they use.
  std::vector<std::unique_ptr<Site>> sites;
};

}  // namespace korvel::headless
