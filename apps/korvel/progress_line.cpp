/*
 * Draws a single progress line that overwrites itself in place. Each update is checked against the
 * clock and dropped if it comes too early or too soon after the last drawing; otherwise the text
 * is built, padded over the older one and written after a carriage return. The destructor blanks
 * whatever was drawn.
 */
#include "apps/korvel/progress_line.h"

#include <unistd.h>

#include <chrono>
#include <cmath>

namespace korvel::cli {
namespace {

constexpr double kQuietSeconds = 1.0;
constexpr double kRedrawSeconds = 0.1;

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string groupedDigits(LongLong value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits remains: 1234567 gets one with 6 left and
    // one with 3 left.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string progressText(std::string_view what, LongLong done, LongLong total, double seconds) {
  const LongLong rate = seconds > 0 ? LongLong(std::llround(double(done) / seconds)) : 0;
  return "korvel: " + std::string(what) + ": " + groupedDigits(done) + " of " + groupedDigits(total) + " (" +
         groupedDigits(rate) + " a second)";
}

// start_ is set by calling now_, so now_ must stay declared before it in the class.
ProgressLine::ProgressLine(std::string what, Write write, Clock now)
    : what_(std::move(what)), write_(std::move(write)), now_(std::move(now)), start_(now_()) {}

ProgressLine ProgressLine::onStandardError(std::string what) {
  Write write;
  // Off a terminal write stays empty: update then returns at once, drawnSize_ stays 0 and the
  // destructor writes nothing.
  if (::isatty(STDERR_FILENO) == 1)
    write = [](std::string_view text) {
      // A line that cannot be shown is no failure of the step it tells of.
      for (std::size_t at = 0; at < text.size();) {
        ssize_t n = ::write(STDERR_FILENO, text.data() + at, text.size() - at);
        if (n <= 0) return;
        at += std::size_t(n);
      }
    };
  return ProgressLine(std::move(what), std::move(write), steadySeconds);
}

ProgressLine::~ProgressLine() {
  if (drawnSize_ > 0) write_("\r" + std::string(drawnSize_, ' ') + "\r");
}

void ProgressLine::update(LongLong done, LongLong total) {
  if (!write_) return;
  const double now = now_();
  // A negative drawnAt_ means nothing is drawn yet, so the first drawing waits only for the quiet
  // second.
  if (now - start_ < kQuietSeconds || (drawnAt_ >= 0 && now - drawnAt_ < kRedrawSeconds)) return;
  std::string text = progressText(what_, done, total, now - start_);
  const std::size_t size = text.size();
  // Spaces wipe what a longer line before left.
  if (size < drawnSize_) text.append(drawnSize_ - size, ' ');
  write_("\r" + text);
  drawnAt_ = now;
  // Keeps the widest size drawn, so the final wipe covers it even after shorter lines.
  drawnSize_ = std::max(drawnSize_, size);
}

}  // namespace korvel::cli
