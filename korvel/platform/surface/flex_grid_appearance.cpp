// FlexGrid's appearance settings: kept as given, each enumeration checked
// against its range, and told to views when one changes.
#include "korvel/platform/base/error.h"
#include "korvel/platform/surface/flex_grid.h"
#include "korvel/platform/surface/flex_grid_state.h"

namespace korvel {

namespace {

// Both ends of the range are allowed. The check comes before the store, so a refused value leaves
// the field as it was and the setter that called never gets to its changed(): BorderStyle takes 0
// and 1, while 2 raises.
void setInRange(Long& field, Long v, Long lo, Long hi) {
  if (v < lo || v > hi) raise(ErrorNumber::InvalidPropertyValue);
  field = v;
}

// A null font is refused before the field is touched, so neither font can be cleared through its
// setter. The reference comes by value and is moved into the field.
void setFont(FontRef& field, FontRef v) {
  if (!v) raise(ErrorNumber::ObjectNotSet);
  field = std::move(v);
}

}  // namespace

// Colors have no range check: the value is kept as given. The field is written before changed() is
// called, and the whole grid is named even when the new color equals the old one.
#define KORVEL_GRID_COLOR(Name, field)                                  \
  OLE_COLOR FlexGrid::get_##Name() const { return impl_->field; }       \
  void FlexGrid::put_##Name(OLE_COLOR v) {                              \
    impl_->field = v;                                                   \
    impl_->changed({GridChange::Kind::Appearance, impl_->wholeGrid()});                                                   \
  }

KORVEL_GRID_COLOR(BackColor, backColor)
KORVEL_GRID_COLOR(BackColorBkg, backColorBkg)
KORVEL_GRID_COLOR(BackColorFixed, backColorFixed)
KORVEL_GRID_COLOR(BackColorSel, backColorSel)
KORVEL_GRID_COLOR(ForeColor, foreColor)
KORVEL_GRID_COLOR(ForeColorFixed, foreColorFixed)
KORVEL_GRID_COLOR(ForeColorSel, foreColorSel)
KORVEL_GRID_COLOR(GridColor, gridColor)
KORVEL_GRID_COLOR(GridColorFixed, gridColorFixed)
#undef KORVEL_GRID_COLOR

#define KORVEL_GRID_SETTING(Name, field, lo, hi)                        \
  Long FlexGrid::get_##Name() const { return impl_->field; }            \
  void FlexGrid::put_##Name(Long v) {                                   \
    setInRange(impl_->field, v, lo, hi);                                \
    impl_->changed({GridChange::Kind::Appearance, impl_->wholeGrid()});                                                   \
  }

KORVEL_GRID_SETTING(GridLines, gridLines, 0, 3)
KORVEL_GRID_SETTING(GridLinesFixed, gridLinesFixed, 0, 3)
KORVEL_GRID_SETTING(FocusRect, focusRect, 0, 2)
KORVEL_GRID_SETTING(HighLight, highLight, 0, 2)
KORVEL_GRID_SETTING(TextStyle, textStyle, 0, 4)
KORVEL_GRID_SETTING(TextStyleFixed, textStyleFixed, 0, 4)
KORVEL_GRID_SETTING(AllowUserResizing, allowUserResizing, 0, 3)
KORVEL_GRID_SETTING(BorderStyle, borderStyle, 0, 1)
KORVEL_GRID_SETTING(ScrollBars, scrollBars, 0, 3)
#undef KORVEL_GRID_SETTING

Long FlexGrid::get_MousePointer() const { return impl_->mousePointer; }

// The allowed values are 0 to 15 and the lone 99, a gap that setInRange cannot express: 16 to 98
// raise, as does anything negative or above 99.
void FlexGrid::put_MousePointer(Long v) {
  // 99 is the custom pointer (the MouseIcon picture).
  if (v != 99 && (v < 0 || v > 15)) raise(ErrorNumber::InvalidPropertyValue);
  impl_->mousePointer = v;
}

Boolean FlexGrid::get_WordWrap() const { return impl_->wordWrap; }

void FlexGrid::put_WordWrap(Boolean v) {
  impl_->wordWrap = v;
  impl_->changed({GridChange::Kind::Appearance, impl_->wholeGrid()});
}

Boolean FlexGrid::get_Redraw() const { return impl_->redraw; }

// The change is told for False as well as for True, after the field is set.
void FlexGrid::put_Redraw(Boolean v) {
  impl_->redraw = v;
  impl_->changed({GridChange::Kind::Appearance, impl_->wholeGrid()});
}

const String& FlexGrid::get_ToolTipText() const { return impl_->toolTipText; }
void FlexGrid::put_ToolTipText(StringView v) try {
  // The copy is complete before it is assigned, so running out of memory while making it leaves
  // the old text in place.
  impl_->toolTipText = String(v);
} catch (...) {
  rethrowAllocationFailureAsError();
}

FontRef FlexGrid::get_Font() const { return impl_->font; }

// setFont raises on null, so changed() is reached only with a new font in place.
void FlexGrid::putref_Font(FontRef v) {
  setFont(impl_->font, std::move(v));
  impl_->changed({GridChange::Kind::Appearance, impl_->wholeGrid()});
}

FontRef FlexGrid::get_FontFixed() const { return impl_->fontFixed; }

void FlexGrid::putref_FontFixed(FontRef v) {
  setFont(impl_->fontFixed, std::move(v));
  impl_->changed({GridChange::Kind::Appearance, impl_->wholeGrid()});
}

}  // namespace korvel
