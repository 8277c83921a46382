// Text measuring for auto-size labels with Qt's font metrics, in the
// resolution of the device the labels are shown on.
#pragma once

#include <memory>

#include <QPaintDevice>

#include "korvel/platform/controls/text_measurer.h"

namespace korvel::qt {

// device must outlive the measurer.
std::unique_ptr<TextMeasurer> NewQtMeasurer(const QPaintDevice& device);

}  // namespace korvel::qt
