/*
 * Saves the grid control's settings to a PropertyBag and loads them into the same or a second
 * control, either directly or by way of form text. The cases fix the order of the written keys,
 * the order in which values are applied, the defaults used for missing keys, and what remains when
 * a load stops halfway. Many checks look at both the control's stored field and the grid beneath
 * it, because the two can differ.
 */
#include <gtest/gtest.h>

#include "korvel/platform/services/property_bag_text.h"
#include "testing/headless/grid_fixture.h"
#include "testing/memory_limit.h"

namespace korvel {
namespace {

using testing::GridFixture;

// This is the order of writing. Loading takes Rows before FixedRows, so the list must not be read
// as the load order.
const std::vector<String> kSavedKeys = {
    u"BorderStyle",    u"AllowUserResizing", u"EditData",       u"Highlight",     u"ShowTip",        u"SortOnHeader",
    u"BackColor",      u"BackColorBkg",      u"BackColorFixed", u"BackColorSel",  u"FixedCols",      u"FixedRows",
    u"FocusRect",      u"Font",              u"FontFixed",      u"ForeColor",     u"ForeColorFixed", u"ForeColorSel",
    u"GridColor",      u"GridColorFixed",    u"GridLines",      u"GridLinesFixed", u"MousePointer",  u"Redraw",
    u"Rows",           u"TextStyle",         u"TextStyleFixed", u"Cols",          u"RowHeightMin"};

// The control is new, so every value is still at its default. All keys are expected regardless: a
// save does not leave out settings that equal their default.
TEST_F(GridFixture, EverySaveWritesAll29KeysInOrder) {
  PropertyBag bag;
  control.WriteProperties(bag);
  EXPECT_EQ(bag.names(), kSavedKeys);
  EXPECT_EQ(bag.ReadProperty(u"ShowTip"), Variant(False));
  EXPECT_EQ(bag.ReadProperty(u"BorderStyle"), Variant(Long(0)));
}

// Gives the settings values that mostly differ from a new control's, so a key that is dropped or
// crossed with another shows up after the load.
TEST_F(GridFixture, SaveAndLoadReproduceTheSettings) {
  control.put_BorderStyle(1);
  control.put_AllowUserResizing(3);
  control.put_EditData(True);
  control.put_Highlight(2);
  control.put_ShowGridToolTip(True);
  control.put_SortOnHeader(True);
  control.put_BackColor(0x80000018);
  control.put_BackColorBkg(0x00102030);
  control.put_BackColorFixed(1);
  control.put_BackColorSel(2);
  control.put_Rows(40);
  control.put_Cols(9);
  control.put_FixedRows(3);
  control.put_FixedCols(0);  // loaded before Cols, so it must fit the new grid's 2 columns
  control.put_FocusRect(2);
  // The fonts are changed in place through the references the control returns, so the save has to
  // pick up edits made without a font setter.
  control.get_Font()->Name = u"DejaVu Serif";
  control.get_Font()->Bold = True;
  control.get_FontFixed()->Size = 12;
  control.put_ForeColor(3);
  control.put_ForeColorFixed(4);
  control.put_ForeColorSel(5);
  control.put_GridColor(6);
  control.put_GridColorFixed(7);
  control.put_GridLines(3);
  control.put_GridLinesFixed(0);
  control.put_MousePointer(11);
  control.put_Redraw(False);
  control.put_TextStyle(4);
  control.put_TextStyleFixed(2);
  // The fraction is chosen to be lost: the bag holds the whole number 100, and the loaded control
  // reports 100.0.
  control.put_RowHeightMin(100.5f);
  PropertyBag bag;
  control.WriteProperties(bag);
  EXPECT_EQ(bag.ReadProperty(u"RowHeightMin"), Variant(Long(100)));

  // A second form supplies a fresh control, so no value can be left over from the one that was
  // saved.
  headless::Form other;
  auto& loaded = other.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
  loaded.ReadProperties(bag);
  EXPECT_EQ(loaded.get_BorderStyle(), 1);
  // The offset has no key of its own. It is -10 because loading runs put_BorderStyle with 1.
  EXPECT_EQ(loaded.borderOffset(), -10);
  EXPECT_EQ(loaded.get_AllowUserResizing(), 3);
  EXPECT_EQ(loaded.get_EditData(), True);
  EXPECT_EQ(loaded.get_Highlight(), 2);
  EXPECT_EQ(loaded.get_ShowGridToolTip(), True);
  EXPECT_EQ(loaded.get_SortOnHeader(), True);
  EXPECT_EQ(loaded.get_BackColor(), 0x80000018u);
  EXPECT_EQ(loaded.get_BackColorBkg(), 0x00102030u);
  EXPECT_EQ(loaded.get_Rows(), 40);
  EXPECT_EQ(loaded.get_Cols(), 9);
  EXPECT_EQ(loaded.get_FixedRows(), 3);
  EXPECT_EQ(loaded.get_FixedCols(), 0);
  EXPECT_EQ(loaded.get_FocusRect(), 2);
  EXPECT_EQ(loaded.get_Font()->Name, u"DejaVu Serif");
  EXPECT_EQ(loaded.get_Font()->Bold, True);
  EXPECT_NE(loaded.get_Font(), control.get_Font()) << "fonts are recreated";
  EXPECT_EQ(loaded.get_FontFixed()->Size, 12.0f);
  EXPECT_EQ(loaded.get_ForeColor(), 3u);
  EXPECT_EQ(loaded.get_GridColorFixed(), 7u);
  EXPECT_EQ(loaded.get_GridLines(), 3);
  EXPECT_EQ(loaded.get_GridLinesFixed(), 0);
  EXPECT_EQ(loaded.get_MousePointer(), 11);
  EXPECT_EQ(loaded.get_Redraw(), False);
  EXPECT_EQ(loaded.get_TextStyle(), 4);
  EXPECT_EQ(loaded.get_TextStyleFixed(), 2);
  EXPECT_EQ(loaded.get_RowHeightMin(), 100.0f);
  // Only setters that report a change appear here, in load order. AllowUserResizing, EditData and
  // the tooltip setting were loaded through setters that raise no notice.
  EXPECT_EQ(other.propertyChanges(loaded), (std::vector<String>{u"BorderStyle", u"Highlight"}))
      << "SortOnHeader is stored without its setter";
}

// Shows that a missing key still runs the setter, which brings a grid changed directly back in
// line with the control's fields.
TEST_F(GridFixture, LoadingAnEmptyBagRunsTheSettersWithTheirDefaults) {
  FontRef font = control.get_Font();
  // These three calls bypass the control, so its fields still hold 0, 0 and False while the grid
  // holds something else.
  control.grid().put_BorderStyle(1);
  control.grid().put_AllowUserResizing(2);
  control.grid().put_ToolTipText(u"tip");
  PropertyBag empty;
  control.ReadProperties(empty);
  EXPECT_EQ(control.grid().get_BorderStyle(), 0);
  // The default came from the control's field, 0, and replaced the grid's 2.
  EXPECT_EQ(control.grid().get_AllowUserResizing(), 0);
  EXPECT_EQ(control.grid().get_ToolTipText(), u"") << "the tooltip setter ran with False";
  EXPECT_EQ(control.get_Font(), font) << "the grid's own font object";
  // Rows takes its default from the grid itself, so the count is set to what it already was.
  EXPECT_EQ(control.get_Rows(), 2);
  EXPECT_EQ(changes(), (std::vector<String>{u"BorderStyle", u"Highlight"}));
}

// The property name and the saved key differ. A value stored under the property name is ignored
// and the setting keeps its False.
TEST_F(GridFixture, OnlyShowTipRestoresTheTooltipSetting) {
  PropertyBag wrongKey;
  wrongKey.WriteProperty(u"ShowGridToolTip", True);
  control.ReadProperties(wrongKey);
  EXPECT_EQ(control.get_ShowGridToolTip(), False);
  PropertyBag rightKey;
  rightKey.WriteProperty(u"ShowTip", True);
  control.ReadProperties(rightKey);
  EXPECT_EQ(control.get_ShowGridToolTip(), True);
}

// A new grid has 2 rows, so 5 fixed rows can only be accepted once the 30 rows are in place. The
// load asks for keys by name, so its own sequence decides this.
TEST_F(GridFixture, RowsLoadBeforeFixedRows) {
  PropertyBag bag;
  bag.WriteProperty(u"Rows", Long(30));
  bag.WriteProperty(u"FixedRows", Long(5));
  control.ReadProperties(bag);
  EXPECT_EQ(control.get_Rows(), 30);
  EXPECT_EQ(control.get_FixedRows(), 5);
}

// Takes the bag through text and back, which the in-memory cases do not cover: numbers and the
// nested font must be recognised again when the text is parsed.
TEST_F(GridFixture, TheSettingsSurviveASavedFormFile) {
  control.put_BorderStyle(1);
  control.put_Rows(12);
  control.get_Font()->Name = u"DejaVu Serif";
  PropertyBag bag;
  control.WriteProperties(bag);
  const std::string form = WriteFormText(bag);
  // The font is written out by its properties, here its name in quotes, so the text alone is
  // enough to build it again.
  EXPECT_NE(form.find("Font = Font Name=\"DejaVu Serif\""), std::string::npos);

  headless::Form other;
  auto& loaded = other.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
  PropertyBag read = ReadFormText(form);
  loaded.ReadProperties(read);
  EXPECT_EQ(loaded.get_BorderStyle(), 1);
  EXPECT_EQ(loaded.get_Rows(), 12);
  EXPECT_EQ(loaded.get_Font()->Name, u"DejaVu Serif");
}

// The three keys stand on either side of the failure in load order: GridLines is applied before
// Cols is converted, RowHeightMin would come after it.
TEST_F(GridFixture, AFormFileWithTextUnderColsStopsTheLoadThere) {
  PropertyBag bag = ReadFormText("GridLines = Long 3\nCols = String \"many\"\nRowHeightMin = Long 300\n");
  // The text parses without trouble; the error comes from converting "many" to a number during the
  // load.
  EXPECT_KORVEL_ERROR(control.ReadProperties(bag), ErrorNumber::TypeMismatch);
  EXPECT_EQ(control.get_GridLines(), 3) << "keys before it stay applied";
  EXPECT_EQ(control.grid().get_RowHeightMin(), 0) << "keys after it are not read";
}

// A row count too large to allocate must end as an ordinary error with the grid's counts and cells
// intact, and the grid must still be able to grow afterwards.
TEST_F(GridFixture, AFormFileWithMoreRowsThanMemoryHoldsStopsTheLoadWithOutOfMemory) {
  // Without a working memory limit the allocation might succeed, so the case is skipped where none
  // can be set.
  if (auto reason = testing::memoryLimitUnavailable()) GTEST_SKIP() << *reason;
  control.put_TextMatrix(1, 1, u"kept");
  // 30000000 rows leave less than 9 bytes for each row within 256 MiB. 2147483647 is the largest
  // 32-bit Long, so any count derived from it by adding would overflow that type.
  for (const char* rows : {"30000000", "2147483647"}) {
    SCOPED_TRACE(rows);
    PropertyBag bag = ReadFormText("BackColor = Long 255\nRows = Long " + std::string(rows) + "\nGridLines = Long 3\n");
    // Read at the start of each round, so the comparison holds whatever row count the round begins
    // with.
    const Long rowsBefore = control.get_Rows(), colsBefore = control.get_Cols();
    // The callback returns an empty string for success and otherwise names the first check that
    // failed.
    testing::expectRightUnderMemoryLimit(256 * testing::MiB, [&]() -> std::string {
      Long number = testing::errorOf([&] { control.ReadProperties(bag); });
      if (number != ErrorNumber::OutOfMemory) return "error " + std::to_string(number);
      // BackColor is loaded before Rows and GridLines after it, so the two checks pin the stop to
      // the Rows key.
      if (control.grid().get_BackColor() != 255) return "the key before was not applied";
      if (control.get_GridLines() == 3) return "the key after was read";
      if (control.get_Rows() != rowsBefore || control.get_Cols() != colsBefore) return "the counts changed";
      if (control.get_TextMatrix(1, 1) != u"kept") return "a cell changed";
      control.put_Rows(rowsBefore + 10);  // and the grid goes on working
      return control.get_Rows() == rowsBefore + 10 ? "" : "the grid no longer grows";
    });
  }
}

}  // namespace
}  // namespace korvel
