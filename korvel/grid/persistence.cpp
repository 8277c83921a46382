// Saved design-time settings: 29 keys written in one order and read in another
// (Rows right after FixedCols, so FixedRows is set against the loaded count).
#include "korvel/grid/VerazerOvoz.h"
#include "korvel/library/conversions.h"

namespace korvel {

namespace {

// A grid member saved and loaded as a 32-bit integer.
struct LongMember {
  // The same key serves the save and the load; a different spelling on one side would make the
  // load fall back to its default.
  const char16_t* key;
  Long (FlexGrid::*get)() const;
  // The value arrives through the grid's own setter, so what it accepts can depend on settings
  // loaded earlier.
  void (FlexGrid::*put)(Long);
};

// Colours have their own table type because they pass through the library's colour conversions on
// the way in and out, where whole numbers go straight through toLong.
struct ColorMember {
  const char16_t* key;
  OLE_COLOR (FlexGrid::*get)() const;
  void (FlexGrid::*put)(OLE_COLOR);
};

// Used for saved values and for load defaults alike, so toColor gets the same kind of Variant
// whether or not the key is present.
Variant colorValue(OLE_COLOR c) { return library::fromColor(c); }

}  // namespace

// The first six values come from the control's own fields and the rest from the grid. A
// BorderStyle changed directly on the grid is therefore not what gets saved.
void VerazerOvoz::WriteProperties(PropertyBag& bag) {
  FlexGrid& g = MSHFlexGrid1;
  bag.WriteProperty(u"BorderStyle", BorderStyle);
  bag.WriteProperty(u"AllowUserResizing", AllowUserResizing);
  bag.WriteProperty(u"EditData", EditData);
  bag.WriteProperty(u"Highlight", Highlight);
  // The key differs from the field name. ReadProperties must use the same short key, or the saved
  // setting is lost.
  bag.WriteProperty(u"ShowTip", ShowGridToolTip);
  bag.WriteProperty(u"SortOnHeader", SortOnHeader);
  bag.WriteProperty(u"BackColor", colorValue(g.get_BackColor()));
  bag.WriteProperty(u"BackColorBkg", colorValue(g.get_BackColorBkg()));
  bag.WriteProperty(u"BackColorFixed", colorValue(g.get_BackColorFixed()));
  bag.WriteProperty(u"BackColorSel", colorValue(g.get_BackColorSel()));
  bag.WriteProperty(u"FixedCols", g.get_FixedCols());
  bag.WriteProperty(u"FixedRows", g.get_FixedRows());
  bag.WriteProperty(u"FocusRect", g.get_FocusRect());
  bag.WriteProperty(u"Font", g.get_Font());
  bag.WriteProperty(u"FontFixed", g.get_FontFixed());
  bag.WriteProperty(u"ForeColor", colorValue(g.get_ForeColor()));
  bag.WriteProperty(u"ForeColorFixed", colorValue(g.get_ForeColorFixed()));
  bag.WriteProperty(u"ForeColorSel", colorValue(g.get_ForeColorSel()));
  bag.WriteProperty(u"GridColor", colorValue(g.get_GridColor()));
  bag.WriteProperty(u"GridColorFixed", colorValue(g.get_GridColorFixed()));
  bag.WriteProperty(u"GridLines", g.get_GridLines());
  bag.WriteProperty(u"GridLinesFixed", g.get_GridLinesFixed());
  bag.WriteProperty(u"MousePointer", g.get_MousePointer());
  bag.WriteProperty(u"Redraw", g.get_Redraw());
  bag.WriteProperty(u"Rows", g.get_Rows());
  bag.WriteProperty(u"TextStyle", g.get_TextStyle());
  bag.WriteProperty(u"TextStyleFixed", g.get_TextStyleFixed());
  bag.WriteProperty(u"Cols", g.get_Cols());
  bag.WriteProperty(u"RowHeightMin", g.get_RowHeightMin());
}

// Nearly every default is the value now in the field or grid, so a missing key sets that value
// again through its setter. An error raised by a conversion or setter leaves at once: settings
// already applied stay, later keys are not read.
void VerazerOvoz::ReadProperties(PropertyBag& bag) {
  FlexGrid& g = MSHFlexGrid1;
  // The default here is a fixed 0, not the current field, so a bag without the key removes a
  // border. Going through the setter also sets BorderOffset when the loaded value is 1.
  put_BorderStyle(bag.ReadProperty(u"BorderStyle", Long(0)).toLong());
  put_AllowUserResizing(bag.ReadProperty(u"AllowUserResizing", AllowUserResizing).toLong());
  put_EditData(bag.ReadProperty(u"EditData", EditData).toBoolean());
  put_Highlight(bag.ReadProperty(u"Highlight", Highlight).toLong());
  // When this comes out False the setter also empties the grid's tooltip text.
  put_ShowGridToolTip(bag.ReadProperty(u"ShowTip", ShowGridToolTip).toBoolean());
  // Assigned directly, so loading raises no change notice for it. A missing key gives False
  // whatever the field held before.
  SortOnHeader = bag.ReadProperty(u"SortOnHeader", False).toBoolean();

  // Reads the grid's current colour as the default, converts the result back and hands it to the
  // setter.
  auto color = [&](const ColorMember& m) {
    (g.*m.put)(library::toColor(bag.ReadProperty(m.key, colorValue((g.*m.get)()))));
  };
  // The getter runs before the setter within one call, so each default reflects the settings
  // loaded before it.
  auto whole = [&](const LongMember& m) { (g.*m.put)(bag.ReadProperty(m.key, (g.*m.get)()).toLong()); };
  // With the key missing, the default handed back is the grid's own font object, which is then set
  // again unchanged.
  auto font = [&](const char16_t* key, FontRef (FlexGrid::*get)() const, void (FlexGrid::*put)(FontRef)) {
    FontRef loaded = library::toObjectOf<Font>(bag.ReadProperty(key, (g.*get)()));
    (g.*put)(std::move(loaded));
  };

  color({u"BackColor", &FlexGrid::get_BackColor, &FlexGrid::put_BackColor});
  color({u"BackColorBkg", &FlexGrid::get_BackColorBkg, &FlexGrid::put_BackColorBkg});
  color({u"BackColorFixed", &FlexGrid::get_BackColorFixed, &FlexGrid::put_BackColorFixed});
  color({u"BackColorSel", &FlexGrid::get_BackColorSel, &FlexGrid::put_BackColorSel});
  // Cols is loaded much later, so this value must fit the column count the grid has before the
  // load.
  whole({u"FixedCols", &FlexGrid::get_FixedCols, &FlexGrid::put_FixedCols});
  // For a saved 30 rows with 5 fixed, the grid gets 30 first, and the 5 is not set against the 2
  // rows a new grid starts with.
  whole({u"Rows", &FlexGrid::get_Rows, &FlexGrid::put_Rows});
  whole({u"FixedRows", &FlexGrid::get_FixedRows, &FlexGrid::put_FixedRows});
  whole({u"FocusRect", &FlexGrid::get_FocusRect, &FlexGrid::put_FocusRect});
  font(u"Font", &FlexGrid::get_Font, &FlexGrid::putref_Font);
  font(u"FontFixed", &FlexGrid::get_FontFixed, &FlexGrid::putref_FontFixed);
  color({u"ForeColor", &FlexGrid::get_ForeColor, &FlexGrid::put_ForeColor});
  color({u"ForeColorFixed", &FlexGrid::get_ForeColorFixed, &FlexGrid::put_ForeColorFixed});
  color({u"ForeColorSel", &FlexGrid::get_ForeColorSel, &FlexGrid::put_ForeColorSel});
  color({u"GridColor", &FlexGrid::get_GridColor, &FlexGrid::put_GridColor});
  color({u"GridColorFixed", &FlexGrid::get_GridColorFixed, &FlexGrid::put_GridColorFixed});
  whole({u"GridLines", &FlexGrid::get_GridLines, &FlexGrid::put_GridLines});
  whole({u"GridLinesFixed", &FlexGrid::get_GridLinesFixed, &FlexGrid::put_GridLinesFixed});
  whole({u"MousePointer", &FlexGrid::get_MousePointer, &FlexGrid::put_MousePointer});
  // Redraw is a Boolean, so it cannot go through the LongMember helper and is written out by hand.
  g.put_Redraw(bag.ReadProperty(u"Redraw", g.get_Redraw()).toBoolean());
  whole({u"TextStyle", &FlexGrid::get_TextStyle, &FlexGrid::put_TextStyle});
  whole({u"TextStyleFixed", &FlexGrid::get_TextStyleFixed, &FlexGrid::put_TextStyleFixed});
  whole({u"Cols", &FlexGrid::get_Cols, &FlexGrid::put_Cols});
  whole({u"RowHeightMin", &FlexGrid::get_RowHeightMin, &FlexGrid::put_RowHeightMin});
}

}  // namespace korvel
