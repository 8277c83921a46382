// What every backend's site does alike: one placed control's extent, pointer
// and PropertyChanged records, the children it owns and their stacking, the
// wrapper and the control it adopted, and the form's services. A backend's
// site derives from it and adds its toolkit's part: showing the children and
// popups, giving the focus and following a window's changes.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "korvel/platform/services/container.h"
#include "korvel/platform/services/control_site_wrapper.h"
#include "korvel/platform/services/form_core.h"
#include "korvel/platform/services/lifecycle.h"

namespace korvel {

// One placed control's site, as every backend keeps it.
class SiteCore : public ControlSite, public ControlPlacement {
 public:
  // A site on form, which outlives it.
  explicit SiteCore(FormState& form);
  ~SiteCore() override;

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

  void reorder(Window& window, Integer position) override;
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
  const std::vector<Window*>& tabOrder() const { return tabOrder_; }  // in the order made
  // The child of that name, or null (containers are never control array elements).
  Window* findWindow(StringView name) const;

 protected:
  // Ends the control, then the wrapper it was given. A backend's site calls
  // it first as it ends, so what the control does while ending still reaches
  // the whole site and the children's views.
  void endControl();

  // The toolkit's part of a new child, once the site owns it and has stacked
  // it above the others: a backend that shows children shows it; one that
  // shows nothing overrides none.
  virtual void show(FlexGrid&, const ChildDesign&) {}
  virtual void show(TextBox&, const ChildDesign&) {}
  virtual void show(ComboBox&, const ChildDesign&) {}
  virtual void show(Label&, const ChildDesign&) {}
  virtual void show(Image&, const ChildDesign&) {}
  virtual void show(PictureBox&, const ChildDesign&) {}
  virtual void show(Frame&, const ChildDesign&) {}
  // The toolkit's part of a popup (popup_rule.h): shows the items and returns
  // the one chosen, or null. answered is what answerNextPopup said (the item,
  // or null to dismiss), or nothing when it said nothing.
  virtual Menu* showPopup(Menu& shown, std::optional<Menu*> answered) = 0;

 private:
  template <class W>
  W& place(std::unique_ptr<W> window, const ChildDesign& design);
  template <class W>
  void enlist(W& window, const ChildDesign& design);

  FormState& form_;
  // The host the windows hold; it outlives the wrapper, which routes the
  // windows back to the site as it ends.
  WindowRoute route_{*this};
  Single width_ = 0, height_ = 0;
  Integer mousePointer_ = MousePointerValue::Default;
  PictureRef mouseIcon_;
  std::vector<String> propertyChanges_;
  std::vector<Window*> stacking_;
  std::vector<Window*> tabOrder_;
  std::vector<std::unique_ptr<Window>> windows_;
  std::vector<std::unique_ptr<ControlArray<ComboBox>>> arrays_;
  std::vector<std::unique_ptr<Menu>> menus_;
  // The control ends before the wrapper it was given, and both before the
  // children the control refers to.
  std::unique_ptr<ControlSite> wrapper_;
  std::unique_ptr<UserControl> control_;
};

}  // namespace korvel
