// Window: what every child control has from its container — placement,
// visibility, enabled state, tag, stacking and focus. Backends observe it.
#pragma once

#include <utility>

#include "korvel/platform/base/types.h"

namespace korvel {

class Window;

// A child's design settings, as the control's form gives them (twips).
struct ChildDesign {
  String name;  // the child's design name
  Integer index = -1;  // element of a control array, -1 when not in one
  Single left = 0;    // its left edge in the control, in twips
  Single top = 0;     // its top edge in the control, in twips
  Single width = 0;   // its width, in twips
  Single height = 0;  // its height, in twips
  bool visible = true;  // whether it shows at first
  String text;         // Text of a text or combo box, Caption of a label or frame
  bool autoSize = false;   // a label that sizes itself to its caption
  bool multiLine = false;  // a text box of more than one line
  Integer scrollBars = 0;  // a multi-line text box's: 0 none, 1 horizontal, 2 vertical, 3 both
  Integer borderStyle = 1;  // 0 none, 1 a single line
  String parent;       // name of the containing child, empty for the control's own surface
};

// A child's design at a place on the form, its other settings the defaults.
inline ChildDesign childDesign(String name, Single left, Single top, Single width, Single height,
                               bool visible = true) {
  ChildDesign d;
  d.name = std::move(name);
  d.left = left;
  d.top = top;
  d.width = width;
  d.height = height;
  d.visible = visible;
  return d;
}

// The backend's side of a child window: focus and stacking, and a hook for
// views to repaint when state changes.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // Raises InvalidCall (5) when the window cannot take the focus.
  virtual void requestFocus(Window& window) = 0;
  // position 0 brings the window to the front of its siblings, 1 sends it back.
  virtual void reorder(Window& window, Integer position) = 0;
  // Told after any change a view may show; the default ignores it.
  virtual void changed(Window&) {}
};

// What every child control is to its container: placement, visibility,
// enabled state, tag, stacking and focus.
class Window {
 public:
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window() = default;

  // Its design name, its index in a control array (-1 outside one), and the name of the child that contains it.
  const String& name() const { return name_; }
  Integer index() const { return index_; }
  const String& parentName() const { return parent_; }

  // Its place in its container, in twips.
  Single get_Left() const { return left_; }
  void put_Left(Single v);
  Single get_Top() const { return top_; }
  void put_Top(Single v);
  // A negative Width or Height raises InvalidPropertyValue (380).
  virtual Single get_Width() const { return width_; }
  void put_Width(Single v);
  virtual Single get_Height() const { return height_; }
  void put_Height(Single v);
  void Move(Single left, Single top, Single width, Single height);

  // Whether it shows, whether it takes input, and the host's own text kept with it.
  Boolean get_Visible() const { return visible_; }
  void put_Visible(Boolean v);
  Boolean get_Enabled() const { return enabled_; }
  void put_Enabled(Boolean v);
  const String& get_Tag() const { return tag_; }
  void put_Tag(String v) { tag_ = std::move(v); }

  // Brings it to the front of its siblings (0) or sends it to the back (1); takes the focus (5 when it cannot).
  void ZOrder(Integer position = 0) { host_.reorder(*this, position); }
  void SetFocus() { host_.requestFocus(*this); }

  // Input a backend delivers to the window that has the focus (key codes are
  // the runtime's virtual key codes). The default ignores it.
  virtual void inputKeyDown(Integer keyCode, Integer shift);
  // A typed character for the focused window. The default ignores it.
  virtual void inputChar(char16_t ch);

 protected:
  // A window of that design, whose backend side is host.
  Window(WindowHost& host, const ChildDesign& design);
  void notifyChanged() { host_.changed(*this); }
  // Called after Width or Height changed, for models that lay themselves out.
  virtual void sizeChanged() {}
  // Called before Width, Height or Move sets an extent, for models that lay
  // themselves out later than they are made and must do so first.
  virtual void extentAboutToBeSet() {}
  // Takes an extent the window had from the start, without telling anyone:
  // for a model that works out its first extent only when it is asked for.
  void takeFirstExtent(Single width, Single height) {
    width_ = width;
    height_ = height;
  }

 private:
  WindowHost& host_;
  String name_;
  Integer index_;
  String parent_;
  Single left_, top_, width_, height_;
  Boolean visible_;
  Boolean enabled_ = True;
  String tag_;
};

// Virtual key codes used by the models and drivers.
namespace KeyCode {
// The keys the models and drivers name, by their virtual key codes.
inline constexpr Integer Back = 8;
inline constexpr Integer Tab = 9;
inline constexpr Integer Return = 13;
inline constexpr Integer Escape = 27;
inline constexpr Integer PageUp = 33;
inline constexpr Integer PageDown = 34;
inline constexpr Integer End = 35;
inline constexpr Integer Home = 36;
inline constexpr Integer Left = 37;
inline constexpr Integer Up = 38;
inline constexpr Integer Right = 39;
inline constexpr Integer Down = 40;
inline constexpr Integer Delete = 46;
}  // namespace KeyCode

}  // namespace korvel
