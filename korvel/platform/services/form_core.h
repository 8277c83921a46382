// What every backend's form does alike: it places controls in the order of
// lifecycle.h, holds the services and the focus its sites share, and keeps
// what a person was shown for tests to read. A backend's form derives from
// FormCore and its state from FormState, and adds only its toolkit's part.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "korvel/platform/controls/text_measurer.h"
#include "korvel/platform/services/container.h"
#include "korvel/platform/services/control_site_wrapper.h"
#include "korvel/platform/services/lifecycle.h"
#include "korvel/platform/services/popup_rule.h"

namespace korvel {

class SiteCore;

// What a form holds, shared by the form and its sites. A backend's state
// derives from it and supplies the toolkit's part.
class FormState {
 public:
  // With the toolkit's measurer and clipboard, and the POSIX file channels.
  FormState(std::unique_ptr<TextMeasurer> measurer, std::unique_ptr<Clipboard> clipboard);
  FormState(const FormState&) = delete;
  FormState& operator=(const FormState&) = delete;
  virtual ~FormState();

  // A new site, kept while the form lives, seen through the wrapper wrap makes.
  SiteCore& addSite(const SiteWrapping& wrap);
  // Raises InvalidCall (5) for a control not placed on this form.
  SiteCore& siteOf(const UserControl& control) const;
  // The controls end first, with no window focused, so nothing they do while
  // ending can reach a child that has already gone.
  void endControls();

  // Whether a window of this form could take the focus now (mayTakeFocus).
  bool canFocus(const Window& window) const;
  // A change may have made the focused window unfit (hidden, disabled, or a
  // container hidden): the focus then goes to no window.
  void dropFocusIfUnfit();

  // A message box: recorded, then shown as the toolkit shows one.
  void message(StringView prompt);

  // The toolkit's part.
  virtual std::unique_ptr<SiteCore> newSite() = 0;
  // Queues work for the next message pump, as a posted message would.
  virtual void post(std::function<void()> message) = 0;
  // Processes pending messages.
  virtual void pump() = 0;
  // Shows a modal box with the text, an OK button and the default title.
  virtual void showMessage(StringView prompt) = 0;

  // The services every control on the form shares.
  std::unique_ptr<TextMeasurer> measurer;
  std::unique_ptr<Clipboard> clipboard;
  std::unique_ptr<FileChannels> files;

  // The window with the focus, or null.
  Window* focus = nullptr;

  // What a person was shown, in order.
  std::vector<String> messageBoxes;
  std::vector<PopupRecord> popups;
  std::optional<String> popupAnswer;  // for the next popup; empty dismisses

  // The site each child window belongs to.
  std::unordered_map<const Window*, SiteCore*> owners;
  // Last, so controls and their children end before the services they use.
  std::vector<std::unique_ptr<SiteCore>> sites;
};

// What every backend's form offers its host and its tests.
class FormCore {
 public:
  FormCore(const FormCore&) = delete;
  FormCore& operator=(const FormCore&) = delete;

  // Creates a control of type C on a new site, in the order every container
  // follows (lifecycle.h): its constructor builds its children, the site takes
  // the extent, then Initialize runs, then Resize.
  template <class C, class... Args>
  C& add(Single width, Single height, Args&&... args) {
    return place<C>(Placing{}, width, height, std::forward<Args>(args)...);
  }

  // How a control is placed beyond its extent.
  struct Placing {
    // Makes the wrapper the control sees its site through (a test's
    // fault-injecting container, say); the site keeps it while the control lives.
    SiteWrapping wrap;
    // The settings of a control loaded from a saved form, read after Resize.
    PropertyBag* saved = nullptr;
  };
  // As add, placed as how says.
  template <class C, class... Args>
  C& place(const Placing& how, Single width, Single height, Args&&... args) {
    return placeControl<C>(newPlacement(how.wrap), width, height, how.saved, std::forward<Args>(args)...);
  }

  // A new site for a control whose class is chosen at run time (the
  // component's class registry places it there, in the order above).
  ControlPlacement& newPlacement(const SiteWrapping& wrap = {});

  // The site a control was placed on, as the control sees it.
  ControlSite& siteFor(const UserControl& control);

  // Sets a control's extent and sends Resize.
  void resize(UserControl& control, Single width, Single height);

  // Shared services.
  Clipboard& clipboard();
  FileChannels& files();
  // Puts other file channels (a test's fault-injecting wrapper, say) in place
  // of the form's own for every control on it.
  void useFiles(std::unique_ptr<FileChannels> files);
  TextMeasurer& measurer();

  // The window with the focus, or null. Hiding or disabling the focused
  // window, or a container of it, leaves no window focused.
  Window* focused() const;

  // Observations: what a person was shown.
  const std::vector<String>& messageBoxes() const;
  const std::vector<PopupRecord>& popups() const;
  // PropertyChanged names a control reported, in order.
  const std::vector<String>& propertyChanges(const UserControl& control) const;
  // The windows of a control's site, back to front.
  std::vector<const Window*> stacking(const UserControl& control) const;

  // How the next popup ends: the item name to choose, or empty to dismiss.
  // The answer serves one popup; a popup without one waits for the person
  // where there can be one, and is dismissed where there cannot. A hidden,
  // disabled or separator item closes it unchosen; a name the menu lacks
  // raises 5 at that popup.
  void answerNextPopup(String itemName);

 protected:
  // A backend's form on its own state, which it reaches through formState.
  explicit FormCore(std::unique_ptr<FormState> state);
  ~FormCore();
  FormState& formState() const { return *state_; }

 private:
  std::unique_ptr<FormState> state_;
};

}  // namespace korvel
