// One placed control's container on a Qt form: the core's site, with its
// extent and pointer on the widget of its surface, its children shown in
// widgets under it, the stacking mirrored on them and popups as a QMenu.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include <QWidget>

#include "korvel/platform/qt/child_input.h"
#include "korvel/platform/qt/child_widgets.h"
#include "korvel/platform/qt/form.h"
#include "korvel/platform/services/site_core.h"

namespace korvel::qt {

// A Qt form's site.
class Site final : public SiteCore {
 public:
  // A site on form, whose window holds its surface; form outlives it.
  explicit Site(Form::State& form);
  ~Site() override;

  void put_MousePointer(Integer v) override;
  void putref_MouseIcon(PictureRef v) override;

  void requestFocus(Window& window) override;
  void reorder(Window& window, Integer position) override;
  void changed(Window& window) override;

  void setExtent(Single width, Single height) override;
  // The widget of the control's own surface, sized to its extent.
  QWidget& surface() const { return *surface_; }
  // The widget that shows a child window, or null for one not on this site.
  QWidget* widgetOf(const Window& window) const;

 private:
  class SurfaceEvents;
  void show(FlexGrid& grid, const ChildDesign& design) override;
  void show(TextBox& box, const ChildDesign& design) override;
  void show(ComboBox& box, const ChildDesign& design) override;
  void show(Label& label, const ChildDesign& design) override;
  void show(Image& image, const ChildDesign& design) override;
  void show(PictureBox& box, const ChildDesign& design) override;
  void show(Frame& frame, const ChildDesign& design) override;
  Menu* showPopup(Menu& shown, std::optional<Menu*> answered) override;

  // Shows the model in the widget made for it, which takes its input.
  void follow(Window& window, ChildView view, ChildInput::Keys keys);
  QWidget& containerWidget(const ChildDesign& design) const;
  void showWindow(const Window& window, const ChildView& view) const;
  void showPointer();
  // The surface's own size changed (a layout, a person): the control takes it.
  void surfaceResized();

  Form::State& form_;
  // The core's models end after these: the control first (endControl), then
  // the widgets, while the models they show are whole.
  std::unique_ptr<QWidget> surface_;
  std::unordered_map<const Window*, ChildView> views_;
  bool takingExtent_ = false;
};

}  // namespace korvel::qt
