// Container services: what a control's container offers it — its own extent
// and pointer, the children of its design, and the system services. Each
// backend (headless, Qt) implements it; a control never knows which one it has.
// The rules every backend shares live beside it: focus_rule.h, lifecycle.h,
// popup_rule.h and key_script.h.
#pragma once

#include "korvel/platform/controls/control_array.h"
#include "korvel/platform/controls/controls.h"
#include "korvel/platform/services/clipboard.h"
#include "korvel/platform/services/file_channels.h"
#include "korvel/platform/services/property_bag.h"
#include "korvel/platform/surface/flex_grid.h"

namespace korvel {

// The site is also the host of its children's windows: their focus requests
// (refused with InvalidCall (5) unless mayTakeFocus allows), their stacking and
// their changes are container services like the rest.
class ControlSite : public WindowHost {
 public:
  ControlSite() = default;
  ControlSite(const ControlSite&) = delete;
  ControlSite& operator=(const ControlSite&) = delete;
  virtual ~ControlSite() = default;

  // The control's own outer size in twips.
  virtual Single get_Width() const = 0;
  virtual Single get_Height() const = 0;
  // The control's own pointer (11 hourglass, 1 arrow) and custom icon.
  virtual Integer get_MousePointer() const = 0;
  virtual void put_MousePointer(Integer v) = 0;
  virtual PictureRef get_MouseIcon() const = 0;
  virtual void putref_MouseIcon(PictureRef v) = 0;

  // Marks the named property as changed for the next save.
  virtual void PropertyChanged(StringView name) = 0;

  // Children of the control's design, owned by the site and alive as long as it.
  // Later children stack above earlier ones.
  virtual FlexGrid& AddFlexGrid(const ChildDesign& design) = 0;
  virtual TextBox& AddTextBox(const ChildDesign& design) = 0;
  virtual ControlArray<ComboBox>& AddComboBoxArray(const ChildDesign& element0) = 0;
  virtual Label& AddLabel(const ChildDesign& design) = 0;
  virtual Image& AddImage(const ChildDesign& design) = 0;
  virtual PictureBox& AddPictureBox(const ChildDesign& design) = 0;
  virtual Frame& AddFrame(const ChildDesign& design) = 0;
  virtual Menu& AddMenu(String name, String caption) = 0;

  // Shows the menu's items at the pointer: raises the menu's own Click first,
  // then, once the user chooses, the chosen item's Click. Returns when the
  // menu has closed.
  virtual void PopupMenu(Menu& menu) = 0;
  virtual Clipboard& clipboard() = 0;
  // Queues keystrokes ("{END}", plain characters) for the focused window; they
  // are delivered at the next message pump, not now.
  virtual void SendKeys(StringView keys) = 0;
  // Processes pending messages; the control's own handlers may run inside it.
  virtual void DoEvents() = 0;
  // A modal box with the text, an OK button and the default title.
  virtual void MsgBox(StringView prompt) = 0;
  virtual FileChannels& files() = 0;

  // Where the site's windows send their requests: the site itself at first; a
  // wrapper puts itself there (control_site_wrapper.h), so it sees a window's
  // focus request as it sees the control's own calls.
  virtual void routeWindowsTo(WindowHost& host) = 0;
};

// Lifecycle notifications a container sends to the control it hosts.
class UserControl {
 public:
  // A control on that site, which outlives it; a control is never copied.
  explicit UserControl(ControlSite& site) : site_(site) {}
  UserControl(const UserControl&) = delete;
  UserControl& operator=(const UserControl&) = delete;
  virtual ~UserControl() = default;

  // Sent once the control is made, whenever its extent changes, and to load and save its design-time
  // settings; the defaults do nothing.
  virtual void Initialize() {}
  virtual void Resize() {}
  virtual void ReadProperties(PropertyBag&) {}
  virtual void WriteProperties(PropertyBag&) {}

  // The container's services, as the control sees them.
  ControlSite& site() const { return site_; }

 private:
  ControlSite& site_;
};

}  // namespace korvel
