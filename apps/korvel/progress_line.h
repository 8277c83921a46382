// A line on standard error telling how far a long step has come, as
// "korvel: loading records: 12,345 of 100,000 (8,123 a second)". It shows only
// on a terminal, only once the step has taken a second, is redrawn at most ten
// times a second and is wiped when the step ends, so what follows starts on a
// clean line and a short step leaves no trace.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "korvel/platform/base/types.h"

namespace korvel::cli {

class ProgressLine {
 public:
  using Write = std::function<void(std::string_view)>;
  using Clock = std::function<double()>;  // seconds from any fixed start

  // The step starts now; what names it. A null write shows nothing.
  ProgressLine(std::string what, Write write, Clock now);
  // On standard error when it is a terminal; silent otherwise.
  static ProgressLine onStandardError(std::string what);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  bool shows() const { return static_cast<bool>(write_); }
  void update(LongLong done, LongLong total);

 private:
  std::string what_;
  Write write_;
  Clock now_;
  double start_;
  double drawnAt_ = -1;
  std::size_t drawnSize_ = 0;
};

// 1234567 as "1,234,567".
std::string groupedDigits(LongLong value);

// The line's text for done of total after seconds.
std::string progressText(std::string_view what, LongLong done, LongLong total, double seconds);

}  // namespace korvel::cli
