/*
 * Assembles the control from a grid, a text box, a label and a popup menu, which the site creates,
 * and connects their events to the control's handlers. The grid fills the whole control, and the
 * border is applied again at each arrangement. Property setters store a value in the control's
 * field and pass it on to the grid, so the field holds what was last asked for. The connections
 * made in the constructor are undone in the destructor.
 */
#include "korvel/grid/VerazerOvoz.h"

#include "korvel/platform/base/text.h"

namespace korvel {

namespace {

ChildDesign editorDesign() {
  // Hidden until a cell is edited: an empty box at its design place would lie
  // across the grid's rows, and no host can reach it to tell it showed.
  ChildDesign d = childDesign(u"Text1", 1770, 2820, 1725, 135, false);
  d.borderStyle = 0;
  d.multiLine = true;
  return d;
}

ChildDesign labelDesign() {
  ChildDesign d = childDesign(u"Label1", 3330, 3360, 705, 195, false);
  d.autoSize = true;
  return d;
}

// The names matter as well as the captions: the constructor and destructor look up the item
// "select" by name.
Menu& popupDesign(ControlSite& site) {
  Menu& copy = site.AddMenu(u"copy", u"Copy");
  copy.addItem(u"select", u"Select &All");
  copy.addItem(u"sep", u"-");
  copy.addItem(u"salin", u"Copy");
  return copy;
}

}  // namespace

// Routes the grid's notifications to the control's handlers.
class VerazerOvoz::GridHandlers : public FlexGridEvents {
 public:
  // Holds only a reference back to the control, which owns this object and so outlives it.
  explicit GridHandlers(VerazerOvoz& control) : control_(control) {}
  void EnterCell() override { control_.gridEnterCell(); }
  void LeaveCell() override { control_.gridLeaveCell(); }
  void Scroll() override { control_.gridScroll(); }
  void MouseMove(Integer, Integer, Single x, Single y) override { control_.gridMouseMove(x, y); }
  void MouseUp(Integer Button, Integer, Single, Single) override { control_.gridMouseUp(Button); }

 private:
  VerazerOvoz& control_;
};

VerazerOvoz::VerazerOvoz(ControlSite& site)
    : UserControl(site),
      gridHandlers_(std::make_unique<GridHandlers>(*this)),
      MSHFlexGrid1(site.AddFlexGrid(childDesign(u"MSHFlexGrid1", 870, 240, 3975, 1695))),
      Text1(site.AddTextBox(editorDesign())),
      Label1(site.AddLabel(labelDesign())),
      copy(popupDesign(site)) {
  // Events are connected in the body, once all the members the handlers use have been built.
  MSHFlexGrid1.setEvents(gridHandlers_.get());
  Text1.KeyDown = [this](Integer& keyCode, Integer) { editorKeyDown(keyCode); };
  copy.Click = [this] { copyClick(); };
  copy.item(u"select")->Click = [this] { selectAllClick(); };
}

VerazerOvoz::~VerazerOvoz() {
  // The children belong to the site and may outlive the control.
  MSHFlexGrid1.setEvents(nullptr);
  Text1.KeyDown = nullptr;
  copy.Click = nullptr;
  copy.item(u"select")->Click = nullptr;
}

void VerazerOvoz::Initialize() { ArrangeGrid(); }

void VerazerOvoz::Resize() { ArrangeGrid(); }

void VerazerOvoz::ArrangeGrid() {
  MSHFlexGrid1.put_Top(0);
  MSHFlexGrid1.put_Left(0);
  MSHFlexGrid1.put_Width(site().get_Width());
  MSHFlexGrid1.put_Height(site().get_Height());
  // Last, because the grid may refuse the stored style with an error; position and size are
  // already set by then.
  MSHFlexGrid1.put_BorderStyle(BorderStyle);
}

void VerazerOvoz::put_BorderStyle(Long v) {
  // Stored first: a value the grid refuses stays in the field.
  BorderStyle = v;
  MSHFlexGrid1.put_BorderStyle(BorderStyle);
  // Set for style 1 only and not reset for other styles, so the offset stays once it has been
  // applied.
  if (BorderStyle == 1) BorderOffset = -10;
  site().PropertyChanged(u"BorderStyle");
}

void VerazerOvoz::put_AllowUserResizing(Long v) {
  AllowUserResizing = v;
  MSHFlexGrid1.put_AllowUserResizing(AllowUserResizing);
}


// The first call loads the cells from the record set and the second drops the source, leaving the
// loaded cells in place. A null record set makes both calls a plain unbinding.
void VerazerOvoz::putref_RecordSet(RecordsetRef recordset) {
  MSHFlexGrid1.putref_DataSource(std::move(recordset));
  MSHFlexGrid1.putref_DataSource(nullptr);
}

void VerazerOvoz::ShowVirtual(const DatabaseRef& Database, const String& SQLCommand) {
  // Tested before the grid is touched, so a missing database raises an error and leaves the
  // present contents as they were.
  if (!Database) raise(ErrorNumber::ObjectNotSet, "ShowVirtual needs a database");
  MSHFlexGrid1.putref_RecordBlocks(Database->OpenRecordBlocks(SQLCommand));
}

void VerazerOvoz::Clear() { MSHFlexGrid1.Clear(); }

void VerazerOvoz::Refresh() { MSHFlexGrid1.Refresh(); }

void VerazerOvoz::AboutBox() {
  site().MsgBox(
      u"Have a new idea for this grid? Send it to its author by e-mail, or change the control "
      u"yourself. Thank you for using VerazerOvoz.");
}

}  // namespace korvel
