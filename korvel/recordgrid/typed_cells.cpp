// Typed columns: the per-column cell types, check-box cells kept as markers
// and pictures, the combo editors and their lists, and the grid's Click.
#include <algorithm>

#include "korvel/platform/base/checked_math.h"
#include "korvel/recordgrid/Tessel.h"

namespace korvel {

namespace {

constexpr Integer CentredPicture = 4;
constexpr OLE_COLOR White = 0xFFFFFF;
const StringView CheckedMarker = u"C";
const StringView UncheckedMarker = u"U";

}  // namespace

// Only the missing combo editors are created, so setting Cols again never
// fails on an element that exists; editors of columns the grid no longer has
// stay, hidden. A count whose editors could not be numbered in 16 bits is
// refused before anything changes.
void Tessel::put_Cols(Long v) {
  Integer lastEditor = narrow(subtractChecked(v, 1));
  MSFlexGrid1.put_Cols(v);
  ColTypes.assign(std::size_t(v), TesselColType::eTextbox);
  ColTypesReady = True;
  for (Long k = 1; k <= lastEditor; ++k)
    if (!Combo1.exists(Integer(k))) Combo1.Load(Integer(k));
  for (Long k = std::max(v, Long(1)); k <= Combo1.UBound(); ++k)
    if (Combo1.exists(Integer(k))) Combo1(Integer(k)).put_Visible(False);
  site().PropertyChanged(u"Cols");
}

void Tessel::put_Rows(Long v) {
  MSFlexGrid1.put_Rows(v);
  site().PropertyChanged(u"Rows");
  InitCheckBoxCells();
}

void Tessel::ColType(Long ColNumber, Long eType) {
  colTypeEntry(ColNumber) = eType;
  if (eType == TesselColType::eCheckbox) InitCheckBoxCells();
}

Long& Tessel::colTypeEntry(Long c) {
  if (c < 0 || std::size_t(c) >= ColTypes.size())
    raise(ErrorNumber::SubscriptOutOfRange,
          "Subscript out of range: column " + std::to_string(c) + " has no cell type; set Cols to cover it first");
  return ColTypes[std::size_t(c)];
}

Long Tessel::typeOfCol(Long c) const {
  if (c < 0 || std::size_t(c) >= ColTypes.size()) return TesselColType::eTextbox;
  return ColTypes[std::size_t(c)];
}

void Tessel::InitCheckBoxCells() {
  if (!ColTypesReady) return;
  FlexGrid& grid = MSFlexGrid1;
  Long row = grid.get_Row();
  Long col = grid.get_Col();
  Long lastRow = grid.get_Rows() - 1;
  for (Long r = 1; r <= lastRow; ++r)
    for (Long c = 0; c < grid.get_Cols(); ++c) {
      if (typeOfCol(c) != TesselColType::eCheckbox || !grid.get_TextMatrix(r, c).empty()) continue;
      grid.put_Row(r);
      grid.put_Col(c);
      grid.put_CellPictureAlignment(CentredPicture);
      grid.putref_CellPicture(imgUnchecked.get_Picture());
      grid.put_Text(UncheckedMarker);
      grid.put_CellForeColor(White);
    }
  grid.put_Row(row);
  grid.put_Col(col);
}

void Tessel::gridClick() {
  FlexGrid& grid = MSFlexGrid1;
  EditCol = grid.get_ColSel();
  Long c = grid.get_ColSel();
  String text = grid.get_TextMatrix(grid.get_RowSel(), grid.get_ColSel());
  sortOnHeaderClick();
  if (EditEnable.isExactlyTrue() && !LoadingRecords) {
    bool onDataCell = grid.get_MouseRow() > 0 && grid.get_MouseCol() > 0;
    switch (typeOfCol(c)) {
      case TesselColType::eTextbox:
        if (onDataCell) openTextEditor(text);
        break;
      case TesselColType::eCheckbox:
        if (onDataCell) return toggleCurrentCell();
        break;
      case TesselColType::eCombobox:
        if (onDataCell) openComboEditor(comboFor(c), text);
        break;
      default:
        return;
    }
  }
  if (events_) events_->Click();
}

void Tessel::toggleCurrentCell() {
  FlexGrid& grid = MSFlexGrid1;
  grid.put_CellPictureAlignment(CentredPicture);
  bool wasChecked = grid.get_Text() == CheckedMarker;
  PictureRef picture = wasChecked ? imgUnchecked.get_Picture() : imgChecked.get_Picture();
  grid.putref_CellPicture(std::move(picture));
  grid.put_Text(wasChecked ? UncheckedMarker : CheckedMarker);
  Long col = grid.get_Col();
  Integer value = wasChecked ? 0 : 1;
  if (events_) events_->CellCheckBoxClick(col, value);
}

void Tessel::showCheckBoxOfCurrentCell() {
  FlexGrid& grid = MSFlexGrid1;
  String marker = grid.get_Text();
  if (marker == UncheckedMarker) grid.putref_CellPicture(imgUnchecked.get_Picture());
  else if (marker == CheckedMarker) grid.putref_CellPicture(imgChecked.get_Picture());
}

void Tessel::openComboEditor(ComboBox& editor, const String& text) {
  const FlexGrid& grid = MSFlexGrid1;
  editor.put_BackColor(grid.get_BackColor());
  editor.put_ForeColor(grid.get_ForeColor());
  editor.putref_Font(grid.get_Font());
  editor.put_Width(Single(grid.get_CellWidth()));
  editor.put_Left(grid.get_Left() + Single(grid.get_CellLeft()));
  editor.put_Top(grid.get_Top() + Single(grid.get_CellTop()));
  editor.put_Text(text);
  editor.put_Visible(True);
  editor.ZOrder(0);
  editor.SetFocus();
  editor.put_SelStart(0);
  editor.put_SelLength(Long(editor.get_Text().size()));
}

// Whichever element reported the pick, the current editor is the one written.
void Tessel::comboClick() {
  FlexGrid& grid = MSFlexGrid1;
  ComboBox* editor = currentComboEditor();
  if (editor && editor->get_Visible().isExactlyTrue()) {
    grid.put_Text(editor->get_Text());
    editor->put_Text(u"");
    editor->put_Visible(False);
  }
  Long col = grid.get_Col();
  String value = grid.get_Text();
  if (events_) events_->CellComboBoxClick(col, value);
}

void Tessel::comboChange() {
  Long col = MSFlexGrid1.get_Col();
  if (events_) events_->CellComboBoxChange(col);
}

void Tessel::comboKeyDown(Integer index, Integer keyCode) {
  if (keyCode == KeyCode::Escape) Combo1(index).put_Visible(False);
}

void Tessel::ComboBoxAddItem(Long col, String Item) { comboFor(col).AddItem(std::move(Item)); }

void Tessel::ComboBoxClear(Long col) { comboFor(col).Clear(); }

void Tessel::ComboBoxRemoveItem(Long col, Integer Index) { comboFor(col).RemoveItem(Index); }

Long Tessel::get_ComboBoxListCount(Long col) const { return comboFor(col).get_ListCount(); }

Long Tessel::get_ComboBoxListIndex(Long col) const { return comboFor(col).get_ListIndex(); }

void Tessel::put_ComboBoxListIndex(Long col, Long v) {
  ComboBox& combo = comboFor(col);
  combo.put_ListIndex(narrow(v));
}

Long Tessel::get_ComboBoxItemData(Long col, Integer Index) const { return comboFor(col).get_ItemData(Index); }

void Tessel::put_ComboBoxItemData(Long col, Integer Index, Long v) { comboFor(col).put_ItemData(Index, v); }

}  // namespace korvel
