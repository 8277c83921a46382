// The Qt 6 Widgets backend: a host form in a real window that places
// controls, shows their children in Qt widgets and feeds them a person's
// input. Thin, as a backend should be: the behaviour lives in the models.
//
// Implemented:
//  - lifecycle: add/place in the order of lifecycle.h; resize, also when a
//    layout or a person resizes a control's widget
//  - children: text box (QLineEdit, QPlainTextEdit when multi-line), combo
//    box and its control array (editable QComboBox), label (QLabel; auto-size
//    measures with QFontMetricsF in the label's font), image and picture box
//    (QLabel with a pixmap), frame (QGroupBox, holding the children that name
//    it), flex grid (grid_widget.h); each widget follows its model
//  - a window of its own, or a child widget in a host's window
//  - a person's keys to the focused child as KeyDown and typed characters
//    (key_codes.h), clicks moving the focus; Tab and Shift+Tab through the
//    controls' children in tab order (tab_order.h), the first taking the
//    focus when the form shows
//  - focus requests refused with 5 unless focus_rule.h allows; stacking order
//    (stacking_rule.h) mirrored with raise and lower
//  - the control's own pointer and icon as the QCursor of its widget
//  - PropertyChanged, recorded
//  - popup menus as a QMenu at the pointer, in the order of popup_rule.h
//  - clipboard (QClipboard, plain text), SendKeys (key_script.h; queued,
//    delivered at the next message pump), DoEvents (processEvents), MsgBox
//    (a modal QMessageBox), file channels (the POSIX ones)
//  - an error no handler trapped in a person's input or posted work: raised
//    by the pump that ran it, else shown in a message box (input_entry.h)
// Elsewhere: the grid's painting and input (grid_view.cpp, whose widget the
// site makes in grid_widget.cpp) and Qt's keys as virtual key codes (key_codes.h).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QImage>
#include <QWidget>

#include "korvel/platform/services/container.h"
#include "korvel/platform/services/control_site_wrapper.h"
#include "korvel/platform/services/lifecycle.h"
#include "korvel/platform/services/popup_rule.h"

namespace korvel::qt {

class Site;

// Needs a QApplication, for as long as the form lives.
class Form {
 public:
  // A form in a window of its own.
  Form();
  // A form whose widget is an ordinary child of parent, to lay out in a
  // host's own window (a layout, a splitter, a dock): its controls behave,
  // raise their events and are reached late-bound as on a window of their
  // own. The form's widget stays the form's: the form ends before its parent
  // does (made after it, on the same stack, it does).
  explicit Form(QWidget* parent);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // The form's window, or its child widget in a host's window; each control's
  // widget is a child of it, for the host to lay out there.
  QWidget& widget();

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
  template <class C, class... Args>
  C& place(const Placing& how, Single width, Single height, Args&&... args) {
    return placeControl<C>(placementOf(newSite(how.wrap)), width, height, how.saved, std::forward<Args>(args)...);
  }

  // A new site for a control whose class is chosen at run time (the
  // component's class registry places it there, in the order above).
  ControlPlacement& newPlacement(const SiteWrapping& wrap = {}) { return placementOf(newSite(wrap)); }

  // The site a control was placed on, as the control sees it.
  ControlSite& siteFor(const UserControl& control);
  // The widget of a control's own surface, sized to its extent.
  QWidget& widgetOf(const UserControl& control);
  // The widget that shows a child window, or null for one not on this form.
  QWidget* widgetOf(const Window& window) const;

  // Sets a control's extent and sends Resize.
  void resize(UserControl& control, Single width, Single height);

  // Shared services.
  Clipboard& clipboard();
  FileChannels& files();
  // Puts other file channels in place of the form's own for every control on it.
  void useFiles(std::unique_ptr<FileChannels> files);
  TextMeasurer& measurer();

  // Processes pending messages (processEvents): queued keystrokes, posted
  // work, a person's input. An error no handler trapped in what it ran is
  // raised here, once the events are processed.
  void pumpMessages();
  // Queues work to run at the next message pump, as a posted message would.
  void post(std::function<void()> message);
  // Hands the widgets a person's input (events sent to them, as a test's
  // driver sends them) as the message loop would: an error no handler trapped
  // is raised here once the input is handled, as from pumpMessages.
  void handle(const std::function<void()>& input);

  // The window as it shows once pending messages are processed.
  QImage screenshot();
  // That picture as a PNG file; 75 when it cannot be written.
  void writeScreenshot(StringView path);

  // The window with the focus, or null. Hiding or disabling the focused
  // window, or a container of it, leaves no window focused.
  Window* focused() const;

  // With nobody at the screen (tests, a screenshot run): each message box is
  // answered with OK as soon as it shows, and a popup without an answer
  // closes unchosen. Otherwise they wait for the person.
  void setUnattended(bool unattended);

  // Observations: what a person was shown.
  const std::vector<String>& messageBoxes() const;
  const std::vector<PopupRecord>& popups() const;
  // PropertyChanged names a control reported, in order.
  const std::vector<String>& propertyChanges(const UserControl& control) const;
  // The windows of a control's site, back to front.
  std::vector<const Window*> stacking(const UserControl& control) const;

  // How the next popup ends: the item name to choose, or empty to dismiss.
  // The answer serves one popup. A hidden, disabled or separator item closes
  // it unchosen; a name the menu lacks raises 5 at that popup.
  void answerNextPopup(String itemName);

 private:
  friend class Site;
  friend class ChildInput;
  Site& newSite(const SiteWrapping& wrap);
  static ControlPlacement& placementOf(Site& site);

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace korvel::qt
