// The automation interface of the record grid, in interface order: the
// methods, then the properties. Every argument is passed by value. The
// enumerations of the grid and the container (mouse pointer, alignment) pass
// as their 32-bit values; the library's own are linked to their entries.
#include "korvel/library/member_builders.h"
#include "korvel/recordgrid/Tessel.h"
#include "korvel/recordgrid/tessel_identity.h"

namespace korvel {

using namespace library;

namespace {

using M = Member<Tessel>;
using Args = std::span<Variant>;

const Param kRow{u"row", VarType::Long, false};
const Param kCol{u"col", VarType::Long, false};
const Param kShortIndex{u"Index", VarType::Integer, false};

MemberTable<Tessel> buildTable() {
  return {
      // Methods.
      M{0x60030032, u"Clear", Access::Method, VarType::Void, {}, None,
        [](Tessel& c, Args) { c.Clear(); return nothing(); }},
      M{0x60030033, u"RemoveItem", Access::Method, VarType::Void, {{u"Index", VarType::Long, false}}, None,
        [](Tessel& c, Args a) { c.RemoveItem(a[0].toLong()); return nothing(); }},
      M{0x60030034, u"ColType", Access::Method, VarType::Void,
        {{u"ColNumber", VarType::Long, false}, {u"eType", VarType::Enum, false, &TesselColTypeEnum}}, None,
        [](Tessel& c, Args a) { c.ColType(a[0].toLong(), a[1].toLong()); return nothing(); }},
      M{0x60030035, u"ComboBoxAddItem", Access::Method, VarType::Void, {kCol, {u"Item", VarType::String, false}},
        None, [](Tessel& c, Args a) { c.ComboBoxAddItem(a[0].toLong(), a[1].toString()); return nothing(); }},
      M{0x60030036, u"ComboBoxClear", Access::Method, VarType::Void, {kCol}, None,
        [](Tessel& c, Args a) { c.ComboBoxClear(a[0].toLong()); return nothing(); }},
      M{0x60030037, u"ComboBoxRemoveItem", Access::Method, VarType::Void, {kCol, kShortIndex}, None,
        [](Tessel& c, Args a) { c.ComboBoxRemoveItem(a[0].toLong(), a[1].toInteger()); return nothing(); }},
      M{0x60030038, u"SortOnHeaderClick", Access::Method, VarType::Void,
        {{u"SortOn", VarType::Boolean, false}, {u"newvalue", VarType::Enum, false, &TesselSortEnum}}, None,
        [](Tessel& c, Args a) { c.SortOnHeaderClick(a[0].toBoolean(), a[1].toLong()); return nothing(); }},
      M{0x60030040, u"Show_Record", Access::Method, VarType::Void, {{u"SQLCommand", VarType::String, false}}, None,
        [](Tessel& c, Args a) { c.Show_Record(a[0].toString()); return nothing(); }},
      M{-552, u"AboutBox", Access::Method, VarType::Void, {}, None,
        [](Tessel& c, Args) { c.AboutBox(); return nothing(); }},

      // Properties.
      M{0x6803002c, u"TextMatrix", Access::PropertyGet, VarType::String, {kRow, kCol}, None,
        [](Tessel& c, Args a) { return Variant(c.get_TextMatrix(a[0].toLong(), a[1].toLong())); }},
      M{0x6803002c, u"TextMatrix", Access::PropertyLet, VarType::String, {kRow, kCol}, None,
        [](Tessel& c, Args a) { c.put_TextMatrix(a[0].toLong(), a[1].toLong(), a[2].toString()); return nothing(); }},
      KORVEL_LET_GET(0x6803002b, Cols, Long, Variant, asLong, None),
      KORVEL_LET_GET(0x6803002a, col, Long, Variant, asLong, None),
      KORVEL_LET_GET(0x68030029, Rows, Long, Variant, asLong, None),
      KORVEL_LET_GET(0x68030028, row, Long, Variant, asLong, None),
      M{0x68030027, u"COLWIDTH", Access::PropertyLet, VarType::Long, {kCol}, None,
        [](Tessel& c, Args a) { c.put_COLWIDTH(a[0].toLong(), a[1].toLong()); return nothing(); }},
      KORVEL_GET_LET(0x68030026, Rowsel, Long, Variant, asLong, NonBrowsable),
      KORVEL_GET_LET(0x68030025, Colsel, Long, Variant, asLong, NonBrowsable),
      KORVEL_GET(0x68030024, TotalRecord, Long, Variant, None),
      KORVEL_GET_LET(0x68030023, ViewProgress, Boolean, Variant, asBoolean, NonBrowsable),
      KORVEL_GET_LET(0x68030022, Redraw, Boolean, Variant, asBoolean, None),
      KORVEL_LET_GET(0x68030021, BackColor, Color, fromColor, toColor, None),
      KORVEL_LET_GET(0x68030020, BackColorBkg, Color, fromColor, toColor, None),
      KORVEL_LET_GET(0x6803001f, BackColorFixed, Color, fromColor, toColor, None),
      KORVEL_LET_GET(0x6803001e, BackColorSel, Color, fromColor, toColor, None),
      KORVEL_LET_GET(0x6803001d, ForeColor, Color, fromColor, toColor, None),
      KORVEL_LET_GET(0x6803001c, ForeColorFixed, Color, fromColor, toColor, None),
      KORVEL_LET_GET(0x6803001b, ForeColorSel, Color, fromColor, toColor, None),
      KORVEL_LET_GET(0x6803001a, GridColor, Color, fromColor, toColor, None),
      KORVEL_LET_GET(0x68030019, GridColorFixed, Color, fromColor, toColor, None),
      KORVEL_GET(0x68030018, Font, Font, Variant, None),
      KORVEL_SETREF(0x68030018, Font, Font, Font),
      KORVEL_GET_LET(0x68030017, MousePointer, Long, Variant, asLong, None),
      KORVEL_GET(0x68030016, MouseIcon, Picture, Variant, None),
      KORVEL_SETREF(0x68030016, MouseIcon, Picture, Picture),
      KORVEL_GET_LET(0x68030015, RecordAlignment, Long, Variant, asLong, None),
      M{0x68030014, u"DataName", Access::PropertyLet, VarType::Database, {}, None,
        [](Tessel& c, Args a) { c.put_DataName(toObjectOf<Database>(a[0])); return nothing(); }},
      KORVEL_GET(0x68030014, DataName, Database, Variant, None),
      KORVEL_GET_LET(0x68030013, EditEnable, Boolean, Variant, asBoolean, None),
      KORVEL_GET_LET(0x68030012, EditTextLenght, Long, Variant, asLong, None),
      KORVEL_GET_LET(0x68030011, AutoFixCol, Boolean, Variant, asBoolean, None),
      KORVEL_GET_LET(0x68030010, AddWidth, Long, Variant, asLong, None),
      KORVEL_GET_LET(0x6803000f, GridEnabled, Boolean, Variant, asBoolean, None),
      M{0x6803000e, u"HideCol", Access::PropertyGet, VarType::Boolean, {kCol}, None,
        [](Tessel& c, Args a) { return Variant(c.get_HideCol(a[0].toLong())); }},
      M{0x6803000e, u"HideCol", Access::PropertyLet, VarType::Boolean, {kCol}, None,
        [](Tessel& c, Args a) { c.put_HideCol(a[0].toLong(), a[1].toBoolean()); return nothing(); }},
      M{0x6803000d, u"HideRow", Access::PropertyGet, VarType::Boolean, {kRow}, None,
        [](Tessel& c, Args a) { return Variant(c.get_HideRow(a[0].toLong())); }},
      M{0x6803000d, u"HideRow", Access::PropertyLet, VarType::Boolean, {kRow}, None,
        [](Tessel& c, Args a) { c.put_HideRow(a[0].toLong(), a[1].toBoolean()); return nothing(); }},
      ofEnumeration(M KORVEL_GET(0x6803000c, GridLines, Enum, Variant, None), TesselGridLinesEnum),
      ofEnumeration(M KORVEL_LET(0x6803000c, GridLines, Enum, asLong, None), TesselGridLinesEnum),
      KORVEL_GET(0x6803000b, MouseCol, Integer, Variant, None),
      KORVEL_GET(0x6803000a, MouseRow, Integer, Variant, None),
      ofEnumeration(M KORVEL_GET(0x68030009, ScrollBars, Enum, Variant, None), TesselScrollBarEnum),
      ofEnumeration(M KORVEL_LET(0x68030009, ScrollBars, Enum, asLong, None), TesselScrollBarEnum),
      ofEnumeration(M KORVEL_LET(0x68030008, Sort, Enum, asLong, None), TesselSortEnum),
      KORVEL_GET_LET(0x68030007, Tag, String, Variant, asString, None),
      KORVEL_GET_LET(0x68030006, Text, String, Variant, asString, None),
      KORVEL_GET_LET(0x68030005, WordWrap, Boolean, Variant, asBoolean, None),
      M{0x68030004, u"ComboBoxListCount", Access::PropertyGet, VarType::Long, {kCol}, None,
        [](Tessel& c, Args a) { return Variant(c.get_ComboBoxListCount(a[0].toLong())); }},
      M{0x68030003, u"ComboBoxListIndex", Access::PropertyGet, VarType::Long, {kCol}, None,
        [](Tessel& c, Args a) { return Variant(c.get_ComboBoxListIndex(a[0].toLong())); }},
      M{0x68030003, u"ComboBoxListIndex", Access::PropertyLet, VarType::Long, {kCol}, None,
        [](Tessel& c, Args a) { c.put_ComboBoxListIndex(a[0].toLong(), a[1].toLong()); return nothing(); }},
      M{0x68030002, u"ComboBoxItemData", Access::PropertyGet, VarType::Long, {kCol, kShortIndex}, None,
        [](Tessel& c, Args a) { return Variant(c.get_ComboBoxItemData(a[0].toLong(), a[1].toInteger())); }},
      M{0x68030002, u"ComboBoxItemData", Access::PropertyLet, VarType::Long, {kCol, kShortIndex}, None,
        [](Tessel& c, Args a) {
          c.put_ComboBoxItemData(a[0].toLong(), a[1].toInteger(), a[2].toLong());
          return nothing();
        }},
      KORVEL_GET_LET(0x68030001, FixedCols, Long, Variant, asLong, None),
      KORVEL_GET_LET(0x68030000, FixedRows, Long, Variant, asLong, None),
  };
}

}  // namespace

const MemberTable<Tessel>& TesselMembers() {
  static const MemberTable<Tessel> table = buildTable();
  return table;
}

const std::vector<EventInfo>& TesselEventTable() {
  static const std::vector<EventInfo> events = {
      {1, u"Click", {}},
      {2, u"EnterCell",
       {{u"Rowsel", VarType::Long, true}, {u"Colsel", VarType::Long, true}, {u"value", VarType::String, true}}},
      {3, u"DblClick", {}},
      {4, u"LeaveCell", {}},
      {5, u"RowColChange", {}},
      {6, u"CellComboBoxClick", {{u"ColIndex", VarType::Long, true}, {u"value", VarType::String, true}}},
      {7, u"CellComboBoxChange", {{u"ColIndex", VarType::Long, true}}},
      {8, u"CellCheckBoxClick", {{u"ColIndex", VarType::Long, true}, {u"value", VarType::Integer, true}}},
  };
  return events;
}

}  // namespace korvel
