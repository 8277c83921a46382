/*
 * Measures Latin-1 text by copying it into a String, one unit per character, for textWidth.
 */
#include "platform/text_measurer.h"

namespace korvel {

Single TextMeasurer::latin1Width(Latin1View text, const Font& font) {
  String wide(text.begin(), text.end());
  return textWidth(wide, font);
}

}  // namespace korvel
