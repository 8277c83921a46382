// The automation interface of the enhanced grid, in interface order.
#include "grid/VerazerOvoz.h"
#include "library/conversions.h"

namespace korvel {

using namespace library;

namespace {

using M = Member<VerazerOvoz>;
using Args = std::span<Variant>;

// The last field is true for RenumberGrid's col, which the method takes as a Long&, and false for
// AutoFit's TypeOfFit, which it takes by value. Both TextMatrix entries share these two index
// parameters, so the get and the let describe the same indexes.
const Param kIndexRow{u"row", VarType::Long, true};
const Param kIndexCol{u"col", VarType::Long, true};
const Param kFileName{u"FileName", VarType::String, true};
// Its order is the order in which Selection reads the arguments, so the two must change together.
// It copies kFileName, which therefore has to stay above it: objects at this level are initialised
// from the top of the file down.
const std::vector<Param> kSelection = {kFileName,
                                       {u"StartRow", VarType::Long, true},
                                       {u"StartCol", VarType::Long, true},
                                       {u"EndRow", VarType::Long, true},
                                       {u"EndCol", VarType::Long, true}};

// The arguments of the selection exports, converted once.
struct Selection {
  // Reads five arguments by position without looking at the span's size, so the caller must have
  // supplied all of them. Rows come before columns: a file name followed by 1, 0, 5, 3 gives
  // StartRow 1, StartCol 0, EndRow 5 and EndCol 3. The conversions run in the order the fields are
  // declared, so moving a field moves its conversion too.
  explicit Selection(Args a)
      : FileName(a[0].toString()),
        StartRow(a[1].toLong()),
        StartCol(a[2].toLong()),
        EndRow(a[3].toLong()),
        EndCol(a[4].toLong()) {}
  // Held as plain, non-const fields because the selection exports take String& and Long&, which
  // cannot bind to a converted temporary. Whatever an export wrote into them would end with the
  // Selection; nothing is copied back to the arguments.
  String FileName;
  Long StartRow, StartCol, EndRow, EndCol;
};

// A get and a let over one typed pair of accessors.
#define KORVEL_LONG_PROPERTY(id, Name)                                                           \
  M{id, u## #Name, Access::PropertyGet, VarType::Long, {}, None,                                      \
    [](VerazerOvoz& c, Args) { return Variant(c.get_##Name()); }},                                     \
      M{id, u## #Name, Access::PropertyLet, VarType::Long, {}, None, [](VerazerOvoz& c, Args a) {      \
          c.put_##Name(a[0].toLong());                                                                  \
          return Variant();                                                                             \
        }}
// The u## #Name part makes a string of the name with the u prefix on it, so BackColor becomes
// u"BackColor". The two entries share one id and differ in Access. Colours pass through fromColor
// and toColor where the Long pair uses the Variant constructor and toLong, and the entries carry
// VarType::Color, so the Long macro is no substitute for a colour property.
#define KORVEL_COLOR_PROPERTY(id, Name)                                                                 \
  M{id, u## #Name, Access::PropertyGet, VarType::Color, {}, None,                                      \
    [](VerazerOvoz& c, Args) { return fromColor(c.get_##Name()); }},                                   \
      M{id, u## #Name, Access::PropertyLet, VarType::Color, {}, None, [](VerazerOvoz& c, Args a) {      \
          c.put_##Name(toColor(a[0]));                                                                  \
          return Variant();                                                                             \
        }}
// Expands to two entries with a comma between them and none at the end, so it fits only inside a
// braced list such as the one in buildTable, and each use there supplies its own comma.
#define KORVEL_BOOL_PROPERTY(id, Name)                                                                  \
  M{id, u## #Name, Access::PropertyGet, VarType::Boolean, {}, None,                                    \
    [](VerazerOvoz& c, Args) { return Variant(c.get_##Name()); }},                                     \
      M{id, u## #Name, Access::PropertyLet, VarType::Boolean, {}, None, [](VerazerOvoz& c, Args a) {    \
          c.put_##Name(a[0].toBoolean());                                                               \
          return Variant();                                                                             \
        }}
// The set comes before the get here, unlike in the other three macros, and the table keeps that
// order. It is a PropertySetRef, not a PropertyLet: toObjectOf turns the argument into a Font
// reference before it reaches the putref_ method.
#define KORVEL_FONT_PROPERTY(id, Name)                                                                  \
  M{id, u## #Name, Access::PropertySetRef, VarType::Font, {}, None,                                    \
    [](VerazerOvoz& c, Args a) {                                                                        \
      c.putref_##Name(toObjectOf<Font>(a[0]));                                                          \
      return Variant();                                                                                 \
    }},                                                                                                 \
      M{id, u## #Name, Access::PropertyGet, VarType::Font, {}, None,                                   \
        [](VerazerOvoz& c, Args) { return Variant(c.get_##Name()); }}

// The empty answer of the methods and setters that have no value to give. Returning it makes such
// a lambda's deduced return type Variant, the same as that of the lambdas that do return a value.
Variant nothing() { return Variant(); }

// Each entry gives the id, name, kind of access, value type, parameters, flags and the call to
// make. For a let, the parameter list names only the indexes and the new value is the last
// argument: setting RowHeight of row 3 to 300 arrives as a[0] = 3 and a[1] = 300, while a plain
// let finds its value in a[0]. Property ids run down from 0x68030024 to 0x68030000, a get and its
// let sharing one; methods after AboutBox run up from 0x60030031 to 0x6003003d.
MemberTable<VerazerOvoz> buildTable() {
  return {
      M{0x60030025, u"AboutBox", Access::Method, VarType::Void, {}, None,
        [](VerazerOvoz& c, Args) { c.AboutBox(); return nothing(); }},
      M{0x60030031, u"AddControl", Access::Method, VarType::Void,
        {{u"Column", VarType::Long, true}, {u"NewControl", VarType::Object, true}}, None,
        [](VerazerOvoz& c, Args a) {
          // Converted in separate statements, the column first. Written inside the call, the two
          // conversions would have no fixed order, since C++ leaves the order of a call's
          // arguments open.
          Long column = a[0].toLong();
          ObjectRef control = a[1].toObject();
          c.AddControl(column, control);
          return nothing();
        }},
      M{0x60030032, u"ClearAllControl", Access::Method, VarType::Void, {}, None,
        [](VerazerOvoz& c, Args) { c.ClearAllControl(); return nothing(); }},
      KORVEL_LONG_PROPERTY(0x68030024, BorderStyle),
      M{0x68030023, u"RecordSet", Access::PropertySetRef, VarType::Recordset, {}, None,
        [](VerazerOvoz& c, Args a) { c.putref_RecordSet(toObjectOf<Recordset>(a[0])); return nothing(); }},
      KORVEL_LONG_PROPERTY(0x68030022, AllowUserResizing),
      KORVEL_BOOL_PROPERTY(0x68030021, EditData),
      KORVEL_LONG_PROPERTY(0x68030020, Highlight),
      M{0x6803001f, u"PositionLeft", Access::PropertyLet, VarType::Long, {}, None,
        [](VerazerOvoz& c, Args a) { c.put_PositionLeft(a[0].toLong()); return nothing(); }},
      M{0x6803001e, u"PositionTop", Access::PropertyLet, VarType::Long, {}, None,
        [](VerazerOvoz& c, Args a) { c.put_PositionTop(a[0].toLong()); return nothing(); }},
      KORVEL_BOOL_PROPERTY(0x6803001d, ShowGridToolTip),
      KORVEL_BOOL_PROPERTY(0x6803001c, SortOnHeader),
      KORVEL_COLOR_PROPERTY(0x6803001b, BackColor),
      KORVEL_COLOR_PROPERTY(0x6803001a, BackColorBkg),
      KORVEL_COLOR_PROPERTY(0x68030019, BackColorFixed),
      KORVEL_COLOR_PROPERTY(0x68030018, BackColorSel),
      KORVEL_LONG_PROPERTY(0x68030017, FixedCols),
      KORVEL_LONG_PROPERTY(0x68030016, FixedRows),
      KORVEL_LONG_PROPERTY(0x68030015, FocusRect),
      KORVEL_FONT_PROPERTY(0x68030014, Font),
      KORVEL_FONT_PROPERTY(0x68030013, FontFixed),
      KORVEL_COLOR_PROPERTY(0x68030012, ForeColor),
      KORVEL_COLOR_PROPERTY(0x68030011, ForeColorFixed),
      KORVEL_COLOR_PROPERTY(0x68030010, ForeColorSel),
      KORVEL_COLOR_PROPERTY(0x6803000f, GridColor),
      KORVEL_COLOR_PROPERTY(0x6803000e, GridColorFixed),
      KORVEL_LONG_PROPERTY(0x6803000d, GridLines),
      KORVEL_LONG_PROPERTY(0x6803000c, GridLinesFixed),
      KORVEL_LONG_PROPERTY(0x6803000b, MousePointer),
      KORVEL_BOOL_PROPERTY(0x6803000a, Redraw),
      // From here the interface lists the let before the get.
      M{0x68030009, u"Rows", Access::PropertyLet, VarType::Long, {}, None,
        [](VerazerOvoz& c, Args a) { c.put_Rows(a[0].toLong()); return nothing(); }},
      M{0x68030009, u"Rows", Access::PropertyGet, VarType::Long, {}, None,
        [](VerazerOvoz& c, Args) { return Variant(c.get_Rows()); }},
      M{0x68030008, u"Cols", Access::PropertyLet, VarType::Long, {}, None,
        [](VerazerOvoz& c, Args a) { c.put_Cols(a[0].toLong()); return nothing(); }},
      M{0x68030008, u"Cols", Access::PropertyGet, VarType::Long, {}, None,
        [](VerazerOvoz& c, Args) { return Variant(c.get_Cols()); }},
      M{0x68030007, u"TextStyle", Access::PropertyLet, VarType::Long, {}, None,
        [](VerazerOvoz& c, Args a) { c.put_TextStyle(a[0].toLong()); return nothing(); }},
      M{0x68030007, u"TextStyle", Access::PropertyGet, VarType::Long, {}, None,
        [](VerazerOvoz& c, Args) { return Variant(c.get_TextStyle()); }},
      M{0x68030006, u"TextStyleFixed", Access::PropertyLet, VarType::Long, {}, None,
        [](VerazerOvoz& c, Args a) { c.put_TextStyleFixed(a[0].toLong()); return nothing(); }},
      M{0x68030006, u"TextStyleFixed", Access::PropertyGet, VarType::Long, {}, None,
        [](VerazerOvoz& c, Args) { return Variant(c.get_TextStyleFixed()); }},
      M{0x68030005, u"TextMatrix", Access::PropertyLet, VarType::String, {kIndexRow, kIndexCol}, NonBrowsable,
        [](VerazerOvoz& c, Args a) { c.put_TextMatrix(a[0].toLong(), a[1].toLong(), a[2].toString()); return nothing(); }},
      M{0x68030005, u"TextMatrix", Access::PropertyGet, VarType::String, {kIndexRow, kIndexCol}, NonBrowsable,
        [](VerazerOvoz& c, Args a) { return Variant(c.get_TextMatrix(a[0].toLong(), a[1].toLong())); }},
      M{0x68030004, u"Text", Access::PropertyLet, VarType::String, {}, NonBrowsable,
        [](VerazerOvoz& c, Args a) { c.put_Text(a[0].toString()); return nothing(); }},
      M{0x68030004, u"Text", Access::PropertyGet, VarType::String, {}, NonBrowsable,
        [](VerazerOvoz& c, Args) { return Variant(c.get_Text()); }},
      M{0x68030003, u"row", Access::PropertyLet, VarType::Long, {}, Hidden,
        [](VerazerOvoz& c, Args a) { c.put_row(a[0].toLong()); return nothing(); }},
      M{0x68030003, u"row", Access::PropertyGet, VarType::Long, {}, Hidden,
        [](VerazerOvoz& c, Args) { return Variant(c.get_row()); }},
      M{0x68030002, u"col", Access::PropertyLet, VarType::Long, {}, None,
        [](VerazerOvoz& c, Args a) { c.put_col(a[0].toLong()); return nothing(); }},
      M{0x68030002, u"col", Access::PropertyGet, VarType::Long, {}, None,
        [](VerazerOvoz& c, Args) { return Variant(c.get_col()); }},
      M{0x68030001, u"RowHeight", Access::PropertyLet, VarType::Long, {{u"Index", VarType::Long, true}}, None,
        [](VerazerOvoz& c, Args a) { c.put_RowHeight(a[0].toLong(), a[1].toLong()); return nothing(); }},
      M{0x68030001, u"RowHeight", Access::PropertyGet, VarType::Long, {{u"Index", VarType::Long, true}}, None,
        [](VerazerOvoz& c, Args a) { return Variant(c.get_RowHeight(a[0].toLong())); }},
      M{0x68030000, u"RowHeightMin", Access::PropertyLet, VarType::Single, {}, None,
        [](VerazerOvoz& c, Args a) { c.put_RowHeightMin(a[0].toSingle()); return nothing(); }},
      M{0x68030000, u"RowHeightMin", Access::PropertyGet, VarType::Single, {}, None,
        [](VerazerOvoz& c, Args) { return Variant(c.get_RowHeightMin()); }},
      M{0x60030033, u"RenumberGrid", Access::Method, VarType::Void, {{u"col", VarType::Long, true}}, None,
        [](VerazerOvoz& c, Args a) {
          // RenumberGrid takes a Long&, so the converted number needs a variable to bind to. That
          // variable is a copy: a change made to it would not reach a[0].
          Long col = a[0].toLong();
          c.RenumberGrid(col);
          return nothing();
        }},
      M{0x60030034, u"AutoFit", Access::Method, VarType::Void, {{u"TypeOfFit", VarType::Enum, false}}, None,
        [](VerazerOvoz& c, Args a) { c.AutoFit(a[0].toLong()); return nothing(); }},
      M{0x60030035, u"SaveColLayout", Access::Method, VarType::Void, {kFileName}, None,
        [](VerazerOvoz& c, Args a) {
          String name = a[0].toString();
          c.SaveColLayout(name);
          return nothing();
        }},
      M{0x60030036, u"RestoreColLayout", Access::Method, VarType::Void, {kFileName}, None,
        [](VerazerOvoz& c, Args a) {
          String name = a[0].toString();
          c.RestoreColLayout(name);
          return nothing();
        }},
      M{0x60030037, u"SaveAllToExcel", Access::Method, VarType::Void, {kFileName}, None,
        [](VerazerOvoz& c, Args a) {
          // SaveAllToExcel takes a String&, hence the named variable in place of a conversion
          // inside the call.
          String name = a[0].toString();
          c.SaveAllToExcel(name);
          return nothing();
        }},
      M{0x60030038, u"SaveSelectionToExcel", Access::Method, VarType::Void, kSelection, None,
        [](VerazerOvoz& c, Args a) {
          // All five arguments are converted before the export is entered, and passed on in the
          // order of kSelection: the file, the start row and column, then the end row and column.
          Selection s(a);
          c.SaveSelectionToExcel(s.FileName, s.StartRow, s.StartCol, s.EndRow, s.EndCol);
          return nothing();
        }},
      M{0x60030039, u"SaveAllToHtml", Access::Method, VarType::Void, {kFileName}, None,
        [](VerazerOvoz& c, Args a) {
          String name = a[0].toString();
          c.SaveAllToHtml(name);
          return nothing();
        }},
      M{0x6003003a, u"SaveSelectionToHtml", Access::Method, VarType::Void, kSelection, None,
        [](VerazerOvoz& c, Args a) {
          // Same argument order as the Excel export, so kSelection and Selection serve both. A
          // parameter added for one of them would change the other's description as well.
          Selection s(a);
          c.SaveSelectionToHtml(s.FileName, s.StartRow, s.StartCol, s.EndRow, s.EndCol);
          return nothing();
        }},
      M{0x6003003b, u"Clear", Access::Method, VarType::Void, {}, None,
        [](VerazerOvoz& c, Args) { c.Clear(); return nothing(); }},
      M{0x6003003c, u"Refresh", Access::Method, VarType::Void, {}, None,
        [](VerazerOvoz& c, Args) { c.Refresh(); return nothing(); }},
      M{0x6003003d, u"LayoutChanged", Access::Method, VarType::Boolean, {kFileName}, None,
        [](VerazerOvoz& c, Args a) {
          // The only method in the table that gives back a value: its answer goes into a Variant
          // to match the declared VarType::Boolean, so it does not end in nothing() like its
          // neighbours.
          String name = a[0].toString();
          return Variant(c.LayoutChanged(name));
        }},
  };
}

#undef KORVEL_LONG_PROPERTY
#undef KORVEL_COLOR_PROPERTY
#undef KORVEL_BOOL_PROPERTY
#undef KORVEL_FONT_PROPERTY

}  // namespace

// The table is built on the first call and the same one is returned from then on; C++ lets only
// one thread build it while others wait. That first call must come after this file's constants are
// initialised, because buildTable copies kFileName, kSelection and the index parameters into the
// entries.
const MemberTable<VerazerOvoz>& VerazerOvozMembers() {
  static const MemberTable<VerazerOvoz> table = buildTable();
  return table;
}

// Built once, like the member table, with numbers of its own from 1 to 6 that have nothing to do
// with the member ids. Parameters go by position, and the positions differ between events:
// EnterCell has the text first and the row and column fourth and fifth, while MouseOver has the
// row and column first and the text third. Code that raises or handles an event has to follow the
// order given here.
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
