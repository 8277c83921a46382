// One placed control's container on a headless form: its extent and pointer,
// the children it owns and their stacking, and the form's services.
#pragma once

#include <memory>
#include <vector>

#include "korvel/platform/headless/form.h"
#include "korvel/platform/services/control_site_wrapper.h"
#include "korvel/platform/services/lifecycle.h"

namespace korvel::headless {

class Site final : public ControlSite, public ControlPlacement {
 public:
  explicit Site(Form& form);
  ~Site() override;

  Single get_Width() const override { return width_; }
  Single get_Height() const override { return height_; }
  Integer get_MousePointer() const override { return mousePointer_; }
  void put_MousePointer(Integer v) override { mousePointer_ = v; }
  PictureRef get_MouseIcon() const override { return mouseIcon_; }
  void putref_MouseIcon(PictureRef v) override { mouseIcon_ = std::move(v); }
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
  // Puts the wrapper wrap makes between the site and the control to come.
  void wrapWith(const SiteWrapping& wrap) { wrapper_ = wrap(*this); }
  UserControl* control() const { return control_.get(); }
  const std::vector<String>& propertyChanges() const { return propertyChanges_; }
  const std::vector<Window*>& stacking() const { return stacking_; }  // back to front
  // The child of that name, or null (containers are never control array elements).
  Window* findWindow(StringView name) const;

 private:
  template <class W>
  W& place(std::unique_ptr<W> window);
  void enlist(Window& window);

  Form& form_;
  // The host the windows hold; it outlives the wrapper, which routes the
  // windows back to the site as it ends.
  WindowRoute route_{*this};
  Single width_ = 0, height_ = 0;
  Integer mousePointer_ = MousePointerValue::Default;
  PictureRef mouseIcon_;
  std::vector<String> propertyChanges_;
  std::vector<Window*> stacking_;
  std::vector<std::unique_ptr<Window>> windows_;
  std::vector<std::unique_ptr<ControlArray<ComboBox>>> arrays_;
  std::vector<std::unique_ptr<Menu>> menus_;
  // The control ends before the wrapper it was given, and both before the
  // children the control refers to.
  std::unique_ptr<ControlSite> wrapper_;
  std::unique_ptr<UserControl> control_;
};

}  // namespace korvel::headless
