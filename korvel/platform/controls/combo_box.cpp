#include "korvel/platform/controls/controls.h"
#include "korvel/platform/base/error.h"

namespace korvel {

ComboBox::ComboBox(WindowHost& host, const ChildDesign& design) : Window(host, design) {
  edit_.setText(design.text);
}

void ComboBox::put_Text(String v) {
  edit_.setText(std::move(v));
  listIndex_ = -1;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].text == edit_.text()) {
      listIndex_ = Integer(i);
      break;
    }
  }
  raiseChange();
}

void ComboBox::put_SelStart(Long v) {
  edit_.setSelStart(v);
  notifyChanged();
}

void ComboBox::put_SelLength(Long v) {
  edit_.setSelLength(v);
  notifyChanged();
}

void ComboBox::AddItem(String item) { items_.push_back({std::move(item), 0}); }

void ComboBox::AddItem(String item, Integer index) {
  if (index < 0 || index > get_ListCount()) raise(ErrorNumber::InvalidCall);
  items_.insert(items_.begin() + index, {std::move(item), 0});
  // The selection stays on the item it was on.
  if (listIndex_ >= index) ++listIndex_;
}

void ComboBox::Clear() {
  items_.clear();
  listIndex_ = -1;
  edit_.setText(String());
  notifyChanged();
}

void ComboBox::RemoveItem(Integer index) {
  checkItem(index, ErrorNumber::InvalidCall);
  items_.erase(items_.begin() + index);
  if (listIndex_ == index) listIndex_ = -1;
  else if (listIndex_ > index) --listIndex_;
}

void ComboBox::put_ListIndex(Integer v) {
  if (v == -1) {
    listIndex_ = -1;
    edit_.setText(String());
    notifyChanged();
    return;
  }
  checkItem(v, ErrorNumber::InvalidPropertyValue);
  select(v);
}

String ComboBox::get_List(Integer index) const {
  if (index < 0 || index >= get_ListCount()) return String();
  return items_[index].text;
}

Long ComboBox::get_ItemData(Integer index) const {
  checkItem(index, ErrorNumber::InvalidPropertyArrayIndex);
  return items_[index].data;
}

void ComboBox::put_ItemData(Integer index, Long v) {
  checkItem(index, ErrorNumber::InvalidPropertyArrayIndex);
  items_[index].data = v;
}

void ComboBox::put_BackColor(OLE_COLOR v) {
  backColor_ = v;
  notifyChanged();
}

void ComboBox::put_ForeColor(OLE_COLOR v) {
  foreColor_ = v;
  notifyChanged();
}

void ComboBox::putref_Font(FontRef v) {
  if (!v) raise(ErrorNumber::ObjectNotSet);
  font_ = std::move(v);
  notifyChanged();
}

void ComboBox::inputKeyDown(Integer keyCode, Integer shift) {
  if (KeyDown) KeyDown(keyCode, shift);
  if (keyCode == 0) return;
  if (keyCode == KeyCode::Up || keyCode == KeyCode::Down) {
    Integer next = keyCode == KeyCode::Down ? Integer(listIndex_ + 1) : Integer(listIndex_ - 1);
    if (next >= 0 && next < get_ListCount()) select(next);
    return;
  }
  if (edit_.editKey(keyCode)) raiseChange();
  else notifyChanged();
}

void ComboBox::inputChar(char16_t ch) {
  if (edit_.typeChar(ch, 0, false)) raiseChange();
}

void ComboBox::inputPick(Integer index) {
  checkItem(index, ErrorNumber::InvalidPropertyValue);
  select(index);
}

void ComboBox::select(Integer index) {
  listIndex_ = index;
  edit_.setText(items_[index].text);
  notifyChanged();
  if (Click) Click();
}

void ComboBox::checkItem(Integer index, Long error) const {
  if (index < 0 || index >= get_ListCount()) raise(error);
}

void ComboBox::raiseChange() {
  notifyChanged();
  if (Change) Change();
}

}  // namespace korvel
