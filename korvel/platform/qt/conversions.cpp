#include "korvel/platform/qt/conversions.h"

#include <algorithm>
#include <cmath>


namespace korvel::qt {

QString qtString(StringView text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

int pixelsOf(Single twips, int dotsPerInch) { return int(std::lround(double(twips) * dotsPerInch / TwipsPerInch)); }

Single twipsOf(double pixels, int dotsPerInch) { return Single(pixels * TwipsPerInch / dotsPerInch); }

QRect pixelRectOf(Single left, Single top, Single width, Single height, int dpiX, int dpiY) {
  return {pixelsOf(left, dpiX), pixelsOf(top, dpiY), pixelsOf(width, dpiX), pixelsOf(height, dpiY)};
}

namespace {

// The runtime's system colour indices and the palette roles nearest each.
QPalette::ColorRole roleOf(unsigned index) {
  switch (index) {
    case 0: return QPalette::Button;           // scroll bars
    case 1: return QPalette::Dark;             // desktop
    case 2: return QPalette::Highlight;        // active caption
    case 3: return QPalette::Mid;              // inactive caption
    case 4: return QPalette::Window;           // menu
    case 5: return QPalette::Base;             // window background
    case 6: return QPalette::WindowText;       // window frame
    case 7: return QPalette::WindowText;       // menu text
    case 8: return QPalette::Text;             // window text
    case 9: return QPalette::HighlightedText;  // caption text
    case 10: return QPalette::Window;          // active border
    case 11: return QPalette::Window;          // inactive border
    case 12: return QPalette::Dark;            // application workspace
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;          // button face
    case 16: return QPalette::Dark;            // button shadow
    case 17: return QPalette::PlaceholderText; // grey text
    case 18: return QPalette::ButtonText;
    case 19: return QPalette::PlaceholderText; // inactive caption text
    case 20: return QPalette::Light;           // button highlight
    case 21: return QPalette::Shadow;          // 3D dark shadow
    case 22: return QPalette::Midlight;        // 3D light
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Window;
  }
}

}  // namespace

QColor colorOf(OLE_COLOR color, const QPalette& palette) {
  if (color & 0x80000000u) return palette.color(roleOf(color & 0xFFu));
  return QColor(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

// Bold and Weight are one setting seen two ways; the heavier of the two wins.
QFont fontOf(const Font& font) {
  QFont f(QString::fromStdU16String(font.Name));
  f.setPointSizeF(font.Size > 0 ? font.Size : 8.25);
  int weight = std::clamp(int(font.Weight), 1, 1000);
  if (font.Bold) weight = std::max(weight, int(QFont::Bold));
  f.setWeight(QFont::Weight(weight));
  f.setItalic(bool(font.Italic));
  f.setUnderline(bool(font.Underline));
  f.setStrikeOut(bool(font.Strikethrough));
  return f;
}

QImage imageOf(const Picture& picture) {
  QImage image(picture.widthPixels(), picture.heightPixels(), QImage::Format_RGB32);
  for (Long y = 0; y < picture.heightPixels(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (Long x = 0; x < picture.widthPixels(); ++x) line[x] = 0xFF000000u | picture.pixel(x, y);
  }
  return image;
}

}  // namespace korvel::qt
