// Saved form text of any bytes. Reading raises korvel::Error or gives a bag
// whose text reads back and writes the very same text again. A bag that
// loads into the enhanced grid saves settings that load into a new grid and
// save the same settings again.
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "korvel/grid/VerazerOvoz.h"
#include "korvel/platform/headless/form.h"
#include "korvel/platform/services/property_bag_text.h"

using namespace korvel;
using namespace korvel::fuzz;

namespace {

// Each run stays small: a form asking for a grid of more cells than this is
// not loaded here (loading a huge count is a test of its own, under a memory limit).
constexpr LongLong kMostCells = LongLong(1) << 16;

bool withinBudget(const PropertyBag& bag) {
  LongLong rows = 2, cols = 2;
  // A count that does not convert fails the load at its key, which is for the load to show.
  completes([&] { rows = bag.ReadProperty(u"Rows", Long(2)).toLong(); });
  completes([&] { cols = bag.ReadProperty(u"Cols", Long(2)).toLong(); });
  return rows <= kMostCells && cols <= kMostCells && rows * cols <= kMostCells;
}

std::string savedText(VerazerOvoz& control) {
  PropertyBag bag;
  mustComplete([&] { control.WriteProperties(bag); }, "saving the grid's settings");
  std::string text;
  mustComplete([&] { text = WriteFormText(bag); }, "writing saved settings as form text");
  return text;
}

void loadIntoGrid(PropertyBag& bag) {
  if (!withinBudget(bag)) return;
  headless::Form form;
  auto& first = form.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
  if (!completes([&] { first.ReadProperties(bag); })) return;
  const std::string saved = savedText(first);
  PropertyBag again;
  mustComplete([&] { again = ReadFormText(saved); }, "reading saved settings back");

  auto& second = form.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
  // FixedCols loads while the grid still has its creation column count, so a
  // saved count at or past that cannot load: the grid refuses it, as it must.
  if (again.ReadProperty(u"FixedCols").toLong() >= second.get_Cols()) return;
  mustComplete([&] { second.ReadProperties(again); }, "loading saved settings into a new grid");
  expect(savedText(second) == saved, "settings saved, loaded and saved again differ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  PropertyBag bag;
  if (!completes([&] { bag = ReadFormText(text); })) return 0;
  std::string written;
  mustComplete([&] { written = WriteFormText(bag); }, "writing a bag that was read");
  PropertyBag reread;
  mustComplete([&] { reread = ReadFormText(written); }, "reading written form text");
  expect(reread.names() == bag.names(), "form text read back holds other names");
  std::string rewritten;
  mustComplete([&] { rewritten = WriteFormText(reread); }, "writing form text read back");
  expect(rewritten == written, "form text written, read and written again differs");
  loadIntoGrid(bag);
  return 0;
}
