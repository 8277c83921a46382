// The Qt 6 Widgets backend: a host form in a real window that places
// controls, shows their children in Qt widgets and feeds them a person's
// input. Thin, as a backend should be: the behaviour lives in the models.
//
// What every form does alike (the order of add/place, the children a site
// owns and their stacking, PropertyChanged records, the observations) lives
// in form_core.h and site_core.h. Implemented here, the toolkit's part:
//  - resize also when a layout or a person resizes a control's widget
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

#include <QImage>
#include <QWidget>

#include "korvel/platform/services/form_core.h"

namespace korvel::qt {

class Site;

// Everything a form does alike lives in FormCore; this one shows it in Qt
// widgets. Needs a QApplication, for as long as the form lives.
class Form : public FormCore {
 public:
  // A form in a window of its own.
  Form();
  // A form whose widget is an ordinary child of parent, to lay out in a
  // host's own window (a layout, a splitter, a dock): its controls behave,
  // raise their events and are reached late-bound as on a window of their
  // own. The form's widget stays the form's: the form ends before its parent
  // does (made after it, on the same stack, it does).
  explicit Form(QWidget* parent);

  // The form's window, or its child widget in a host's window; each control's
  // widget is a child of it, for the host to lay out there.
  QWidget& widget();

  // The widget of a control's own surface, sized to its extent.
  QWidget& widgetOf(const UserControl& control);
  // The widget that shows a child window, or null for one not on this form.
  QWidget* widgetOf(const Window& window) const;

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

  // With nobody at the screen (tests, a screenshot run): each message box is
  // answered with OK as soon as it shows, and a popup without an answer
  // closes unchosen. Otherwise they wait for the person.
  void setUnattended(bool unattended);

 private:
  friend class Site;
  friend class ChildInput;
  struct State;
  State& state() const;
};

}  // namespace korvel::qt
