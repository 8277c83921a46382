// Text measuring for auto-size labels: a real font metric supplied by the backend.
#pragma once

#include "korvel/platform/base/font.h"
#include "korvel/platform/base/types.h"

namespace korvel {

// A text's width and line height, in twips.
struct TextExtent {
  // The extent in twips.
  Single width;
  Single height;
};

// Measures text in a font, as labels sizing themselves and column fitting need.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width of one line of text laid out in the font, in twips. The same text
  // in the same font always measures the same.
  virtual Single textWidth(StringView text, const Font& font) = 0;
  // The same width for text kept as Latin-1, which need not be widened first.
  virtual Single latin1Width(Latin1View text, const Font& font) = 0;
  // Height of one line in the font, in twips.
  virtual Single lineHeight(const Font& font) = 0;
  // Both at once, as a label sizing itself asks for them.
  virtual TextExtent textExtent(StringView text, const Font& font) { return {textWidth(text, font), lineHeight(font)}; }
};

}  // namespace korvel
