#include "korvel/platform/controls/window.h"

#include "korvel/platform/base/error.h"

namespace korvel {

namespace {
// Sizes are measured outward from the top-left corner; a negative one is
// refused as the runtime refuses it.
void checkExtent(Single v) {
  if (v < 0) raise(ErrorNumber::InvalidPropertyValue);
}
}  // namespace

Window::Window(WindowHost& host, const ChildDesign& design)
    : host_(host),
      name_(design.name),
      index_(design.index),
      parent_(design.parent),
      left_(design.left),
      top_(design.top),
      width_(design.width),
      height_(design.height),
      visible_(Boolean::from(design.visible)) {}

void Window::put_Left(Single v) {
  left_ = v;
  notifyChanged();
}

void Window::put_Top(Single v) {
  top_ = v;
  notifyChanged();
}

void Window::put_Width(Single v) {
  extentAboutToBeSet();
  checkExtent(v);
  bool resized = v != width_;
  width_ = v;
  notifyChanged();
  if (resized) sizeChanged();
}

void Window::put_Height(Single v) {
  extentAboutToBeSet();
  checkExtent(v);
  bool resized = v != height_;
  height_ = v;
  notifyChanged();
  if (resized) sizeChanged();
}

void Window::Move(Single left, Single top, Single width, Single height) {
  extentAboutToBeSet();
  checkExtent(width);
  checkExtent(height);
  bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  notifyChanged();
  if (resized) sizeChanged();
}

// The runtime reads back Visible and Enabled as exactly True or False,
// whatever non-zero value was given.
void Window::put_Visible(Boolean v) {
  visible_ = Boolean::from(bool(v));
  notifyChanged();
}

void Window::put_Enabled(Boolean v) {
  enabled_ = Boolean::from(bool(v));
  notifyChanged();
}

void Window::inputKeyDown(Integer, Integer) {}

void Window::inputChar(char16_t) {}

}  // namespace korvel
