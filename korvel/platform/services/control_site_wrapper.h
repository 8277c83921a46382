// Container services that pass every call on to another site: a test double
// derives from it and overrides only the calls it changes (a focus request
// that fails, say), whatever backend it wraps.
#pragma once

#include <functional>
#include <memory>

#include "korvel/platform/services/container.h"

namespace korvel {

// A site that passes every call on to target; a test double overrides only what it changes.
class ControlSiteWrapper : public ControlSite {
 public:
  // target must outlive the wrapper. While the wrapper lives, target's windows
  // send their requests through it.
  explicit ControlSiteWrapper(ControlSite& target) : target_(target) { target_.routeWindowsTo(*this); }
  ~ControlSiteWrapper() override { target_.routeWindowsTo(target_); }

  // The site the calls go on to.
  ControlSite& target() const { return target_; }

  Single get_Width() const override { return target_.get_Width(); }
  Single get_Height() const override { return target_.get_Height(); }
  Integer get_MousePointer() const override { return target_.get_MousePointer(); }
  void put_MousePointer(Integer v) override { target_.put_MousePointer(v); }
  PictureRef get_MouseIcon() const override { return target_.get_MouseIcon(); }
  void putref_MouseIcon(PictureRef v) override { target_.putref_MouseIcon(std::move(v)); }
  void PropertyChanged(StringView name) override { target_.PropertyChanged(name); }

  FlexGrid& AddFlexGrid(const ChildDesign& design) override { return target_.AddFlexGrid(design); }
  TextBox& AddTextBox(const ChildDesign& design) override { return target_.AddTextBox(design); }
  ControlArray<ComboBox>& AddComboBoxArray(const ChildDesign& element0) override {
    return target_.AddComboBoxArray(element0);
  }
  Label& AddLabel(const ChildDesign& design) override { return target_.AddLabel(design); }
  Image& AddImage(const ChildDesign& design) override { return target_.AddImage(design); }
  PictureBox& AddPictureBox(const ChildDesign& design) override { return target_.AddPictureBox(design); }
  Frame& AddFrame(const ChildDesign& design) override { return target_.AddFrame(design); }
  Menu& AddMenu(String name, String caption) override { return target_.AddMenu(std::move(name), std::move(caption)); }

  void PopupMenu(Menu& menu) override { target_.PopupMenu(menu); }
  Clipboard& clipboard() override { return target_.clipboard(); }
  void SendKeys(StringView keys) override { target_.SendKeys(keys); }
  void DoEvents() override { target_.DoEvents(); }
  void MsgBox(StringView prompt) override { target_.MsgBox(prompt); }
  FileChannels& files() override { return target_.files(); }

  void requestFocus(Window& window) override { target_.requestFocus(window); }
  void reorder(Window& window, Integer position) override { target_.reorder(window, position); }
  void changed(Window& window) override { target_.changed(window); }
  // A wrapper around this one reaches the site at the bottom.
  void routeWindowsTo(WindowHost& host) override { target_.routeWindowsTo(host); }

 private:
  ControlSite& target_;
};

// Makes the wrapper a control is to see its site through; the backend keeps
// it for as long as the control lives.
using SiteWrapping = std::function<std::unique_ptr<ControlSite>(ControlSite& site)>;

// What a backend gives its windows as their host: it passes each request on
// to the site's outermost wrapper, or to the site itself, as routeWindowsTo
// last said.
class WindowRoute final : public WindowHost {
 public:
  // Sends the windows' requests to site, until routeTo names another host.
  explicit WindowRoute(WindowHost& site) : to_(&site) {}
  void routeTo(WindowHost& host) { to_ = &host; }

  void requestFocus(Window& window) override { to_->requestFocus(window); }
  void reorder(Window& window, Integer position) override { to_->reorder(window, position); }
  void changed(Window& window) override { to_->changed(window); }

 private:
  WindowHost* to_;
};

}  // namespace korvel
