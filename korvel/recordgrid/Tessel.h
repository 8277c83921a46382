// Tessel: the record grid control. A flex grid covers the control and is
// filled from a database query; text and combo editors, a progress panel and
// the check-box pictures lie around it.
#pragma once

#include <memory>
#include <vector>

#include "korvel/library/member_table.h"
#include "korvel/platform/data/database.h"
#include "korvel/platform/services/container.h"
#include "korvel/recordgrid/tessel_events.h"

namespace korvel {

// Cell types of the grid's columns (TesselColType).
namespace TesselColType {
// A column edited as text, shown as check boxes, or edited through a list.
inline constexpr Long eTextbox = 0;
inline constexpr Long eCheckbox = 1;
inline constexpr Long eCombobox = 2;
}  // namespace TesselColType

// Tessel: the record grid control. One flex grid, filled from an SQL query on
// the host's database, with text, check-box and combo-box columns.
class Tessel : public UserControl {
 public:
  // The extent a new control takes, in twips.
  static constexpr Single DefaultWidth = 4800;
  static constexpr Single DefaultHeight = 3600;

  // A record grid on that site, its children made from its design.
  explicit Tessel(ControlSite& site);
  ~Tessel() override;

  // The host's event sink (not owned); null raises nothing.
  void setEvents(TesselEvents* sink) { events_ = sink; }

  // Container lifecycle: both lay the children out.
  void Initialize() override;
  void Resize() override;

  // Methods.
  void Clear();
  void RemoveItem(Long Index);
  void ColType(Long ColNumber, Long eType);
  void ComboBoxAddItem(Long col, String Item);
  void ComboBoxClear(Long col);
  void ComboBoxRemoveItem(Long col, Integer Index);
  void SortOnHeaderClick(Boolean SortOn, Long newvalue);
  // Fills the grid with the query's records; refused while a load is running.
  void Show_Record(StringView SQLCommand);
  // The same query shown in virtual mode (FlexGrid::putref_RecordBlocks): the
  // records counted first (TotalRecord), the header and record numbers as
  // Show_Record writes them, the records read a window at a time, read-only,
  // sorted by the database. The widths and alignments stay as they are:
  // fitting and RecordAlignment would need every record. Show_Record ends it.
  void ShowVirtual(StringView SQLCommand);
  void AboutBox();

  // Properties forwarded to the grid (and, where the contract says, noted
  // with the container).
  String get_TextMatrix(Long row, Long col) const;
  void put_TextMatrix(Long row, Long col, StringView v);
  Long get_Cols() const;
  void put_Cols(Long v);  // also recreates the column types and the combo editors
  Long get_col() const;
  void put_col(Long v);
  Long get_Rows() const;
  void put_Rows(Long v);  // then prepares the check-box cells
  Long get_row() const;
  void put_row(Long v);
  void put_COLWIDTH(Long col, Long v);
  Long get_Rowsel() const;
  void put_Rowsel(Long v);
  Long get_Colsel() const;
  void put_Colsel(Long v);
  Boolean get_Redraw() const;
  void put_Redraw(Boolean v);
  OLE_COLOR get_BackColor() const;
  void put_BackColor(OLE_COLOR v);
  OLE_COLOR get_BackColorBkg() const;
  void put_BackColorBkg(OLE_COLOR v);
  OLE_COLOR get_BackColorFixed() const;
  void put_BackColorFixed(OLE_COLOR v);
  OLE_COLOR get_BackColorSel() const;
  void put_BackColorSel(OLE_COLOR v);
  OLE_COLOR get_ForeColor() const;
  void put_ForeColor(OLE_COLOR v);
  OLE_COLOR get_ForeColorFixed() const;
  void put_ForeColorFixed(OLE_COLOR v);
  OLE_COLOR get_ForeColorSel() const;
  void put_ForeColorSel(OLE_COLOR v);
  OLE_COLOR get_GridColor() const;
  void put_GridColor(OLE_COLOR v);
  OLE_COLOR get_GridColorFixed() const;
  void put_GridColorFixed(OLE_COLOR v);
  FontRef get_Font() const;
  void putref_Font(FontRef v);
  Long get_GridLines() const;
  void put_GridLines(Long v);
  Integer get_MouseCol() const;  // outside 16 bits raises 6
  Integer get_MouseRow() const;
  Long get_ScrollBars() const;
  void put_ScrollBars(Long v);
  String get_Text() const;
  void put_Text(StringView v);
  Boolean get_WordWrap() const;
  void put_WordWrap(Boolean v);
  Long get_FixedCols() const;
  void put_FixedCols(Long v);
  Long get_FixedRows() const;
  void put_FixedRows(Long v);
  String get_Tag() const;
  void put_Tag(String v);
  Boolean get_GridEnabled() const;
  void put_GridEnabled(Boolean v);  // also ends an open edit, unwritten

  // The control's own pointer, kept by the container.
  Long get_MousePointer() const;
  void put_MousePointer(Long v);  // outside 16 bits raises 6
  PictureRef get_MouseIcon() const;
  void putref_MouseIcon(PictureRef v);

  // Settings that live in a child.
  Boolean get_ViewProgress() const;
  void put_ViewProgress(Boolean v);
  Long get_EditTextLenght() const;
  void put_EditTextLenght(Long v);

  // Stored properties of loading and editing.
  DatabaseRef get_DataName() const { return DataName; }
  void put_DataName(DatabaseRef v) { DataName = std::move(v); }
  Long get_TotalRecord() const { return TotalRecord; }
  Long get_RecordAlignment() const { return RecordAlignment; }
  void put_RecordAlignment(Long v);
  Boolean get_AutoFixCol() const { return AutoFixCol; }
  void put_AutoFixCol(Boolean v);
  Long get_AddWidth() const { return AddWidth; }
  void put_AddWidth(Long v);
  Boolean get_EditEnable() const { return EditEnable; }
  void put_EditEnable(Boolean v) { EditEnable = v; }

  // Hidden lines: a line of size 0.
  Boolean get_HideCol(Long col) const;
  void put_HideCol(Long col, Boolean v);
  Boolean get_HideRow(Long row) const;
  void put_HideRow(Long row, Boolean v);

  // Sorts the grid's selection now, dropping an open edit.
  void put_Sort(Long v);

  // The combo editors' lists.
  Long get_ComboBoxListCount(Long col) const;
  Long get_ComboBoxListIndex(Long col) const;
  void put_ComboBoxListIndex(Long col, Long v);
  Long get_ComboBoxItemData(Long col, Integer Index) const;
  void put_ComboBoxItemData(Long col, Integer Index, Long v);

  // The children, for backends, drivers and tests.
  FlexGrid& grid() const { return MSFlexGrid1; }
  TextBox& editor() const { return Text1; }
  ControlArray<ComboBox>& comboEditors() const { return Combo1; }
  PictureBox& progressPanel() const { return Picture1; }
  Frame& progressFrame() const { return Frame1; }
  Label& waitLabel() const { return Label1; }
  Label& percentLabel() const { return Label2; }
  Label& measuringLabel() const { return DummyLabel; }
  Image& noneImage() const { return imgNone; }
  Image& uncheckedImage() const { return imgUnchecked; }
  Image& checkedImage() const { return imgChecked; }

  // Read-only views of the state the features share.
  Long currentRecord() const { return CurrentRecord; }
  Boolean loadingRecords() const { return LoadingRecords; }
  const std::vector<Long>& colTypes() const { return ColTypes; }
  Boolean colTypesReady() const { return ColTypesReady; }
  Long editCol() const { return EditCol; }
  Boolean headerSortOn() const { return HeaderSortOn; }
  Long headerSortValue() const { return HeaderSortValue; }

 private:
  class GridHandlers;

  void ArrangeGrid();
  void PrepareHeader(Long n);
  void InitCheckBoxCells();

  // Handlers of the children's notifications.
  void gridClick();
  void gridDblClick();
  void gridRowColChange();
  void gridEnterCell();
  void gridLeaveCell();
  void gridScroll();
  void editorKeyDown(Integer keyCode);
  void comboClick();
  void comboChange();
  void comboKeyDown(Integer index, Integer keyCode);
  void wireCombo(ComboBox& element);

  // Editors.
  void openTextEditor(const String& text);
  void openComboEditor(ComboBox& editor, const String& text);
  void moveEditorToCol(Long step);
  // Empties and hides the text editor and the current combo editor.
  void resetEditors();
  // The current combo editor, Combo1(EditCol); null when that element does
  // not exist (a column the host never made a combo editor for).
  ComboBox* currentComboEditor() const;
  // Combo1(col) for a host's combo member: 6 outside 16 bits, 340 when missing.
  ComboBox& comboFor(Long col) const;

  // Cell types and check boxes.
  // The type of column c; a column outside ColTypes counts as a text column.
  Long typeOfCol(Long c) const;
  // ColTypes(c) itself; 9 before Cols was set or outside the table.
  Long& colTypeEntry(Long c);
  void toggleCurrentCell();
  // Puts back the picture a check-box cell's marker names ("C", "U").
  void showCheckBoxOfCurrentCell();
  // The header click's sort, when SortOnHeaderClick armed it.
  void sortOnHeaderClick();

  // Narrows to 16 bits as the runtime does (6 when it does not fit).
  static Integer narrow(Long v);

  TesselEvents* events_ = nullptr;
  std::unique_ptr<GridHandlers> gridHandlers_;

  // Children, created back to front so that each stacks above the ones
  // before it: the images and the measuring label behind the grid, then the
  // grid, the progress panel, the text editor and the combo editors in front.
  Image& imgNone;
  Image& imgUnchecked;
  Image& imgChecked;
  Label& DummyLabel;
  FlexGrid& MSFlexGrid1;
  PictureBox& Picture1;
  Frame& Frame1;
  Label& Label2;
  Label& Label1;
  TextBox& Text1;
  ControlArray<ComboBox>& Combo1;

  // Per-instance state; all zero, False, empty or nothing at creation.
  DatabaseRef DataName;
  Long TotalRecord = 0;
  Long CurrentRecord = 0;
  Boolean AutoFixCol = False;
  Long AddWidth = 0;
  Long RecordAlignment = 0;
  Boolean EditEnable = False;
  Boolean LoadingRecords = False;
  std::vector<Long> ColTypes;
  Boolean ColTypesReady = False;
  Long EditCol = 0;
  Boolean HeaderSortOn = False;
  Long HeaderSortValue = 0;  // SortNone
};

// The class's automation interface and events, in interface order.
const library::MemberTable<Tessel>& TesselMembers();
const std::vector<library::EventInfo>& TesselEventTable();

}  // namespace korvel
