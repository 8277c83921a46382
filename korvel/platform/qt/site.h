// One placed control's container on a Qt form: its extent and pointer on the
// widget of its surface, the children it owns, their widgets and stacking,
// and the form's services.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <QWidget>

#include "korvel/platform/qt/child_widgets.h"
#include "korvel/platform/qt/form.h"
#include "korvel/platform/services/control_site_wrapper.h"
#include "korvel/platform/services/lifecycle.h"

namespace korvel::qt {

class Site final : public ControlSite, public ControlPlacement {
 public:
  explicit Site(Form::State& form);
  ~Site() override;

  Single get_Width() const override { return width_; }
  Single get_Height() const override { return height_; }
  Integer get_MousePointer() const override { return mousePointer_; }
  void put_MousePointer(Integer v) override;
  PictureRef get_MouseIcon() const override { return mouseIcon_; }
  void putref_MouseIcon(PictureRef v) override;
  void PropertyChanged(StringView name) override { propertyChanges_.emplace_back(name); }

  FlexGrid& AddFlexGrid(const ChildDesign& design) override;
  TextBox& AddTextBox(const ChildDesign& design) override;
  ControlArray<ComboBox>& AddComboBoxArray(const ChildDesign& element0) override;
  Label& AddLabel(const ChildDesign& design) override;
  Image& AddImage(const ChildDesign& design) override;
  PictureBox& AddPictureBox(const ChildDesign& design) override;
  Frame& AddFrame(const ChildDesign& design) override;
  Menu& AddMenu(String name, String caption) override;

  void PopupMenu(Menu& menu) override;
  Clipboard& clipboard() override;
  void SendKeys(StringView keys) override;
  void DoEvents() override;
  void MsgBox(StringView prompt) override;
  FileChannels& files() override;

  void requestFocus(Window& window) override;
  void reorder(Window& window, Integer position) override;
  void changed(Window& window) override;
  void routeWindowsTo(WindowHost& host) override { route_.routeTo(host); }

  // What the form needs of its sites.
  ControlSite& site() override { return wrapper_ ? *wrapper_ : *this; }
  void setExtent(Single width, Single height) override;
  void adopt(std::unique_ptr<UserControl> control) override { control_ = std::move(control); }
  void wrapWith(const SiteWrapping& wrap) { wrapper_ = wrap(*this); }
  UserControl* control() const { return control_.get(); }
  QWidget& surface() const { return *surface_; }
  QWidget* widgetOf(const Window& window) const;
  const std::vector<String>& propertyChanges() const { return propertyChanges_; }
  const std::vector<Window*>& stacking() const { return stacking_; }  // back to front
  const std::vector<Window*>& tabOrder() const { return tabOrder_; }  // in the order made
  // The child of that name, or null (containers are never control array elements).
  Window* findWindow(StringView name) const;

 private:
  class SurfaceEvents;
  // Makes the model's widget with show, under its container's widget, and
  // shows the model in it.
  template <class W, class Show>
  W& place(std::unique_ptr<W> window, const ChildDesign& design, Show show);
  template <class W, class Show>
  void enlist(W& window, const ChildDesign& design, Show show);
  QWidget& containerWidget(const ChildDesign& design) const;
  void showWindow(const Window& window, const ChildView& view) const;
  void showPointer();
  // The surface's own size changed (a layout, a person): the control takes it.
  void surfaceResized();

  Form::State& form_;
  WindowRoute route_{*this};
  Single width_ = 0, height_ = 0;
  Integer mousePointer_ = MousePointerValue::Default;
  PictureRef mouseIcon_;
  std::vector<String> propertyChanges_;
  std::vector<Window*> stacking_;
  std::vector<Window*> tabOrder_;
  // Models first: their widgets, the wrapper and the control end before them.
  std::vector<std::unique_ptr<Window>> windows_;
  std::vector<std::unique_ptr<ControlArray<ComboBox>>> arrays_;
  std::vector<std::unique_ptr<Menu>> menus_;
  std::unique_ptr<QWidget> surface_;
  std::unordered_map<const Window*, ChildView> views_;
  bool takingExtent_ = false;
  // The control ends before the wrapper it was given, and both before the
  // children the control refers to, while their widgets still show them.
  std::unique_ptr<ControlSite> wrapper_;
  std::unique_ptr<UserControl> control_;
};

}  // namespace korvel::qt
