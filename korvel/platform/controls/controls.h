// The container's child controls other than the grid: text box, combo box,
// label, image, picture box, frame and menu. Their behaviour lives here once;
// backends only show them and feed them input.
#pragma once

#include <functional>
#include <vector>

#include "korvel/platform/base/font.h"
#include "korvel/platform/base/picture.h"
#include "korvel/platform/controls/edit_buffer.h"
#include "korvel/platform/controls/text_measurer.h"
#include "korvel/platform/controls/window.h"

namespace korvel {

// A text box: one line, or several where its design is multi-line.
class TextBox : public Window {
 public:
  // A text box of that design, its text the design's.
  TextBox(WindowHost& host, const ChildDesign& design);

  // Code may set a text longer than MaxLength; only typing is limited.
  const String& get_Text() const { return edit_.text(); }
  void put_Text(String v);  // raises Change; caret to the start, nothing selected
  Long get_SelStart() const { return edit_.selStart(); }
  void put_SelStart(Long v);  // past the end clamps; clears the selection; negative raises 380
  Long get_SelLength() const { return edit_.selLength(); }
  void put_SelLength(Long v);  // clamps to the text after SelStart; negative raises 380
  String get_SelText() const { return edit_.selText(); }
  void put_SelText(StringView v);  // replaces the selection, raises Change
  Long get_MaxLength() const { return maxLength_; }
  void put_MaxLength(Long v);  // 0 means no limit; negative raises 380
  OLE_COLOR get_BackColor() const { return backColor_; }
  void put_BackColor(OLE_COLOR v);
  OLE_COLOR get_ForeColor() const { return foreColor_; }
  void put_ForeColor(OLE_COLOR v);
  FontRef get_Font() const { return font_; }
  void putref_Font(FontRef v);
  bool multiLine() const { return multiLine_; }

  // Notifications to the control that owns the box.
  std::function<void(Integer& KeyCode, Integer Shift)> KeyDown;
  std::function<void()> Change;

  // Runs KeyDown, then the box's own editing for the key unless KeyCode became 0.
  void inputKeyDown(Integer keyCode, Integer shift) override;
  // Types a character over the selection, within MaxLength. Enter inserts a
  // line break in a multi-line box; other control characters are ignored.
  void inputChar(char16_t ch) override;
  // Pastes what the clipboard held over the selection; line breaks stay in a
  // multi-line box, a one-line box takes the first line. Within MaxLength.
  void inputPaste(StringView text);

 private:
  void raiseChange();
  EditBuffer edit_;
  Long maxLength_ = 0;
  OLE_COLOR backColor_ = SystemColor::WindowBackground;
  OLE_COLOR foreColor_ = SystemColor::WindowText;
  FontRef font_ = Font::create();
  bool multiLine_;
};

// A combo box: an edit field over a list of items, each with a number of its own.
class ComboBox : public Window {
 public:
  // A combo box of that design, its list empty.
  ComboBox(WindowHost& host, const ChildDesign& design);

  // The edit field's text, caret and selection.
  const String& get_Text() const { return edit_.text(); }
  void put_Text(String v);  // raises Change; selects the exactly matching item or none
  Long get_SelStart() const { return edit_.selStart(); }
  void put_SelStart(Long v);  // as the text box's
  Long get_SelLength() const { return edit_.selLength(); }
  void put_SelLength(Long v);
  void AddItem(String item);                 // appends
  void AddItem(String item, Integer index);  // inserts; an index past the end raises 5
  void Clear();                              // empties the list and the edit field
  void RemoveItem(Integer index);            // an index outside the list raises 5
  // How many items the list holds, and the one picked (-1 for none).
  Integer get_ListCount() const { return Integer(items_.size()); }
  Integer get_ListIndex() const { return listIndex_; }
  // An item: its text fills the edit field (no Change, as a pick from the list
  // raises none), then Click. -1 empties the field, without Click. Others: 380.
  void put_ListIndex(Integer v);
  String get_List(Integer index) const;      // "" outside the list
  Long get_ItemData(Integer index) const;    // index outside the list raises 381
  void put_ItemData(Integer index, Long v);
  OLE_COLOR get_BackColor() const { return backColor_; }
  void put_BackColor(OLE_COLOR v);
  OLE_COLOR get_ForeColor() const { return foreColor_; }
  void put_ForeColor(OLE_COLOR v);
  FontRef get_Font() const { return font_; }
  void putref_Font(FontRef v);

  // Notifications to the control that owns the box: the text changed, an item was picked, a key went down.
  std::function<void()> Change;
  std::function<void()> Click;
  std::function<void(Integer& KeyCode, Integer Shift)> KeyDown;

  // KeyDown, then unless KeyCode became 0: Up and Down pick the neighbouring
  // item, the other keys edit the field as in a text box.
  void inputKeyDown(Integer keyCode, Integer shift) override;
  void inputChar(char16_t ch) override;
  // The user picks an item from the open list: ListIndex, Text, Click.
  void inputPick(Integer index);

 private:
  struct Item {
    String text;
    Long data = 0;
  };
  void select(Integer index);
  void checkItem(Integer index, Long error) const;
  void raiseChange();
  EditBuffer edit_;
  std::vector<Item> items_;
  Integer listIndex_ = -1;
  OLE_COLOR backColor_ = SystemColor::WindowBackground;
  OLE_COLOR foreColor_ = SystemColor::WindowText;
  FontRef font_ = Font::create();
};

// A label; with AutoSize it takes the width and height of its caption in its font.
class Label : public Window {
 public:
  // A label of that design, measured by measurer when it sizes itself.
  Label(WindowHost& host, const ChildDesign& design, TextMeasurer& measurer);

  // The text the label shows.
  const String& get_Caption() const { return caption_; }
  // Copies into the caption's own room: measuring loops set one caption after another.
  void put_Caption(StringView v);
  // The width the label would take with the caption, left as it is: a loop
  // measuring text after text through the label need not lay it out for each.
  Single widthFor(StringView caption) const;
  Single widthFor(Latin1View caption) const;
  Boolean get_AutoSize() const { return autoSize_; }
  void put_AutoSize(Boolean v);
  FontRef get_Font() const { return font_; }
  void putref_Font(FontRef v);
  Single get_Width() const override;
  Single get_Height() const override;

 protected:
  void extentAboutToBeSet() override { settle(); }

 private:
  void fit();
  void settle() const;
  TextMeasurer& measurer_;
  String caption_;
  Boolean autoSize_;
  FontRef font_;
  // A label made to size itself takes its first extent when something asks
  // for it: a form that never shows or measures a label then never starts
  // the font engine.
  mutable bool firstFitPending_;
};

// An image: a picture shown at its place.
class Image : public Window {
 public:
  // An image of that design, and the picture it shows (Nothing for none).
  Image(WindowHost& host, const ChildDesign& design);
  PictureRef get_Picture() const { return picture_; }
  void putref_Picture(PictureRef v);

 private:
  PictureRef picture_;
};

// A picture box: a picture shown at its place, in a box that can hold other children.
class PictureBox : public Window {
 public:
  // A picture box of that design, and the picture it shows (Nothing for none).
  PictureBox(WindowHost& host, const ChildDesign& design);
  PictureRef get_Picture() const { return picture_; }
  void putref_Picture(PictureRef v);

 private:
  PictureRef picture_;
};

// A frame: a captioned box that holds the children that name it as their container.
class Frame : public Window {
 public:
  // A frame of that design, and its caption.
  Frame(WindowHost& host, const ChildDesign& design);
  const String& get_Caption() const { return caption_; }
  void put_Caption(String v);

 private:
  String caption_;
};

// A menu or menu item; a menu with items opens them when clicked or popped up.
class Menu {
 public:
  // A menu of that name and caption, with no items; a menu is never copied.
  Menu(String name, String caption);
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  // Its name, and the caption, enabled state and visibility a host may change; a caption of "-" is a separator.
  const String& name() const { return name_; }
  const String& get_Caption() const { return caption_; }
  void put_Caption(String v) { caption_ = std::move(v); }
  Boolean get_Enabled() const { return enabled_; }
  void put_Enabled(Boolean v) { enabled_ = v; }
  Boolean get_Visible() const { return visible_; }
  void put_Visible(Boolean v) { visible_ = v; }
  bool isSeparator() const { return caption_ == u"-"; }

  // Its items: a new one appended, all of them in order, one by name (null when it has none of that name).
  Menu& addItem(String name, String caption);
  const std::vector<std::unique_ptr<Menu>>& items() const { return items_; }
  Menu* item(StringView name);

  // The host's handler of a click on the item, and the click itself (nothing without a handler).
  std::function<void()> Click;
  void raiseClick() {
    if (Click) Click();
  }

 private:
  String name_;
  String caption_;
  Boolean enabled_ = True;
  Boolean visible_ = True;
  std::vector<std::unique_ptr<Menu>> items_;
};

}  // namespace korvel
