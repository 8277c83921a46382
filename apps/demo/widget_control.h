// A host's own Qt widget as an object the enhanced grid embeds in a column:
// the grid reaches it late-bound by member name (Left, Top, Width and Height
// in twips of the control's surface, Visible, ZOrder) and lays it over the
// cell being edited.
#pragma once

#include <QWidget>

#include "korvel/platform/base/object.h"

namespace korvel::demo {

class WidgetControl final : public Object {
 public:
  // The widget is a child of the control's surface and outlives the object.
  explicit WidgetControl(QWidget& widget) : widget_(widget) {}

  Variant getProperty(StringView name) override;
  void putProperty(StringView name, const Variant& value) override;
  Variant call(StringView name, std::span<const Variant> args) override;

 private:
  void place();

  QWidget& widget_;
  Single left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

}  // namespace korvel::demo
