/*
 * Holds the control's automation surface to fixed expectations, then uses that surface to drive a
 * live control. The first tests walk the member table, the event table, the class identity and the
 * enumerations and compare them with literals, without creating a control. The fixture tests send
 * calls through the same member table, by name with a Dispatcher or by dispid with invoke, and
 * read the result back mostly from the control itself. An error in the table can therefore show up
 * twice: as a wrong literal, or as a call that reaches the wrong accessor.
 */
#include <gtest/gtest.h>

#include <map>

#include "korvel/library/dispatch.h"
#include "korvel/platform/base/text.h"
#include "korvel/recordgrid/tessel_identity.h"
#include "testing/headless/tessel_fixture.h"

namespace korvel {
namespace {

using namespace library;
using testing::TesselFixture;

// One row stands for one accessor, not for one property. A property that can be read and written
// takes two rows with the same dispid and name, differing only in access.
struct Row {
  Long dispid;
  const char16_t* name;
  Access access;
};

// Short names keep both accessors of a property on one line. S appears only for Font and
// MouseIcon; DataName also takes an object, yet its write accessor is listed as L.
constexpr Access G = Access::PropertyGet, L = Access::PropertyLet, S = Access::PropertySetRef;

// The interface as hosts built against it expect it: the methods, then the
// properties, each pair in its own order.
const std::vector<Row> kInterface = {
    {0x60030032, u"Clear", Access::Method},
    {0x60030033, u"RemoveItem", Access::Method},
    {0x60030034, u"ColType", Access::Method},
    {0x60030035, u"ComboBoxAddItem", Access::Method},
    {0x60030036, u"ComboBoxClear", Access::Method},
    {0x60030037, u"ComboBoxRemoveItem", Access::Method},
    {0x60030038, u"SortOnHeaderClick", Access::Method},
    {0x60030040, u"Show_Record", Access::Method},
    {-552, u"AboutBox", Access::Method},
    {0x6803002c, u"TextMatrix", G}, {0x6803002c, u"TextMatrix", L},
    {0x6803002b, u"Cols", L}, {0x6803002b, u"Cols", G},
    {0x6803002a, u"col", L}, {0x6803002a, u"col", G},
    {0x68030029, u"Rows", L}, {0x68030029, u"Rows", G},
    {0x68030028, u"row", L}, {0x68030028, u"row", G},
    {0x68030027, u"COLWIDTH", L},
    {0x68030026, u"Rowsel", G}, {0x68030026, u"Rowsel", L},
    {0x68030025, u"Colsel", G}, {0x68030025, u"Colsel", L},
    {0x68030024, u"TotalRecord", G},
    {0x68030023, u"ViewProgress", G}, {0x68030023, u"ViewProgress", L},
    {0x68030022, u"Redraw", G}, {0x68030022, u"Redraw", L},
    {0x68030021, u"BackColor", L}, {0x68030021, u"BackColor", G},
    {0x68030020, u"BackColorBkg", L}, {0x68030020, u"BackColorBkg", G},
    {0x6803001f, u"BackColorFixed", L}, {0x6803001f, u"BackColorFixed", G},
    {0x6803001e, u"BackColorSel", L}, {0x6803001e, u"BackColorSel", G},
    {0x6803001d, u"ForeColor", L}, {0x6803001d, u"ForeColor", G},
    {0x6803001c, u"ForeColorFixed", L}, {0x6803001c, u"ForeColorFixed", G},
    {0x6803001b, u"ForeColorSel", L}, {0x6803001b, u"ForeColorSel", G},
    {0x6803001a, u"GridColor", L}, {0x6803001a, u"GridColor", G},
    {0x68030019, u"GridColorFixed", L}, {0x68030019, u"GridColorFixed", G},
    {0x68030018, u"Font", G}, {0x68030018, u"Font", S},
    {0x68030017, u"MousePointer", G}, {0x68030017, u"MousePointer", L},
    {0x68030016, u"MouseIcon", G}, {0x68030016, u"MouseIcon", S},
    {0x68030015, u"RecordAlignment", G}, {0x68030015, u"RecordAlignment", L},
    {0x68030014, u"DataName", L}, {0x68030014, u"DataName", G},
    {0x68030013, u"EditEnable", G}, {0x68030013, u"EditEnable", L},
    {0x68030012, u"EditTextLenght", G}, {0x68030012, u"EditTextLenght", L},
    {0x68030011, u"AutoFixCol", G}, {0x68030011, u"AutoFixCol", L},
    {0x68030010, u"AddWidth", G}, {0x68030010, u"AddWidth", L},
    {0x6803000f, u"GridEnabled", G}, {0x6803000f, u"GridEnabled", L},
    {0x6803000e, u"HideCol", G}, {0x6803000e, u"HideCol", L},
    {0x6803000d, u"HideRow", G}, {0x6803000d, u"HideRow", L},
    {0x6803000c, u"GridLines", G}, {0x6803000c, u"GridLines", L},
    {0x6803000b, u"MouseCol", G},
    {0x6803000a, u"MouseRow", G},
    {0x68030009, u"ScrollBars", G}, {0x68030009, u"ScrollBars", L},
    {0x68030008, u"Sort", L},
    {0x68030007, u"Tag", G}, {0x68030007, u"Tag", L},
    {0x68030006, u"Text", G}, {0x68030006, u"Text", L},
    {0x68030005, u"WordWrap", G}, {0x68030005, u"WordWrap", L},
    {0x68030004, u"ComboBoxListCount", G},
    {0x68030003, u"ComboBoxListIndex", G}, {0x68030003, u"ComboBoxListIndex", L},
    {0x68030002, u"ComboBoxItemData", G}, {0x68030002, u"ComboBoxItemData", L},
    {0x68030001, u"FixedCols", G}, {0x68030001, u"FixedCols", L},
    {0x68030000, u"FixedRows", G}, {0x68030000, u"FixedRows", L},
};

// Rows are compared by position, so swapping the get and let rows of a single property already
// fails. The total is 9 methods, 39 properties with two accessors and 6 with one: 9 + 78 + 6 = 93.
TEST(TesselMembers, TableMatchesTheInterfaceInOrder) {
  const auto& table = TesselMembers();
  ASSERT_EQ(table.size(), 93u);
  // Both size checks are fatal because the loop uses one index for the two tables.
  ASSERT_EQ(table.size(), kInterface.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].dispid, kInterface[i].dispid) << i;
    EXPECT_EQ(table[i].name, StringView(kInterface[i].name)) << i;
    EXPECT_EQ(table[i].access, kInterface[i].access) << i;
    // A row without a function would otherwise go unnoticed until someone called that member.
    EXPECT_NE(table[i].invoke, nullptr) << i;
  }
}

TEST(TesselMembers, ArgumentsAreByValueAndNamedAsTheInterfaceNamesThem) {
  // Keyed by name alone, so the get and let rows of a property share one entry.
  std::map<String, std::vector<String>> names;
  for (const auto& m : TesselMembers()) {
    std::vector<String> params;
    for (const auto& p : m.params) {
      EXPECT_FALSE(p.byRef) << toUtf8(m.name);
      params.emplace_back(p.name);
    }
    // The later row overwrites the earlier one. For TextMatrix that leaves the list of the let
    // row, which must still be just row and col: the parameters of a let name its index arguments
    // and leave out the new value.
    names[String(m.name)] = params;
  }
  using V = std::vector<String>;
  // Indexing the map with an unknown name creates an empty list, so a member missing from the
  // table fails its comparison here.
  EXPECT_EQ(names[u"TextMatrix"], (V{u"row", u"col"}));
  EXPECT_EQ(names[u"COLWIDTH"], (V{u"col"}));
  EXPECT_EQ(names[u"HideRow"], (V{u"row"}));
  EXPECT_EQ(names[u"ComboBoxItemData"], (V{u"col", u"Index"}));
  EXPECT_EQ(names[u"ColType"], (V{u"ColNumber", u"eType"}));
  EXPECT_EQ(names[u"ComboBoxAddItem"], (V{u"col", u"Item"}));
  EXPECT_EQ(names[u"SortOnHeaderClick"], (V{u"SortOn", u"newvalue"}));
  EXPECT_EQ(names[u"Show_Record"], (V{u"SQLCommand"}));
  EXPECT_EQ(names[u"RemoveItem"], (V{u"Index"}));
}

TEST(TesselMembers, OnlyRowselColselAndViewProgressStayOutOfPropertyLists) {
  for (const auto& m : TesselMembers()) {
    bool hidden = m.name == u"Rowsel" || m.name == u"Colsel" || m.name == u"ViewProgress";
    // The flags are compared as a whole, so an additional flag fails just as a missing one does.
    // Both accessors of a hidden property must carry NonBrowsable, which makes six rows.
    EXPECT_EQ(m.flags, unsigned(hidden ? NonBrowsable : None)) << toUtf8(m.name);
  }
}

TEST(TesselMembers, EventsInOrderWithTheirArguments) {
  // Collecting the pairs first lets one comparison cover the dispids, the names, their order and
  // the number of events.
  std::vector<std::pair<Long, String>> got;
  for (const auto& e : TesselEventTable()) {
    got.emplace_back(e.dispid, String(e.name));
    // Event arguments are passed by reference, the reverse of the rule for methods and properties.
    for (const auto& p : e.params) EXPECT_TRUE(p.byRef);
  }
  EXPECT_EQ(got, (std::vector<std::pair<Long, String>>{{1, u"Click"},
                                                      {2, u"EnterCell"},
                                                      {3, u"DblClick"},
                                                      {4, u"LeaveCell"},
                                                      {5, u"RowColChange"},
                                                      {6, u"CellComboBoxClick"},
                                                      {7, u"CellComboBoxChange"},
                                                      {8, u"CellCheckBoxClick"}}));
  // Index 7 is the event with dispid 8, CellCheckBoxClick, and params[1] is its second argument.
  EXPECT_EQ(TesselEventTable()[7].params[1].type, VarType::Integer);
}

TEST(TesselMembers, IdentityAndEnumerations) {
  // COM clients carry these identifiers as literal values, so a changed one breaks hosts that are
  // already built.
  EXPECT_EQ(progId(TesselClass), u"Korvel.Tessel");
  EXPECT_EQ(TesselClass.clsid, u"{22E32B76-7849-44FE-B1C8-F06F3A762BBB}");
  EXPECT_EQ(TesselClass.majorVersion, 1);
  EXPECT_EQ(TesselClass.minorVersion, 0);
  EXPECT_EQ(TesselClass.defaultInterfaceIid, u"{076B0A4A-48F2-4963-90FC-0B265637B384}");
  EXPECT_EQ(TesselClass.eventInterfaceIid, u"{2958395B-CD56-4754-9201-5128C3EE5D6B}");
  // The sort and column-type values the control uses are the type library's.
  const std::vector<Long> sorts = {SortSetting::None,
                                   SortSetting::GenericAscending,
                                   SortSetting::GenericDescending,
                                   SortSetting::NumericAscending,
                                   SortSetting::NumericDescending,
                                   SortSetting::StringNoCaseAscending,
                                   SortSetting::StringNoCaseDescending,
                                   SortSetting::StringAscending,
                                   SortSetting::StringDescending};
  // Fatal, since the loop below indexes the enumeration by the positions in sorts.
  ASSERT_EQ(TesselSortEnum.values.size(), sorts.size());
  for (std::size_t i = 0; i < sorts.size(); ++i) EXPECT_EQ(TesselSortEnum.values[i].second, sorts[i]);
  // Names are matched letter for letter, in exactly these spellings, because source code written
  // against the type library refers to them that way.
  EXPECT_EQ(TesselSortEnum.values[5].first, u"SortStringNoCaseAsending");
  EXPECT_EQ(TesselSortEnum.values[6].first, u"SortNoCaseDescending");
  EXPECT_EQ(TesselColTypeEnum.values,
            (std::vector<std::pair<StringView, Long>>{{u"eTextbox", TesselColType::eTextbox},
                                                      {u"eCheckbox", TesselColType::eCheckbox},
                                                      {u"eCombobox", TesselColType::eCombobox}}));
  // For these two enumerations only the last entry is checked, both its name and its value.
  EXPECT_EQ(TesselGridLinesEnum.values.back(), (std::pair<StringView, Long>{u"GridRaised", 3}));
  EXPECT_EQ(TesselScrollBarEnum.values.back(), (std::pair<StringView, Long>{u"ScrollBarBoth", 3}));
  EXPECT_EQ(TesselSortEnum.guid, u"{05669F0D-E1D1-47FB-AD6A-35E9B318FC44}");
  EXPECT_EQ(TesselColTypeEnum.guid, u"{60F04066-9993-4A3E-B14A-288ABAD6341E}");
  EXPECT_EQ(TesselGridLinesEnum.guid, u"{4BAFA76B-9FBC-4DAB-BE19-C535AE3CC209}");
  EXPECT_EQ(TesselScrollBarEnum.guid, u"{E9D935E9-5955-42A7-9E85-F5E557798392}");
}

TEST_F(TesselFixture, LateBindingByNameAndId) {
  Dispatcher<Tessel> late(control, TesselMembers());
  // The table spells this member Cols; the lower-case name must find it too, so lookup by name
  // ignores case.
  late.putProperty(u"cols", Long(4));
  EXPECT_EQ(control.get_Cols(), 4);
  // Four columns have the indexes 0 to 3. A combo box at 3 shows that the late-bound call did the
  // setter's full work and did not just store a number.
  EXPECT_TRUE(control.comboEditors().exists(3));
  Variant type[] = {Long(2), Long(TesselColType::eCheckbox)};
  late.call(u"ColType", type);
  EXPECT_EQ(control.colTypes()[2], TesselColType::eCheckbox);
  // For a let, the new value follows the index arguments: row 1, column 3, then the text.
  Variant cell[] = {Long(1), Long(3), Variant(u"by id")};
  // The get and let rows of TextMatrix share this dispid, so the access argument decides which one
  // runs.
  invoke(control, TesselMembers(), 0x6803002c, Access::PropertyLet, cell);
  EXPECT_EQ(control.get_TextMatrix(1, 3), u"by id");
  DatabaseRef db = database({u"CREATE TABLE t (a)", u"INSERT INTO t VALUES (1)"});
  late.putProperty(u"DataName", db);
  EXPECT_EQ(late.getProperty(u"DataName"), Variant(db));
  Variant sql[] = {Variant(u"SELECT a FROM t")};
  late.call(u"Show_Record", sql);
  EXPECT_EQ(late.getProperty(u"TotalRecord"), Variant(Long(1)));
  // Nothing in this test has used the mouse, and MouseRow then reads -1.
  EXPECT_EQ(late.getProperty(u"MouseRow"), Variant(Integer(-1)));
  invoke(control, TesselMembers(), -552, Access::Method, {});
  EXPECT_EQ(form.messageBoxes().size(), 1u);
}

TEST_F(TesselFixture, LateBindingErrors) {
  Dispatcher<Tessel> late(control, TesselMembers());
  // The names in these first three checks are in the table, but without a row for the requested
  // accessor. That counts as a missing member, not as a wrong type.
  EXPECT_KORVEL_ERROR(late.getProperty(u"Sort"), ErrorNumber::MemberNotFound);  // let only
  EXPECT_KORVEL_ERROR(late.getProperty(u"COLWIDTH"), ErrorNumber::MemberNotFound);
  EXPECT_KORVEL_ERROR(late.putProperty(u"TotalRecord", Long(3)), ErrorNumber::MemberNotFound);
  // Being an object is not enough: a font is refused where a database is expected.
  EXPECT_KORVEL_ERROR(late.putProperty(u"DataName", Font::create()), ErrorNumber::TypeMismatch);
  EXPECT_KORVEL_ERROR(late.putProperty(u"Rows", Variant(u"many")), ErrorNumber::TypeMismatch);
  // TextMatrix needs a row and a column; a single index is refused.
  Variant one[] = {Long(1)};
  EXPECT_KORVEL_ERROR(invoke(control, TesselMembers(), 0x6803002c, Access::PropertyGet, one), WrongArgumentCount);
  // Still the starting count, so the refused text for Rows changed nothing.
  EXPECT_EQ(control.get_Rows(), 2);
}

}  // namespace
}  // namespace korvel
