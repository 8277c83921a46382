#include "platform/qt/fonts.h"

#include <algorithm>

#include <QString>

namespace korvel::qt {

QFont fontOf(const Font& font) {
  QFont f(QString::fromUtf16(font.Name.data(), qsizetype(font.Name.size())));
  if (font.Size > 0) f.setPointSizeF(font.Size);
  // Weight runs 1..1000 as in the font object; Bold alone means 700.
  int weight = font.Bold ? std::max<int>(font.Weight, 700) : font.Weight;
  f.setWeight(QFont::Weight(std::clamp(weight, 1, 1000)));
  f.setItalic(bool(font.Italic));
  f.setUnderline(bool(font.Underline));
  f.setStrikeOut(bool(font.Strikethrough));
  return f;
}

}  // namespace korvel::qt
