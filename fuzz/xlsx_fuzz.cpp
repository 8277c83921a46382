// The .xlsx export over arbitrary cell texts: any UTF-16 (lone surrogates,
// non-characters, control characters), look-alikes of the format's _xHHHH_
// escape, and numbers in every shape. Every part of the package must parse
// as XML 1.0; every text cell must decode back to the grid's text (U+FFFD
// for what UTF-8 cannot carry); every number cell's value must write back,
// under the reals' text rule, the grid's text (less the zeros ending its
// fraction), and a text that rule writes must be a number.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/grid_shape.h"
#include "fuzz/scratch_files.h"
#include "fuzz/xlsx_package.h"
#include "korvel/export/xlsx_export.h"
#include "korvel/platform/base/text.h"
#include "testing/flex_grid_checks.h"

using namespace korvel;
using namespace korvel::fuzz;

namespace {

constexpr std::u16string_view kEscapeUnits = u"_x0123456789ABCDEFabcdefG";
constexpr std::u16string_view kNumberUnits = u"0123456789.-+eE ";
constexpr char16_t kOddUnits[] = {0x0000, 0x0001, 0x0009, 0x000A, 0x000D, 0x001F, 0xFFFE, 0xFFFF,
                                  0xFFFD, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xFDD0, 0x0085, 0x2028};

char16_t pick(FuzzInput& in, std::u16string_view units) {
  return units[std::size_t(in.inRange(Long(0), Long(units.size()) - 1))];
}

// A text of a few pieces, each of one of the shapes above.
String cellText(FuzzInput& in) {
  String text;
  for (Long pieces = in.inRange(1, 3); pieces > 0; --pieces) {
    switch (in.inRange(0, 6)) {
      case 0: text += in.text(12); break;
      case 1: text += realText(in.raw<Double>()); break;
      case 2: {  // an amount or a count: a whole number over a power of ten
        const Double whole = Double(in.raw<LongLong>() >> in.inRange(0, 63));
        text += realText(whole / std::pow(10.0, Double(in.inRange(0, 22))));
        break;
      }
      case 3: text += singleText(in.raw<Single>()); break;
      case 4: {
        text += u"_x";
        for (Long n = in.inRange(0, 5); n > 0; --n) text += pick(in, kEscapeUnits);
        if (in.flag()) text += u'_';
        break;
      }
      case 5:
        for (Long n = in.inRange(1, 20); n > 0; --n) text += pick(in, kNumberUnits);
        break;
      default:
        for (Long n = in.inRange(1, 4); n > 0; --n) text += kOddUnits[in.inRange(0, Long(std::size(kOddUnits)) - 1)];
    }
  }
  return text;
}

bool isHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }

// The text a reader gets: UTF-8 read, then each _xHHHH_ as its unit.
String decoded(const std::string& escaped) {
  const String text = fromUtf8(escaped);
  String out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && isHex(text[i + 2]) && isHex(text[i + 3]) &&
        isHex(text[i + 4]) && isHex(text[i + 5]) && text[i + 6] == u'_') {
      out += char16_t(std::stoul(toUtf8(text.substr(i + 2, 4)), nullptr, 16));
      i += 6;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Whether the number written shows the grid's text: the rule's text of the
// value is the text, or the text ends past it in the zeros of a fraction.
bool showsText(Double written, const std::string& text) {
  const std::string shown = toUtf8(realText(written));
  if (text == shown) return true;
  if (!text.starts_with(shown) || shown.find('E') != std::string::npos) return false;
  std::string_view zeros = std::string_view(text).substr(shown.size());
  if (shown.find('.') == std::string::npos) {
    if (!zeros.starts_with('.')) return false;
    zeros.remove_prefix(1);
  }
  return !zeros.empty() && zeros.find_first_not_of('0') == std::string_view::npos;
}

void checkCell(const String& text, const SheetCell* cell) {
  if (text.empty()) {
    expect(!cell, "an empty grid cell has a worksheet cell");
    return;
  }
  expect(cell, "a grid cell is missing from the worksheet: " + toUtf8(text));
  const std::string utf8 = toUtf8(text);
  Double value = 0;
  const bool ruleWrites = parseNumber(utf8, value) && realText(value) == text;
  if (cell->type.empty()) {
    Double written = 0;
    auto [end, error] = std::from_chars(cell->value.data(), cell->value.data() + cell->value.size(), written);
    expect(error == std::errc() && end == cell->value.data() + cell->value.size(),
           "a number cell's value does not read as a number: " + cell->value);
    expect(showsText(written, utf8), "the number " + cell->value + " does not show the grid's text " + utf8);
    return;
  }
  expect(cell->type == "inlineStr", "a text cell of the type " + cell->type);
  expect(!ruleWrites, "a text the reals' rule writes stayed text: " + utf8);
  expect(decoded(cell->value) == fromUtf8(utf8), "a text cell decodes to other text than the grid's: " + utf8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  korvel::testing::GridOnHost host(2, 2);
  FlexGrid& grid = host.grid;
  shapeGrid(in, grid, 8, 5);
  for (Long r = 0; r < grid.get_Rows(); ++r)
    for (Long c = 0; c < grid.get_Cols(); ++c) grid.put_TextMatrix(r, c, cellText(in));

  auto files = NewPosixFileChannels();
  const std::filesystem::path book = scratch() / "book.xlsx";
  mustComplete([&] { SaveAllToXlsx(grid, *files, book.u16string()); }, "the export of a small grid");

  const auto parts = zipParts(readFile(book));
  expect(parts.has_value(), "the package does not read as a zip");
  SheetCells cells;
  for (const auto& [name, xml] : *parts) {
    XmlPart part;
    const auto error = part.parse(xml);
    expect(!error, name + " is not well-formed XML: " + error.value_or(""));
    if (name == "xl/worksheets/sheet1.xml") cells = std::move(part.cells);
  }
  std::size_t written = 0;
  for (Long r = 0; r < grid.get_Rows(); ++r)
    for (Long c = 0; c < grid.get_Cols(); ++c) {
      auto found = cells.find({r, c});
      const String text = grid.get_TextMatrix(r, c);
      checkCell(text, found == cells.end() ? nullptr : &found->second);
      written += !text.empty();
    }
  expect(cells.size() == written, "the worksheet has cells the grid does not");
  return 0;
}
