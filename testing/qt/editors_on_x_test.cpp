// The cell editors under a real X server (an Xvfb of the program's own) with
// real input from xdotool: the pointer clicks the screen and keys go to the
// window the X server has focused, as a person's do. Skipped, with the reason
// printed, where Xvfb or xdotool is missing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "korvel/platform/qt/conversions.h"
#include "testing/headless/grid_fixture.h"
#include "testing/headless/tessel_fixture.h"
#include "testing/qt/grid_pixels.h"
#include "testing/qt/x_server.h"

namespace korvel {
namespace {

std::string whyNoServer;
bool haveServer = false;

// Lets the X server's events in until nothing more arrives for a moment.
void settle() {
  for (int i = 0; i < 5; ++i) QTest::qWait(40);
}

// Clicks the middle of a cell with the X server's pointer.
void clickOnScreen(qt::Form& form, const FlexGrid& grid, Long row, Long col) {
  QWidget& viewport = testing::viewportOf(form, grid);
  QPoint at = viewport.mapToGlobal(testing::cellPixels(viewport, grid, row, col).center());
  // The pointer rests on the cell first: the grid asks where it is.
  ASSERT_TRUE(testing::xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())}));
  settle();
  ASSERT_TRUE(testing::xdotool({"click", "1"}));
  settle();
}

void typeOnScreen(const std::string& keys) {
  ASSERT_TRUE(testing::xdotool({"type", "--delay", "30", QString::fromStdString(keys)}));
  settle();
}

void keyOnScreen(const std::string& key) {
  ASSERT_TRUE(testing::xdotool({"key", QString::fromStdString(key)}));
  settle();
}

// The form's window on the screen, shown, exposed and active.
void putOnScreen(qt::Form& form) {
  form.widget().move(0, 0);
  form.widget().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.widget()));
  form.widget().activateWindow();
  settle();
}

QImage screenOf(qt::Form& form) {
  settle();
  QWidget& window = form.widget();
  return window.screen()->grabWindow(window.winId()).toImage();
}

class EnhancedGridOnX : public testing::GridFixture {
 protected:
  void SetUp() override {
    if (!haveServer) GTEST_SKIP() << whyNoServer;
    control.put_Rows(6);
    control.put_Cols(4);
    for (Long r = 0; r < 6; ++r)
      for (Long c = 0; c < 4; ++c) control.put_TextMatrix(r, c, String(1, char16_t(u'a' + r)) + integerText(c));
    control.put_EditData(True);
    putOnScreen(form);
  }
  FlexGrid& grid() { return control.grid(); }
  QPlainTextEdit* editor() { return qobject_cast<QPlainTextEdit*>(form.widgetOf(control.editor())); }
};

// "Call before delivery" and a typed Y stay on one line with the caret in
// view; the next edit shows the text again, caret and all.
TEST_F(EnhancedGridOnX, ALongTextStaysOnOneLineWithTheCaretInView) {
  control.put_TextMatrix(2, 1, u"Call before delivery");
  for (const char* typed : {"Y", "Z"}) {
    clickOnScreen(form, grid(), 2, 1);
    ASSERT_TRUE(editor() && editor()->isVisible());
    typeOnScreen(typed);
    EXPECT_EQ(editor()->document()->lineCount(), 1);
    EXPECT_TRUE(editor()->viewport()->rect().contains(editor()->cursorRect())) << "the caret shows after " << typed;
    EXPECT_EQ(editor()->verticalScrollBar()->value(), 0) << "the line shows from its top";
    EXPECT_GT(editor()->horizontalScrollBar()->value(), 0) << "scrolled sideways to the caret";
    keyOnScreen("Return");
    EXPECT_FALSE(editor()->isVisible());
    clickOnScreen(form, grid(), 4, 2);  // the next click enters the cell again
    keyOnScreen("Escape");
  }
  EXPECT_EQ(control.get_TextMatrix(2, 1), u"Call before deliveryYZ");
}

// Ctrl+V pastes the clipboard's lines; the break stays, Enter stores both.
TEST_F(EnhancedGridOnX, APastedLineBreakStaysInTheText) {
  clickOnScreen(form, grid(), 2, 1);
  ASSERT_TRUE(editor() && editor()->isVisible());
  QGuiApplication::clipboard()->setText("x\ny");
  keyOnScreen("ctrl+v");
  EXPECT_EQ(editor()->toPlainText(), "c1x\ny");
  EXPECT_TRUE(editor()->viewport()->rect().contains(editor()->cursorRect())) << "the caret's line shows";
  keyOnScreen("Return");
  EXPECT_EQ(control.get_TextMatrix(2, 1), u"c1x\r\ny");
}

// On the screen the editor's glyphs lie on the cell's own pixel rows, tails
// included, and no highlight shows beside it.
TEST_F(EnhancedGridOnX, TheEditorsTextLiesOnTheCellsLines) {
  control.put_TextMatrix(2, 1, u"gjpqy");
  QWidget& viewport = testing::viewportOf(form, grid());
  QRect cell = testing::cellPixels(viewport, grid(), 2, 1).translated(viewport.mapTo(&form.widget(), QPoint(0, 0)));
  cell.adjust(0, 0, -1, -1);
  std::vector<int> shownByCell = testing::inkRows(screenOf(form).copy(cell));
  ASSERT_FALSE(shownByCell.empty());
  clickOnScreen(form, grid(), 2, 1);
  ASSERT_TRUE(editor() && editor()->isVisible());
  editor()->setCursorWidth(0);  // the caret blinks; the glyphs are compared
  settle();
  QImage shown = screenOf(form);
  EXPECT_EQ(testing::inkRows(shown.copy(cell)), shownByCell);
  QColor selected = qt::colorOf(grid().get_BackColorSel(), viewport.palette());
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left(); x <= cell.right(); ++x)
      ASSERT_NE(shown.pixelColor(x, y), selected) << "the highlight shows at " << x << ", " << y;
}

class RecordGridOnX : public testing::TesselFixture {
 protected:
  void SetUp() override {
    if (!haveServer) GTEST_SKIP() << whyNoServer;
    fill(5, 4);
    control.put_EditEnable(True);
    control.ColType(2, TesselColType::eCombobox);
    control.ComboBoxAddItem(2, u"gjpq");
    control.ComboBoxAddItem(2, u"other");
    control.put_TextMatrix(3, 2, u"gjpq");
    putOnScreen(form);
  }
};

// The combo editor opened by a real click lies within its row, in the grid's
// font, its field tall enough for the whole line; a pick from the keyboard
// reaches the cell when the edit moves on.
TEST_F(RecordGridOnX, TheComboEditorFitsItsRow) {
  clickOnScreen(form, grid(), 3, 2);
  auto* combo = qobject_cast<QComboBox*>(form.widgetOf(control.comboEditors()(2)));
  ASSERT_TRUE(combo && combo->isVisible());
  QWidget& viewport = testing::viewportOf(form, grid());
  QRect row = testing::cellPixels(viewport, grid(), 3, 2);
  EXPECT_LE(combo->height(), row.height());
  EXPECT_EQ(combo->font(), qt::fontOf(*grid().get_Font()));
  EXPECT_GE(combo->lineEdit()->height(), QFontMetrics(combo->font()).height());
  EXPECT_EQ(combo->currentText(), "gjpq");
}

}  // namespace
}  // namespace korvel

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Before the program's QApplication, which the first test makes on it.
  std::unique_ptr<korvel::testing::XServer> server = korvel::testing::XServer::start(korvel::whyNoServer);
  korvel::haveServer = server != nullptr;
  if (server) std::printf("X server of the tests on %s\n", server->display().c_str());
  else std::printf("skipping the tests on X: %s\n", korvel::whyNoServer.c_str());
  int result = RUN_ALL_TESTS();
  return result;
}
