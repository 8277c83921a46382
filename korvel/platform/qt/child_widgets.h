// The Qt widgets that show a site's children other than the grid. Each one
// follows its model: the site calls follow after every change the model
// reports, and what the widget shows comes from the model alone. A person's
// keys reach the models through ChildInput; what a widget takes by itself (a
// pick from a combo box's list, a caret placed with the mouse) it hands to
// its model.
#pragma once

#include <functional>

#include <QWidget>

#include "korvel/platform/controls/controls.h"
#include "korvel/platform/qt/input_entry.h"

namespace korvel::qt {

// What shows one child. Placement, visibility and the enabled state are the
// site's part; follow shows the rest of the model.
struct ChildView {
  QWidget* widget = nullptr;     // the widget the site places
  QWidget* keyTarget = nullptr;  // the widget that receives the child's keys
  std::function<void()> follow;  // shows the model as it is now
};

// Each makes the widget as a child of parent, which owns it; the model and
// entry outlive it.
ChildView showTextBox(TextBox& box, const ChildDesign& design, QWidget& parent);
ChildView showComboBox(ComboBox& box, QWidget& parent, InputEntry& entry);
ChildView showLabel(Label& label, QWidget& parent);
ChildView showImage(Image& image, QWidget& parent);
ChildView showPictureBox(PictureBox& box, const ChildDesign& design, QWidget& parent);
ChildView showFrame(Frame& frame, const ChildDesign& design, QWidget& parent);

}  // namespace korvel::qt
