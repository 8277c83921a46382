// The automation interface of the enhanced grid, in interface order.
#include "korvel/grid/VerazerOvoz.h"
#include "korvel/grid/verazer_ovoz_identity.h"
#include "korvel/library/member_builders.h"

namespace korvel {

using namespace library;

namespace {

using M = Member<VerazerOvoz>;
using Args = std::span<Variant>;

const Param kIndexRow{u"row", VarType::Long, true};
const Param kIndexCol{u"col", VarType::Long, true};
const Param kFileName{u"FileName", VarType::String, true};
const std::vector<Param> kSelection = {kFileName,
                                       {u"StartRow", VarType::Long, true},
                                       {u"StartCol", VarType::Long, true},
                                       {u"EndRow", VarType::Long, true},
                                       {u"EndCol", VarType::Long, true}};

// The arguments of the selection exports, converted once and, being passed
// by reference, written back as the export left them.
struct Selection {
  explicit Selection(Args a)
      : FileName(a[0].toString()),
        StartRow(a[1].toLong()),
        StartCol(a[2].toLong()),
        EndRow(a[3].toLong()),
        EndCol(a[4].toLong()) {}
  void writeBack(Args a) const {
    a[0] = FileName;
    a[1] = StartRow;
    a[2] = StartCol;
    a[3] = EndRow;
    a[4] = EndCol;
  }
  String FileName;
  Long StartRow, StartCol, EndRow, EndCol;
};

// A method of one by-reference file name, written back after the call as the
// member left it (it only reads it).
template <class Result>
Variant withFileName(Args a, Result (VerazerOvoz::*method)(const String&), VerazerOvoz& c) {
  String name = a[0].toString();
  if constexpr (std::is_void_v<Result>) {
    (c.*method)(name);
    a[0] = name;
    return nothing();
  } else {
    Variant result((c.*method)(name));
    a[0] = name;
    return result;
  }
}

MemberTable<VerazerOvoz> buildTable() {
  return {
      M{0x60030025, u"AboutBox", Access::Method, VarType::Void, {}, None,
        [](VerazerOvoz& c, Args) { c.AboutBox(); return nothing(); }},
      M{0x60030031, u"AddControl", Access::Method, VarType::Void,
        {{u"Column", VarType::Long, true}, {u"NewControl", VarType::Object, true}}, None,
        [](VerazerOvoz& c, Args a) {
          Long column = a[0].toLong();
          ObjectRef control = a[1].toObject();
          c.AddControl(column, control);
          a[0] = column;
          a[1] = control;
          return nothing();
        }},
      M{0x60030032, u"ClearAllControl", Access::Method, VarType::Void, {}, None,
        [](VerazerOvoz& c, Args) { c.ClearAllControl(); return nothing(); }},
      KORVEL_LET_GET(0x68030024, BorderStyle, Long, Variant, asLong, None),
      KORVEL_SETREF(0x68030023, RecordSet, Recordset, Recordset),
      KORVEL_LET_GET(0x68030022, AllowUserResizing, Long, Variant, asLong, None),
      KORVEL_LET_GET(0x68030021, EditData, Boolean, Variant, asBoolean, None),
      KORVEL_LET_GET(0x68030020, Highlight, Long, Variant, asLong, None),
      KORVEL_LET(0x6803001f, PositionLeft, Long, asLong, None),
      KORVEL_LET(0x6803001e, PositionTop, Long, asLong, None),
      KORVEL_LET_GET(0x6803001d, ShowGridToolTip, Boolean, Variant, asBoolean, None),
      KORVEL_LET_GET(0x6803001c, SortOnHeader, Boolean, Variant, asBoolean, None),
      KORVEL_GET_LET(0x6803001b, BackColor, Color, fromColor, toColor, None),
      KORVEL_GET_LET(0x6803001a, BackColorBkg, Color, fromColor, toColor, None),
      KORVEL_GET_LET(0x68030019, BackColorFixed, Color, fromColor, toColor, None),
      KORVEL_GET_LET(0x68030018, BackColorSel, Color, fromColor, toColor, None),
      KORVEL_GET_LET(0x68030017, FixedCols, Long, Variant, asLong, None),
      KORVEL_GET_LET(0x68030016, FixedRows, Long, Variant, asLong, None),
      KORVEL_GET_LET(0x68030015, FocusRect, Long, Variant, asLong, None),
      KORVEL_SETREF(0x68030014, Font, Font, Font), KORVEL_GET(0x68030014, Font, Font, Variant, None),
      KORVEL_SETREF(0x68030013, FontFixed, Font, Font), KORVEL_GET(0x68030013, FontFixed, Font, Variant, None),
      KORVEL_GET_LET(0x68030012, ForeColor, Color, fromColor, toColor, None),
      KORVEL_GET_LET(0x68030011, ForeColorFixed, Color, fromColor, toColor, None),
      KORVEL_GET_LET(0x68030010, ForeColorSel, Color, fromColor, toColor, None),
      KORVEL_GET_LET(0x6803000f, GridColor, Color, fromColor, toColor, None),
      KORVEL_GET_LET(0x6803000e, GridColorFixed, Color, fromColor, toColor, None),
      KORVEL_GET_LET(0x6803000d, GridLines, Long, Variant, asLong, None),
      KORVEL_GET_LET(0x6803000c, GridLinesFixed, Long, Variant, asLong, None),
      KORVEL_GET_LET(0x6803000b, MousePointer, Long, Variant, asLong, None),
      KORVEL_GET_LET(0x6803000a, Redraw, Boolean, Variant, asBoolean, None),
      KORVEL_LET_GET(0x68030009, Rows, Long, Variant, asLong, None),
      KORVEL_LET_GET(0x68030008, Cols, Long, Variant, asLong, None),
      KORVEL_LET_GET(0x68030007, TextStyle, Long, Variant, asLong, None),
      KORVEL_LET_GET(0x68030006, TextStyleFixed, Long, Variant, asLong, None),
      M{0x68030005, u"TextMatrix", Access::PropertyLet, VarType::String, {kIndexRow, kIndexCol}, NonBrowsable,
        [](VerazerOvoz& c, Args a) { c.put_TextMatrix(a[0].toLong(), a[1].toLong(), a[2].toString()); return nothing(); }},
      M{0x68030005, u"TextMatrix", Access::PropertyGet, VarType::String, {kIndexRow, kIndexCol}, NonBrowsable,
        [](VerazerOvoz& c, Args a) { return Variant(c.get_TextMatrix(a[0].toLong(), a[1].toLong())); }},
      KORVEL_LET_GET(0x68030004, Text, String, Variant, asString, NonBrowsable),
      KORVEL_LET_GET(0x68030003, row, Long, Variant, asLong, Hidden),
      KORVEL_LET_GET(0x68030002, col, Long, Variant, asLong, None),
      M{0x68030001, u"RowHeight", Access::PropertyLet, VarType::Long, {{u"Index", VarType::Long, true}}, None,
        [](VerazerOvoz& c, Args a) { c.put_RowHeight(a[0].toLong(), a[1].toLong()); return nothing(); }},
      M{0x68030001, u"RowHeight", Access::PropertyGet, VarType::Long, {{u"Index", VarType::Long, true}}, None,
        [](VerazerOvoz& c, Args a) { return Variant(c.get_RowHeight(a[0].toLong())); }},
      KORVEL_LET_GET(0x68030000, RowHeightMin, Single, Variant, asSingle, None),
      M{0x60030033, u"RenumberGrid", Access::Method, VarType::Void, {{u"col", VarType::Long, true}}, None,
        [](VerazerOvoz& c, Args a) {
          Long col = a[0].toLong();
          c.RenumberGrid(col);
          a[0] = col;
          return nothing();
        }},
      M{0x60030034, u"AutoFit", Access::Method, VarType::Void, {{u"TypeOfFit", VarType::Enum, false, &AutoFitEnum}}, None,
        [](VerazerOvoz& c, Args a) { c.AutoFit(a[0].toLong()); return nothing(); }},
      M{0x60030035, u"SaveColLayout", Access::Method, VarType::Void, {kFileName}, None,
        [](VerazerOvoz& c, Args a) { return withFileName(a, &VerazerOvoz::SaveColLayout, c); }},
      M{0x60030036, u"RestoreColLayout", Access::Method, VarType::Void, {kFileName}, None,
        [](VerazerOvoz& c, Args a) { return withFileName(a, &VerazerOvoz::RestoreColLayout, c); }},
      M{0x60030037, u"SaveAllToExcel", Access::Method, VarType::Void, {kFileName}, None,
        [](VerazerOvoz& c, Args a) { return withFileName(a, &VerazerOvoz::SaveAllToExcel, c); }},
      M{0x60030038, u"SaveSelectionToExcel", Access::Method, VarType::Void, kSelection, None,
        [](VerazerOvoz& c, Args a) {
          Selection s(a);
          c.SaveSelectionToExcel(s.FileName, s.StartRow, s.StartCol, s.EndRow, s.EndCol);
          s.writeBack(a);
          return nothing();
        }},
      M{0x60030039, u"SaveAllToHtml", Access::Method, VarType::Void, {kFileName}, None,
        [](VerazerOvoz& c, Args a) { return withFileName(a, &VerazerOvoz::SaveAllToHtml, c); }},
      M{0x6003003a, u"SaveSelectionToHtml", Access::Method, VarType::Void, kSelection, None,
        [](VerazerOvoz& c, Args a) {
          Selection s(a);
          c.SaveSelectionToHtml(s.FileName, s.StartRow, s.StartCol, s.EndRow, s.EndCol);
          s.writeBack(a);
          return nothing();
        }},
      M{0x6003003b, u"Clear", Access::Method, VarType::Void, {}, None,
        [](VerazerOvoz& c, Args) { c.Clear(); return nothing(); }},
      M{0x6003003c, u"Refresh", Access::Method, VarType::Void, {}, None,
        [](VerazerOvoz& c, Args) { c.Refresh(); return nothing(); }},
      M{0x6003003d, u"LayoutChanged", Access::Method, VarType::Boolean, {kFileName}, None,
        [](VerazerOvoz& c, Args a) { return withFileName(a, &VerazerOvoz::LayoutChanged, c); }},
  };
}

}  // namespace

const MemberTable<VerazerOvoz>& VerazerOvozMembers() {
  static const MemberTable<VerazerOvoz> table = buildTable();
  return table;
}

const std::vector<EventInfo>& VerazerOvozEventTable() {
  static const std::vector<EventInfo> events = {
      {1, u"Click", {}},
      {2, u"EnterCell",
       {{u"Text", VarType::String, true},
        {u"CellBackColor", VarType::Color, true},
        {u"CellForeColor", VarType::Color, true},
        {u"row", VarType::Long, true},
        {u"Column", VarType::Long, true}}},
      {3, u"MouseOver", {{u"row", VarType::Long, true}, {u"col", VarType::Long, true}, {u"Text", VarType::String, true}}},
      {4, u"DblClick", {}},
      {5, u"LeaveCell", {{u"PreviousRow", VarType::Long, true}, {u"PreviousCol", VarType::Long, true}}},
      {6, u"Scroll", {}},
  };
  return events;
}

}  // namespace korvel
