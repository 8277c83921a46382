// A large grid of mixed business texts for the export benchmarks, with the
// same texts in a plain vector for limits built from them.
#pragma once

#include <vector>

#include "korvel/platform/base/text.h"
#include "korvel/platform/surface/flex_grid.h"

namespace korvel::bench {

class QuietWindowHost : public WindowHost {
 public:
  void requestFocus(Window&) override {}
  void reorder(Window&, Integer) override {}
};

// Names, places, amounts, dates and notes, as a business grid holds them.
inline String mixedText(Long row, Long col) {
  static const char16_t* const words[] = {u"Zoë Ångström",  u"Malmö",   u"François", u"Besançon",
                                          u"Müller & Söhne", u"Ñandú",   u"Kraków",   u"order pending review",
                                          u"paid",          u"Øresund", u"€ net",    u"<urgent>"};
  std::uint32_t h = std::uint32_t(row) * 2654435761u ^ std::uint32_t(col) * 40503u;
  switch ((row + col) % 4) {
    case 0: return words[h % 12];
    case 1: return integerText(h % 1000000);
    case 2: return integerText(h % 10000) + u"." + integerText(10 + h % 90);
    default:
      return integerText(2000 + h % 25) + u"-0" + integerText(1 + h % 9) + u"-1" + integerText(h % 10) + u" " +
             words[(h >> 8) % 12];
  }
}

// Whether a grid also keeps its texts in a plain vector, for limits built from them.
enum class PlainTexts { Kept, NotKept };

// A grid of mixed texts, and the same texts in a plain vector for the limits.
struct BigGrid {
  BigGrid(Long rows, Long cols, PlainTexts plain = PlainTexts::Kept) : rows(rows), cols(cols), grid(host, design()) {
    grid.put_Rows(rows);
    grid.put_Cols(cols);
    if (plain == PlainTexts::Kept) texts.reserve(std::size_t(rows) * cols);
    for (Long r = 0; r < rows; ++r)
      for (Long c = 0; c < cols; ++c) {
        String text = mixedText(r, c);
        grid.put_TextMatrix(r, c, text);
        if (plain == PlainTexts::Kept) texts.push_back(std::move(text));
      }
  }
  static ChildDesign design() {
    ChildDesign d;
    d.name = u"MSHFlexGrid1";
    return d;
  }
  Long rows, cols;
  std::vector<String> texts;
  QuietWindowHost host;
  FlexGrid grid;
};

}  // namespace korvel::bench
