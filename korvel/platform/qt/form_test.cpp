// What the Qt form adds to the container services the conformance suite
// checks: the widgets show their models, and a person's input on them reaches
// the models.
#include "korvel/platform/qt/form.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "korvel/platform/base/error.h"
#include "korvel/platform/qt/conversions.h"
#include "testing/container_conformance.h"
#include "testing/expect_error.h"
#include "testing/qt/application.h"

namespace korvel::qt {
namespace {

using testing::ProbeControl;

// Children the probe lacks: a multi-line borderless editor and the pictures.
class Pictures : public UserControl {
 public:
  explicit Pictures(ControlSite& site)
      : UserControl(site),
        Editor(site.AddTextBox(editor())),
        Image1(site.AddImage(childDesign(u"Image1", 0, 1000, 300, 300))),
        Picture1(site.AddPictureBox(childDesign(u"Picture1", 600, 1000, 600, 600))) {}

  static ChildDesign editor() {
    ChildDesign d = childDesign(u"Editor", 0, 0, 2400, 900);
    d.multiLine = true;
    d.borderStyle = 0;
    return d;
  }

  TextBox& Editor;
  Image& Image1;
  PictureBox& Picture1;
};

class QtFormTest : public ::testing::Test {
 protected:
  QtFormTest() : probe(form.add<ProbeControl>(4800, 3600)) {
    form.setUnattended(true);
    probe.log.clear();
  }

  template <class W>
  W& shown(const Window& window) {
    auto* widget = qobject_cast<W*>(form.widgetOf(window));
    EXPECT_NE(widget, nullptr) << "no widget of the kind for " << window.name().size();
    return *widget;
  }

  // Shows the form and makes it the active window, as a person's screen has it.
  void showForm() {
    form.widget().show();
    form.widget().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form.widget()));
  }

  Form form;
  ProbeControl& probe;
};

TEST_F(QtFormTest, WidgetsShowTheirModelsInPixels) {
  probe.Text1.put_Text(u"abc");
  probe.Text1.Move(150, 300, 1500, 450);
  probe.Combo1(0).AddItem(u"one");
  probe.Combo1(0).AddItem(u"two");
  probe.Combo1(0).put_ListIndex(1);
  probe.Frame1.put_Caption(u"Group");
  probe.Label1.put_Caption(u"Please Wait");
  probe.Combo1(0).put_Enabled(False);
  probe.Text1.put_Visible(False);

  auto& text = shown<QLineEdit>(probe.Text1);
  EXPECT_EQ(text.text(), "abc");
  EXPECT_EQ(text.geometry(), QRect(10, 20, 100, 30));  // 15 twips a pixel at 96 dpi
  EXPECT_TRUE(text.isHidden());
  auto& combo = shown<QComboBox>(probe.Combo1(0));
  EXPECT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.currentText(), "two");
  EXPECT_FALSE(combo.isEnabled());
  EXPECT_EQ(shown<QGroupBox>(probe.Frame1).title(), "Group");
  EXPECT_EQ(shown<QLabel>(probe.Label1).text(), "Please Wait");
  // A child names its container: its widget lies inside the container's.
  EXPECT_EQ(form.widgetOf(probe.Text2)->parentWidget(), form.widgetOf(probe.Frame1));
}

// The label measures in the font Qt draws it in, so its caption is never clipped.
TEST_F(QtFormTest, AnAutoSizeLabelIsWideEnoughForItsCaption) {
  for (const char16_t* caption : {u"Please Wait ... ", u"WWWWWWWWWW", u"iiii"}) {
    probe.Label1.put_Caption(caption);
    auto& label = shown<QLabel>(probe.Label1);
    QFontMetrics metrics(label.font(), &label);
    EXPECT_GE(label.width(), metrics.horizontalAdvance(label.text())) << label.text().toStdString();
    EXPECT_LE(label.width(), metrics.horizontalAdvance(label.text()) + 2) << label.text().toStdString();
    EXPECT_GE(label.height(), metrics.height());
  }
}

TEST_F(QtFormTest, KeysOnAWidgetReachTheModelAsKeyDownThenTheCharacter) {
  showForm();
  probe.Text1.put_Text(u"abc");
  probe.Text1.SetFocus();
  auto& text = shown<QLineEdit>(probe.Text1);
  QTest::keyClick(&text, Qt::Key_End);
  QTest::keyClicks(&text, "x");
  EXPECT_EQ(probe.Text1.get_Text(), u"abcx");
  EXPECT_EQ(text.text(), "abcx");
  EXPECT_EQ(text.cursorPosition(), 4);
  EXPECT_EQ(probe.log, (std::vector<std::string>{"Text1 KeyDown 35", "Text1 KeyDown 88"}));
  // A handler that takes the key away leaves the model's editing undone.
  probe.onText1KeyDown = [](Integer& code) {
    if (code == KeyCode::Home) code = 0;
  };
  QTest::keyClick(&text, Qt::Key_Home);
  EXPECT_EQ(probe.Text1.get_SelStart(), 4);
}

// A KeyDown handler may move the focus: the key's character goes where it went.
TEST_F(QtFormTest, AKeysCharacterGoesToTheWindowFocusedAfterKeyDown) {
  showForm();
  probe.Text1.SetFocus();
  probe.onText1KeyDown = [this](Integer&) { probe.Text2.SetFocus(); };
  QTest::keyClicks(form.widgetOf(probe.Text1), "x");
  EXPECT_EQ(probe.Text1.get_Text(), u"");
  EXPECT_EQ(probe.Text2.get_Text(), u"x");
}

TEST_F(QtFormTest, AClickOnAChildGivesItTheFocus) {
  showForm();
  probe.Text1.SetFocus();
  QLineEdit& field = *shown<QComboBox>(probe.Combo1(0)).lineEdit();
  QTest::mouseClick(&field, Qt::LeftButton);
  EXPECT_EQ(form.focused(), &probe.Combo1(0));
  QTest::keyClick(&field, Qt::Key_End);
  QTest::keyClicks(&field, "ok");
  EXPECT_EQ(probe.Combo1(0).get_Text(), u"Combo1ok");
}

// Where a person puts the caret with the mouse, the model's caret follows,
// so typing goes there: in a text box and in a combo box's field alike.
TEST_F(QtFormTest, TypingGoesWhereThePersonPutTheCaret) {
  showForm();
  struct Case {
    const char* name;
    Window& window;
    QLineEdit& field;
    std::function<const String&()> text;
  };
  probe.Text1.put_Text(u"abcd");
  probe.Combo1(0).put_Text(u"abcd");
  const Case cases[] = {
      {"Text1", probe.Text1, shown<QLineEdit>(probe.Text1), [&]() -> const String& { return probe.Text1.get_Text(); }},
      {"Combo1(0)", probe.Combo1(0), *shown<QComboBox>(probe.Combo1(0)).lineEdit(),
       [&]() -> const String& { return probe.Combo1(0).get_Text(); }}};
  for (const Case& c : cases) {
    c.window.SetFocus();
    c.field.setCursorPosition(2);  // as a click between "b" and "c" puts it
    QTest::keyClicks(&c.field, "x");
    EXPECT_EQ(c.text(), u"abxcd") << c.name;
    EXPECT_EQ(c.field.text(), "abxcd") << c.name;
    EXPECT_EQ(c.field.cursorPosition(), 3) << c.name;
  }
}

TEST_F(QtFormTest, APickFromTheComboListReachesTheModel) {
  showForm();
  ComboBox& model = probe.Combo1(0);
  std::vector<std::string> seen;
  model.Click = [&] { seen.push_back("Click " + std::to_string(model.get_ListIndex())); };
  model.AddItem(u"one");
  model.AddItem(u"two");  // no notice: the list is shown as it opens
  auto& combo = shown<QComboBox>(model);
  combo.showPopup();
  ASSERT_EQ(combo.count(), 2);
  QAbstractItemView& list = *combo.view();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(1, 0)).center());
  EXPECT_EQ(seen, (std::vector<std::string>{"Click 1"}));
  EXPECT_EQ(model.get_Text(), u"two");
}

TEST_F(QtFormTest, AMultiLineEditorShowsLineBreaksAndKeepsTheModelsPositions) {
  Pictures& pictures = form.add<Pictures>(4800, 3600);
  TextBox& editor = pictures.Editor;
  editor.put_Text(u"ab\r\ncd");
  editor.put_SelStart(5);  // before "d"
  auto& shownEditor = shown<QPlainTextEdit>(editor);
  EXPECT_EQ(shownEditor.toPlainText(), "ab\ncd");
  EXPECT_EQ(shownEditor.textCursor().position(), 4);
  QTextCursor cursor = shownEditor.textCursor();
  cursor.setPosition(1);
  cursor.setPosition(4, QTextCursor::KeepAnchor);
  shownEditor.setTextCursor(cursor);  // a person selects "b\nc"
  EXPECT_EQ(editor.get_SelStart(), 1);
  EXPECT_EQ(editor.get_SelText(), u"b\r\nc");
}

TEST_F(QtFormTest, PicturesShowTheirPixels) {
  Pictures& pictures = form.add<Pictures>(4800, 3600);
  auto picture = std::make_shared<Picture>(4, 3);
  picture->setPixel(2, 1, 0x00FF8000u);
  pictures.Picture1.putref_Picture(picture);
  QImage image = shown<QLabel>(pictures.Picture1).pixmap().toImage();
  ASSERT_EQ(image.size(), QSize(4, 3));
  EXPECT_EQ(image.pixel(2, 1) & 0xFFFFFFu, 0xFF8000u);
  pictures.Picture1.putref_Picture(nullptr);
  EXPECT_TRUE(shown<QLabel>(pictures.Picture1).pixmap().isNull());
}

TEST_F(QtFormTest, ThePointerIsTheCursorOfTheControlsWidget) {
  ControlSite& site = form.siteFor(probe);
  QWidget& surface = form.widgetOf(probe);
  site.put_MousePointer(MousePointerValue::Hourglass);
  EXPECT_EQ(surface.cursor().shape(), Qt::WaitCursor);
  site.put_MousePointer(MousePointerValue::Arrow);
  EXPECT_EQ(surface.cursor().shape(), Qt::ArrowCursor);
  site.putref_MouseIcon(std::make_shared<Picture>(16, 16));
  site.put_MousePointer(99);
  EXPECT_EQ(surface.cursor().shape(), Qt::BitmapCursor);
  site.put_MousePointer(MousePointerValue::Default);
  EXPECT_FALSE(surface.testAttribute(Qt::WA_SetCursor));
}

TEST_F(QtFormTest, ResizingTheControlsWidgetResizesTheControl) {
  showForm();
  form.widgetOf(probe).resize(200, 100);
  EXPECT_EQ(probe.log, (std::vector<std::string>{"Resize 3000x1500"}));
  EXPECT_EQ(form.siteFor(probe).get_Width(), 3000);
}

// A form laid out in a host's own window: its widget is a child there, the
// host's layout sizes the control, and a person's keys still reach the model.
TEST(QtFormInAHostsWindow, TheFormsWidgetIsAChildTheHostLaysOut) {
  QSplitter window;
  auto* beside = new QLabel("the host's own", &window);
  Form form(&window);
  ProbeControl& probe = form.add<ProbeControl>(4800, 3600);
  EXPECT_EQ(form.widget().parentWidget(), &window);
  window.addWidget(&form.widget());
  window.addWidget(beside);
  auto* layout = new QVBoxLayout(&form.widget());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(&form.widgetOf(probe));
  window.resize(640, 300);
  window.setSizes({400, 240});
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(form.siteFor(probe).get_Width(), twipsOf(form.widgetOf(probe).width(), form.widget().logicalDpiX()));
  EXPECT_NE(form.siteFor(probe).get_Width(), 4800) << "the splitter's layout gave the control its width";
  probe.log.clear();
  QWidget& box = *form.widgetOf(probe.Text1);
  QTest::mouseClick(&box, Qt::LeftButton);
  QTest::keyClick(&box, Qt::Key_A);
  EXPECT_EQ(form.focused(), &probe.Text1);
  EXPECT_EQ(probe.Text1.get_Text(), u"a");
}

TEST_F(QtFormTest, ZOrderRestacksTheWidgets) {
  QWidget& surface = form.widgetOf(probe);
  auto topmost = [&] { return surface.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).last(); };
  probe.Text1.ZOrder(0);
  EXPECT_EQ(topmost(), form.widgetOf(probe.Text1));
  probe.Text1.ZOrder(1);
  EXPECT_EQ(surface.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).first(), form.widgetOf(probe.Text1));
}

// What is on the screen while a modal box or a popup is open, read from a
// zero timer queued before it opens.
template <class W>
QStringList whileOpen(const std::function<void()>& open, const std::function<QStringList(W&)>& read) {
  QStringList seen;
  QTimer::singleShot(0, [&] {
    QWidget* widget = QApplication::activeModalWidget();
    if (!widget) widget = QApplication::activePopupWidget();
    if (auto* w = qobject_cast<W*>(widget)) seen = read(*w);
  });
  open();
  return seen;
}

TEST_F(QtFormTest, AMessageBoxIsARealModalBoxWithOK) {
  QStringList seen = whileOpen<QMessageBox>([&] { form.siteFor(probe).MsgBox(u"Invalid Row value"); },
                                            [](QMessageBox& box) {
                                              return QStringList{box.windowTitle(), box.text(),
                                                                 box.button(QMessageBox::Ok) ? "OK" : "no OK"};
                                            });
  EXPECT_EQ(seen, (QStringList{QCoreApplication::applicationName(), "Invalid Row value", "OK"}));
}

TEST_F(QtFormTest, APopupIsARealMenuOfTheVisibleItems) {
  probe.copy.addItem(u"hidden", u"Hidden").put_Visible(False);
  form.answerNextPopup(u"salin");
  QStringList seen = whileOpen<QMenu>([&] { form.siteFor(probe).PopupMenu(probe.copy); }, [](QMenu& menu) {
    QStringList items;
    for (QAction* action : menu.actions()) items << (action->isSeparator() ? "-" : action->text());
    return items;
  });
  EXPECT_EQ(seen, (QStringList{"Select &All", "-", "Copy"}));
  EXPECT_EQ(probe.log, (std::vector<std::string>{"copy Click", "salin Click"}));
}

// Qt's event handling cannot carry an error: inside a pump it is raised when
// the pump returns; from a person's key it is shown, as an untrapped error is.
TEST_F(QtFormTest, AnUntrappedErrorFromInputIsRaisedByThePumpOrShown) {
  probe.onText1KeyDown = [](Integer&) { raise(ErrorNumber::Overflow); };
  probe.Text1.SetFocus();
  form.siteFor(probe).SendKeys(u"{END}");
  EXPECT_KORVEL_ERROR(form.pumpMessages(), ErrorNumber::Overflow);
  QTest::keyClick(form.widgetOf(probe.Text1), Qt::Key_End);
  EXPECT_EQ(form.messageBoxes(), (std::vector<String>{u"Overflow"}));
}

// The picture is taken once pending work has run, and written as a PNG file.
TEST_F(QtFormTest, AScreenshotIsTheWindowOncePendingWorkHasRun) {
  form.widget().resize(400, 300);
  bool ran = false;
  form.post([&] { ran = true; });
  QTemporaryDir folder;
  const QString path = folder.filePath("form.png");
  form.writeScreenshot(path.toStdU16String());
  EXPECT_TRUE(ran);
  EXPECT_EQ(QImage(path, "PNG").size(), QSize(400, 300));
  EXPECT_KORVEL_ERROR(form.writeScreenshot(folder.filePath("none/form.png").toStdU16String()),
                      ErrorNumber::PathFileAccessError);
}

}  // namespace
}  // namespace korvel::qt
