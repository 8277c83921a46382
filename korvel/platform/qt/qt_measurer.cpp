#include "korvel/platform/qt/qt_measurer.h"

#include <QFontMetricsF>
#include <QString>

#include <cmath>
#include <optional>

#include "korvel/platform/qt/conversions.h"

namespace korvel::qt {

namespace {

class QtMeasurer final : public TextMeasurer {
 public:
  explicit QtMeasurer(const QPaintDevice& device) : device_(device) {}

  Single textWidth(StringView text, const Font& font) override {
    return widthOf(qtString(text), font);
  }
  Single latin1Width(Latin1View text, const Font& font) override {
    return widthOf(QString::fromLatin1(reinterpret_cast<const char*>(text.data()), qsizetype(text.size())), font);
  }
  Single lineHeight(const Font& font) override {
    return twipsOf(std::ceil(metricsFor(font).height()), device_.logicalDpiY());
  }

 private:
  // Whole pixels, rounded up, so a caption never measures narrower than it draws.
  Single widthOf(const QString& text, const Font& font) {
    if (text.isEmpty()) return 0;
    return twipsOf(std::ceil(metricsFor(font).horizontalAdvance(text)), device_.logicalDpiX());
  }

  // Grids measure caption after caption in one font: the metrics of the
  // last font are kept.
  const QFontMetricsF& metricsFor(const Font& font) {
    if (!last_ || !last_->sameAs(font)) {
      last_ = font;
      metrics_.emplace(fontOf(font), &device_);
    }
    return *metrics_;
  }

  const QPaintDevice& device_;
  std::optional<Font> last_;
  std::optional<QFontMetricsF> metrics_;
};

}  // namespace

std::unique_ptr<TextMeasurer> NewQtMeasurer(const QPaintDevice& device) { return std::make_unique<QtMeasurer>(device); }

}  // namespace korvel::qt
