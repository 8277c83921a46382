// The record grid's shell: its children, their layout, the members that
// reset the editors and the grid's RowColChange, DblClick and Scroll.
#include "korvel/recordgrid/Tessel.h"

#include <algorithm>
#include <limits>

#include "korvel/platform/base/error.h"
#include "korvel/recordgrid/check_box_pictures.h"

namespace korvel {

namespace {

Image& addImage(ControlSite& site, ChildDesign d, PictureRef picture) {
  Image& image = site.AddImage(d);
  image.putref_Picture(std::move(picture));
  return image;
}

Label& addAutoSizeLabel(ControlSite& site, ChildDesign d, String caption = String()) {
  d.autoSize = true;
  d.text = std::move(caption);
  return site.AddLabel(d);
}

PictureBox& addProgressPanel(ControlSite& site) {
  ChildDesign d = childDesign(u"Picture1", 2190, 60, 2295, 825, false);
  d.borderStyle = 0;
  return site.AddPictureBox(d);
}

ChildDesign inside(ChildDesign d, String parent) {
  d.parent = std::move(parent);
  return d;
}

ChildDesign comboDesign() {
  ChildDesign d = childDesign(u"Combo1", 1680, 1575, 390, 315, false);
  d.index = 0;
  d.text = u"Combo1";
  return d;
}

}  // namespace

// Routes the grid's notifications to the control's handlers.
class Tessel::GridHandlers : public FlexGridEvents {
 public:
  explicit GridHandlers(Tessel& control) : control_(control) {}
  void Click() override { control_.gridClick(); }
  void DblClick() override { control_.gridDblClick(); }
  void RowColChange() override { control_.gridRowColChange(); }
  void EnterCell() override { control_.gridEnterCell(); }
  void LeaveCell() override { control_.gridLeaveCell(); }
  void Scroll() override { control_.gridScroll(); }

 private:
  Tessel& control_;
};

Tessel::Tessel(ControlSite& site)
    : UserControl(site),
      gridHandlers_(std::make_unique<GridHandlers>(*this)),
      imgNone(site.AddImage(childDesign(u"imgNone", 105, 105, 330, 330))),
      imgUnchecked(addImage(site, childDesign(u"imgUnchecked", 105, 2205, 285, 270), UncheckedBoxPicture())),
      imgChecked(addImage(site, childDesign(u"imgChecked", 105, 1785, 270, 285), CheckedBoxPicture())),
      DummyLabel(addAutoSizeLabel(site, childDesign(u"DummyLabel", 300, 210, 45, 195))),
      MSFlexGrid1(site.AddFlexGrid(childDesign(u"MSFlexGrid1", 510, 840, 3555, 2325))),
      Picture1(addProgressPanel(site)),
      Frame1(site.AddFrame(inside(childDesign(u"Frame1", 90, 0, 2115, 795), u"Picture1"))),
      Label2(addAutoSizeLabel(site, inside(childDesign(u"Label2", 540, 450, 45, 195), u"Frame1"))),
      Label1(addAutoSizeLabel(site, inside(childDesign(u"Label1", 525, 315, 1080, 195), u"Frame1"),
                              u"Please Wait ... ")),
      Text1(site.AddTextBox(childDesign(u"Text1", 945, 1785, 375, 195, false))),
      Combo1(site.AddComboBoxArray(comboDesign())) {
  MSFlexGrid1.setEvents(gridHandlers_.get());
  Text1.KeyDown = [this](Integer& keyCode, Integer) { editorKeyDown(keyCode); };
  wireCombo(Combo1(0));
  Combo1.onLoad = [this](ComboBox& element) { wireCombo(element); };
}

Tessel::~Tessel() {
  // The children belong to the site and may outlive the control.
  MSFlexGrid1.setEvents(nullptr);
  Text1.KeyDown = nullptr;
  Combo1.onLoad = nullptr;
  for (Long i = Combo1.LBound(); i <= Combo1.UBound(); ++i)
    if (Combo1.exists(Integer(i))) {
      ComboBox& element = Combo1(Integer(i));
      element.Click = nullptr;
      element.Change = nullptr;
      element.KeyDown = nullptr;
    }
}

void Tessel::wireCombo(ComboBox& element) {
  Integer index = element.index();
  element.Click = [this] { comboClick(); };
  element.Change = [this] { comboChange(); };
  element.KeyDown = [this, index](Integer& keyCode, Integer) { comboKeyDown(index, keyCode); };
}

void Tessel::Initialize() { ArrangeGrid(); }

void Tessel::Resize() { ArrangeGrid(); }

// A control narrower or lower than the 60-twip margin gives the grid no size
// rather than a negative one, which a window refuses.
void Tessel::ArrangeGrid() {
  Single width = site().get_Width();
  Single height = site().get_Height();
  MSFlexGrid1.put_Top(0);
  MSFlexGrid1.put_Left(0);
  MSFlexGrid1.put_Width(std::max(width - 60.0f, 0.0f));
  MSFlexGrid1.put_Height(std::max(height - 60.0f, 0.0f));
  Picture1.put_Left(width / 2 - Picture1.get_Width() / 2);
  Picture1.put_Top(height / 2 - Picture1.get_Height() / 2);
}

void Tessel::Clear() {
  MSFlexGrid1.Clear();
  Text1.put_Text(u"");
  Text1.put_Visible(False);
  for (Long i = 0; i <= Combo1.UBound(); ++i) {
    if (!Combo1.exists(Integer(i))) continue;
    ComboBox& element = Combo1(Integer(i));
    element.put_Text(u"");
    element.put_Visible(False);
  }
  InitCheckBoxCells();
}

void Tessel::RemoveItem(Long Index) {
  MSFlexGrid1.RemoveItem(Index);
  resetEditors();
}

Boolean Tessel::get_GridEnabled() const { return MSFlexGrid1.get_Enabled(); }

// Either way an open edit ends unwritten: an emptied editor left open would
// write "" over its cell at the next change of cell.
void Tessel::put_GridEnabled(Boolean v) {
  MSFlexGrid1.put_Enabled(v);
  Text1.put_Text(u"");
  Text1.put_Visible(False);
  if (ComboBox* combo = currentComboEditor()) combo->put_Visible(False);
}

void Tessel::AboutBox() { site().MsgBox(u"Thank you for using Tessel, the record grid of Korvel."); }

void Tessel::gridRowColChange() {
  if (events_) events_->RowColChange();
}

void Tessel::gridDblClick() {
  if (events_) events_->DblClick();
}

// Scrolling drops an edit: the editors hide and keep their text, which the
// next opening replaces.
void Tessel::gridScroll() {
  Text1.put_Visible(False);
  if (ComboBox* combo = currentComboEditor()) combo->put_Visible(False);
}

void Tessel::resetEditors() {
  Text1.put_Text(u"");
  Text1.put_Visible(False);
  if (ComboBox* combo = currentComboEditor()) {
    combo->put_Text(u"");
    combo->put_Visible(False);
  }
}

ComboBox* Tessel::currentComboEditor() const {
  if (EditCol < 0 || EditCol > Combo1.UBound() || !Combo1.exists(Integer(EditCol))) return nullptr;
  return &Combo1(Integer(EditCol));
}

ComboBox& Tessel::comboFor(Long col) const { return Combo1(narrow(col)); }

Integer Tessel::narrow(Long v) {
  if (v < std::numeric_limits<Integer>::min() || v > std::numeric_limits<Integer>::max()) raise(ErrorNumber::Overflow);
  return Integer(v);
}

}  // namespace korvel
