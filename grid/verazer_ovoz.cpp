/*
 * Builds the control's grid, edit box, measuring label and popup menu through the container's
 * site, then keeps the grid filling the control. The design helpers fill in names, places and
 * flags, and the constructor hands them to the site. Initialize and Resize both end in
 * ArrangeGrid, which also puts the stored border style back on the grid. The Long and Boolean
 * setters keep their value in a field first; some then pass it to the grid or report the change to
 * the site.
 */
#include "grid/VerazerOvoz.h"

#include "platform/text.h"

namespace korvel {

namespace {

ChildDesign gridDesign() {
  ChildDesign d;
  d.name = u"MSHFlexGrid1";
  d.left = 870;
  d.top = 240;
  d.width = 3975;
  d.height = 1695;
  return d;
}

ChildDesign editorDesign() {
  ChildDesign d;
  d.name = u"Text1";
  d.left = 1770;
  d.top = 2820;
  d.width = 1725;
  d.height = 135;
  d.borderStyle = 0;
  d.multiLine = true;
  return d;
}

// Starts hidden: autoSize makes its width follow the caption, which is how measure() in the column
// tools gets a text's width.
ChildDesign labelDesign() {
  ChildDesign d;
  d.name = u"Label1";
  d.left = 3330;
  d.top = 3360;
  d.width = 705;
  d.height = 195;
  d.visible = false;
  d.autoSize = true;
  return d;
}

Menu& popupDesign(ControlSite& site) {
  Menu& copy = site.AddMenu(u"copy", u"Copy");
  copy.addItem(u"select", u"Select &All");
  copy.addItem(u"sep", u"-");
  copy.addItem(u"salin", u"Copy");
  return copy;
}

}  // namespace

VerazerOvoz::VerazerOvoz(ControlSite& site)
    : UserControl(site),
      MSHFlexGrid1(site.AddFlexGrid(gridDesign())),
      Text1(site.AddTextBox(editorDesign())),
      Label1(site.AddLabel(labelDesign())),
      copy(popupDesign(site)) {}

VerazerOvoz::~VerazerOvoz() = default;

void VerazerOvoz::Initialize() { ArrangeGrid(); }

void VerazerOvoz::Resize() { ArrangeGrid(); }

void VerazerOvoz::ArrangeGrid() {
  MSHFlexGrid1.put_Top(0);
  MSHFlexGrid1.put_Left(0);
  MSHFlexGrid1.put_Width(site().get_Width());
  MSHFlexGrid1.put_Height(site().get_Height());
  MSHFlexGrid1.put_BorderStyle(BorderStyle);
}

void VerazerOvoz::put_BorderStyle(Long v) {
  // Stored first: a value the grid refuses stays in the field.
  BorderStyle = v;
  MSHFlexGrid1.put_BorderStyle(BorderStyle);
  if (BorderStyle == 1) BorderOffset = -10;
  site().PropertyChanged(u"BorderStyle");
}

void VerazerOvoz::put_AllowUserResizing(Long v) {
  AllowUserResizing = v;
  MSHFlexGrid1.put_AllowUserResizing(AllowUserResizing);
}

void VerazerOvoz::put_Highlight(Long v) {
  Highlight = v;
  site().PropertyChanged(u"Highlight");
}

void VerazerOvoz::put_ShowGridToolTip(Boolean v) {
  ShowGridToolTip = v;
  if (!v) MSHFlexGrid1.put_ToolTipText(u"");
}

void VerazerOvoz::put_SortOnHeader(Boolean v) {
  SortOnHeader = v;
  site().PropertyChanged(u"SortOnHeader");
}

// Attached only for the length of this call: the second assignment drops the data source again, so
// the grid is not left bound to the recordset.
void VerazerOvoz::putref_RecordSet(RecordsetRef recordset) {
  MSHFlexGrid1.putref_DataSource(std::move(recordset));
  MSHFlexGrid1.putref_DataSource(nullptr);
}

void VerazerOvoz::Clear() { MSHFlexGrid1.Clear(); }

void VerazerOvoz::Refresh() { MSHFlexGrid1.Refresh(); }

void VerazerOvoz::AboutBox() {
  site().MsgBox(
      u"Have a new idea for this grid? Send it to its author by e-mail, or change the control "
      u"yourself. Thank you for using VerazerOvoz.");
}

}  // namespace korvel
