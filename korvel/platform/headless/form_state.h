// What a headless form holds beyond the core's state: its message queue.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "korvel/platform/headless/form.h"
#include "korvel/platform/headless/memory_clipboard.h"
#include "korvel/platform/headless/site.h"
#include "korvel/platform/services/form_core.h"

namespace korvel::headless {

struct Form::State final : FormState {
  // A handler that keeps queueing work cannot hold a pump forever: one pump
  // runs what was pending plus at most this many messages queued meanwhile,
  // and leaves the rest for the next pump.
  static constexpr std::size_t MaxQueuedDuringPump = 10000;
  // A pump nested this deep in handlers returns at once, so re-entry that
  // never ends cannot exhaust the stack.
  static constexpr int MaxPumpDepth = 64;

  State() : FormState(NewFreeTypeMeasurer(), std::make_unique<MemoryClipboard>()) {}

  // A focus request: raises InvalidCall (5) and leaves the focus where it was
  // when refused.
  void requestFocus(Window& window);

  std::unique_ptr<SiteCore> newSite() override { return std::make_unique<Site>(*this); }
  void post(std::function<void()> message) override { messages.push_back(std::move(message)); }
  void pump() override;
  // Nobody is at the screen: the record is all.
  void showMessage(StringView) override {}

  std::deque<std::function<void()>> messages;
  int pumpDepth = 0;
  std::size_t pumpBudget = 0;  // messages the outermost running pump may still run
};

}  // namespace korvel::headless
