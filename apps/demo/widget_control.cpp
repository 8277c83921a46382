/*
 * Answers member names with the state of a Qt widget. Position and size are kept in twips and
 * converted to pixels only in place(), so a read returns the value last put; names not handled
 * here go on to Object.
 */
#include "apps/demo/widget_control.h"

#include "korvel/platform/qt/conversions.h"

namespace korvel::demo {

Variant WidgetControl::getProperty(StringView name) {
  if (name == u"Left") return left_;
  if (name == u"Top") return top_;
  if (name == u"Width") return width_;
  if (name == u"Height") return height_;
  if (name == u"Visible") return Boolean::from(widget_.isVisible());
  return Object::getProperty(name);
}

void WidgetControl::putProperty(StringView name, const Variant& value) {
  if (name == u"Left") left_ = value.toSingle();
  else if (name == u"Top") top_ = value.toSingle();
  else if (name == u"Width") width_ = value.toSingle();
  else if (name == u"Height") height_ = value.toSingle();
  else if (name == u"Visible") return widget_.setVisible(bool(value.toBoolean()));
  else return Object::putProperty(name, value);
  // Reached only after one of the four measurements changed, as the other branches return.
  place();
}

// ZOrder 0 brings the widget in front of the grid; 1 sends it back.
Variant WidgetControl::call(StringView name, std::span<const Variant> args) {
  if (name == u"ZOrder") {
    // A missing argument counts as 0, and any value other than 0 lowers the widget.
    if (args.empty() || args[0].toInteger() == 0) widget_.raise();
    else widget_.lower();
    return Variant();
  }
  return Object::call(name, args);
}

void WidgetControl::place() {
  // At 96 dpi a pixel is 15 twips, so a Left of 150 lies 10 pixels in.
  widget_.setGeometry(qt::pixelRectOf(left_, top_, width_, height_, widget_.logicalDpiX(), widget_.logicalDpiY()));
}

}  // namespace korvel::demo
