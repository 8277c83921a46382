#include <gtest/gtest.h>

#include <set>

#include "korvel/grid/verazer_ovoz_identity.h"
#include "korvel/library/dispatch.h"
#include "korvel/platform/base/text.h"
#include "testing/headless/grid_fixture.h"

namespace korvel {
namespace {

using namespace library;
using testing::GridFixture;

struct Row {
  Long dispid;
  const char16_t* name;
  Access access;
};

// The interface as hosts built against it expect it, in interface order.
const std::vector<Row> kInterface = {
    {0x60030025, u"AboutBox", Access::Method},
    {0x60030031, u"AddControl", Access::Method},
    {0x60030032, u"ClearAllControl", Access::Method},
    {0x68030024, u"BorderStyle", Access::PropertyLet},     {0x68030024, u"BorderStyle", Access::PropertyGet},
    {0x68030023, u"RecordSet", Access::PropertySetRef},
    {0x68030022, u"AllowUserResizing", Access::PropertyLet}, {0x68030022, u"AllowUserResizing", Access::PropertyGet},
    {0x68030021, u"EditData", Access::PropertyLet},        {0x68030021, u"EditData", Access::PropertyGet},
    {0x68030020, u"Highlight", Access::PropertyLet},       {0x68030020, u"Highlight", Access::PropertyGet},
    {0x6803001f, u"PositionLeft", Access::PropertyLet},    {0x6803001e, u"PositionTop", Access::PropertyLet},
    {0x6803001d, u"ShowGridToolTip", Access::PropertyLet}, {0x6803001d, u"ShowGridToolTip", Access::PropertyGet},
    {0x6803001c, u"SortOnHeader", Access::PropertyLet},    {0x6803001c, u"SortOnHeader", Access::PropertyGet},
    {0x6803001b, u"BackColor", Access::PropertyGet},       {0x6803001b, u"BackColor", Access::PropertyLet},
    {0x6803001a, u"BackColorBkg", Access::PropertyGet},    {0x6803001a, u"BackColorBkg", Access::PropertyLet},
    {0x68030019, u"BackColorFixed", Access::PropertyGet},  {0x68030019, u"BackColorFixed", Access::PropertyLet},
    {0x68030018, u"BackColorSel", Access::PropertyGet},    {0x68030018, u"BackColorSel", Access::PropertyLet},
    {0x68030017, u"FixedCols", Access::PropertyGet},       {0x68030017, u"FixedCols", Access::PropertyLet},
    {0x68030016, u"FixedRows", Access::PropertyGet},       {0x68030016, u"FixedRows", Access::PropertyLet},
    {0x68030015, u"FocusRect", Access::PropertyGet},       {0x68030015, u"FocusRect", Access::PropertyLet},
    {0x68030014, u"Font", Access::PropertySetRef},         {0x68030014, u"Font", Access::PropertyGet},
    {0x68030013, u"FontFixed", Access::PropertySetRef},    {0x68030013, u"FontFixed", Access::PropertyGet},
    {0x68030012, u"ForeColor", Access::PropertyGet},       {0x68030012, u"ForeColor", Access::PropertyLet},
    {0x68030011, u"ForeColorFixed", Access::PropertyGet},  {0x68030011, u"ForeColorFixed", Access::PropertyLet},
    {0x68030010, u"ForeColorSel", Access::PropertyGet},    {0x68030010, u"ForeColorSel", Access::PropertyLet},
    {0x6803000f, u"GridColor", Access::PropertyGet},       {0x6803000f, u"GridColor", Access::PropertyLet},
    {0x6803000e, u"GridColorFixed", Access::PropertyGet},  {0x6803000e, u"GridColorFixed", Access::PropertyLet},
    {0x6803000d, u"GridLines", Access::PropertyGet},       {0x6803000d, u"GridLines", Access::PropertyLet},
    {0x6803000c, u"GridLinesFixed", Access::PropertyGet},  {0x6803000c, u"GridLinesFixed", Access::PropertyLet},
    {0x6803000b, u"MousePointer", Access::PropertyGet},    {0x6803000b, u"MousePointer", Access::PropertyLet},
    {0x6803000a, u"Redraw", Access::PropertyGet},          {0x6803000a, u"Redraw", Access::PropertyLet},
    {0x68030009, u"Rows", Access::PropertyLet},            {0x68030009, u"Rows", Access::PropertyGet},
    {0x68030008, u"Cols", Access::PropertyLet},            {0x68030008, u"Cols", Access::PropertyGet},
    {0x68030007, u"TextStyle", Access::PropertyLet},       {0x68030007, u"TextStyle", Access::PropertyGet},
    {0x68030006, u"TextStyleFixed", Access::PropertyLet},  {0x68030006, u"TextStyleFixed", Access::PropertyGet},
    {0x68030005, u"TextMatrix", Access::PropertyLet},      {0x68030005, u"TextMatrix", Access::PropertyGet},
    {0x68030004, u"Text", Access::PropertyLet},            {0x68030004, u"Text", Access::PropertyGet},
    {0x68030003, u"row", Access::PropertyLet},             {0x68030003, u"row", Access::PropertyGet},
    {0x68030002, u"col", Access::PropertyLet},             {0x68030002, u"col", Access::PropertyGet},
    {0x68030001, u"RowHeight", Access::PropertyLet},       {0x68030001, u"RowHeight", Access::PropertyGet},
    {0x68030000, u"RowHeightMin", Access::PropertyLet},    {0x68030000, u"RowHeightMin", Access::PropertyGet},
    {0x60030033, u"RenumberGrid", Access::Method},
    {0x60030034, u"AutoFit", Access::Method},
    {0x60030035, u"SaveColLayout", Access::Method},
    {0x60030036, u"RestoreColLayout", Access::Method},
    {0x60030037, u"SaveAllToExcel", Access::Method},
    {0x60030038, u"SaveSelectionToExcel", Access::Method},
    {0x60030039, u"SaveAllToHtml", Access::Method},
    {0x6003003a, u"SaveSelectionToHtml", Access::Method},
    {0x6003003b, u"Clear", Access::Method},
    {0x6003003c, u"Refresh", Access::Method},
    {0x6003003d, u"LayoutChanged", Access::Method},
};

TEST(VerazerOvozMembers, TableMatchesTheInterfaceInOrder) {
  const auto& table = VerazerOvozMembers();
  ASSERT_EQ(table.size(), kInterface.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].dispid, kInterface[i].dispid) << i;
    EXPECT_EQ(table[i].name, StringView(kInterface[i].name)) << i;
    EXPECT_EQ(table[i].access, kInterface[i].access) << i;
    EXPECT_NE(table[i].invoke, nullptr);
  }
}

TEST(VerazerOvozMembers, FlagsAndByRefIndexes) {
  for (const auto& m : VerazerOvozMembers()) {
    if (m.name == u"row") EXPECT_EQ(m.flags, unsigned(Hidden));
    else if (m.name == u"TextMatrix" || m.name == u"Text") EXPECT_EQ(m.flags, unsigned(NonBrowsable));
    else EXPECT_EQ(m.flags, unsigned(None)) << toUtf8(m.name);
    for (const auto& p : m.params) EXPECT_EQ(p.byRef, m.name != u"AutoFit") << toUtf8(m.name);
  }
}

TEST(VerazerOvozMembers, EventsAndIdentity) {
  const auto& events = VerazerOvozEventTable();
  std::vector<std::pair<Long, String>> got;
  for (const auto& e : events) got.emplace_back(e.dispid, String(e.name));
  EXPECT_EQ(got, (std::vector<std::pair<Long, String>>{
                     {1, u"Click"}, {2, u"EnterCell"}, {3, u"MouseOver"}, {4, u"DblClick"}, {5, u"LeaveCell"}, {6, u"Scroll"}}));
  EXPECT_EQ(progId(VerazerOvozClass), u"Korvel.VerazerOvoz");
  EXPECT_EQ(VerazerOvozClass.clsid, u"{D3EC88B5-94B0-410B-BE50-EB140D16A95B}");
  EXPECT_EQ(VerazerOvozClass.majorVersion, 1);
  EXPECT_EQ(VerazerOvozClass.minorVersion, 0);
  EXPECT_EQ(VerazerOvozClass.defaultInterfaceIid, u"{9F4E757F-E6E6-4A1D-91C6-04985D42A37F}");
  EXPECT_EQ(VerazerOvozClass.eventInterfaceIid, u"{521E1142-1BBB-44F1-B743-2B2BB3DFB41D}");
  EXPECT_EQ(AutoFitEnum.guid, u"{EB99E1C0-644B-4052-BD12-F4042119E7A0}");
  EXPECT_EQ(AutoFitEnum.values, (std::vector<std::pair<StringView, Long>>{
                                    {u"FitToHeader", 1}, {u"FitToContent", 2}, {u"FitBoth", 3}}));
}

TEST_F(GridFixture, LateBindingByNameAndId) {
  Dispatcher<VerazerOvoz> late(control, VerazerOvozMembers());
  late.putProperty(u"rows", Long(5));  // names are case-insensitive
  EXPECT_EQ(control.get_Rows(), 5);
  late.putProperty(u"BackColor", Long(0x80000005));
  EXPECT_EQ(control.get_BackColor(), 0x80000005u);
  late.putProperty(u"BorderStyle", Variant(u"1"));
  EXPECT_EQ(control.borderOffset(), -10);
  Variant args[] = {Long(2), Long(1), Variant(u"by id")};
  invoke(control, VerazerOvozMembers(), 0x68030005, Access::PropertyLet, args);
  EXPECT_EQ(control.get_TextMatrix(2, 1), u"by id");
  Variant index[] = {Long(2), Long(1)};
  EXPECT_EQ(invoke(control, VerazerOvozMembers(), 0x68030005, Access::PropertyGet, index), Variant(u"by id"));
  FontRef font = Font::create();
  late.putProperty(u"Font", font);
  EXPECT_EQ(control.get_Font(), font);
  late.call(u"AboutBox", {});
  EXPECT_EQ(form.messageBoxes().size(), 1u);
}

TEST_F(GridFixture, LateBindingErrors) {
  Dispatcher<VerazerOvoz> late(control, VerazerOvozMembers());
  EXPECT_KORVEL_ERROR(late.getProperty(u"NoSuchThing"), ErrorNumber::MemberNotFound);
  EXPECT_KORVEL_ERROR(late.getProperty(u"PositionLeft"), ErrorNumber::MemberNotFound);  // let only
  EXPECT_KORVEL_ERROR(late.putProperty(u"Rows", Variant(u"many")), ErrorNumber::TypeMismatch);
  EXPECT_KORVEL_ERROR(late.putProperty(u"Font", Variant(Long(3))), ErrorNumber::MemberNotFound);  // no let
  Variant notAFont[] = {Long(3)};
  EXPECT_KORVEL_ERROR(invoke(control, VerazerOvozMembers(), 0x68030014, Access::PropertySetRef, notAFont),
                      ErrorNumber::TypeMismatch);
  EXPECT_KORVEL_ERROR(late.putProperty(u"Rows", Variant(3.0e10)), ErrorNumber::Overflow);
  Variant one[] = {Long(1)};
  EXPECT_KORVEL_ERROR(invoke(control, VerazerOvozMembers(), 0x68030005, Access::PropertyGet, one), 450);
  EXPECT_EQ(control.get_Rows(), 2);
}

}  // namespace
}  // namespace korvel
