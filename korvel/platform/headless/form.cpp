/*
 * Runs the form's queued messages in order under a budget and a depth limit, and grants or refuses
 * focus requests.
 */
#include "korvel/platform/headless/form.h"

#include "korvel/platform/base/error.h"
#include "korvel/platform/headless/form_state.h"

namespace korvel::headless {

void Form::State::requestFocus(Window& window) {
  if (!canFocus(window)) raise(ErrorNumber::InvalidCall);
  focus = &window;
}

void Form::State::pump() {
  if (pumpDepth == MaxPumpDepth) return;
  // With 3 messages pending, this pump and those nested in it may run 10003.
  if (pumpDepth == 0) pumpBudget = messages.size() + MaxQueuedDuringPump;
  struct Depth {
    int& depth;
    // A guard, so the depth also drops when a message throws.
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  } depth(pumpDepth);
  // Nested pumps share the outermost one's budget.
  while (pumpBudget > 0 && !messages.empty()) {
    --pumpBudget;
    auto message = std::move(messages.front());
    // Removed before it runs, so a message that throws is not run again.
    messages.pop_front();
    message();
  }
}

Form::Form() : FormCore(std::make_unique<State>()) {}

Form::State& Form::state() const { return static_cast<State&>(formState()); }

void Form::pumpMessages() { state().pump(); }

void Form::post(std::function<void()> message) { state().post(std::move(message)); }

std::size_t Form::pendingMessages() const { return state().messages.size(); }

}  // namespace korvel::headless
