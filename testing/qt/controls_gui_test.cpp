// Both controls on the Qt form, used as a person uses them: Qt Test's clicks
// land on the grid view's pixels and its keys on the widget Qt has focused.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "korvel/platform/base/text.h"
#include "korvel/platform/qt/conversions.h"
#include "testing/headless/grid_fixture.h"
#include "testing/headless/tessel_fixture.h"
#include "testing/qt/grid_pixels.h"

namespace korvel {
namespace {

using testing::cellPixels;
using testing::inkRows;
using testing::viewportOf;

void clickCell(qt::Form& form, const FlexGrid& grid, Long row, Long col, Qt::MouseButton button = Qt::LeftButton) {
  QWidget& viewport = viewportOf(form, grid);
  QTest::mouseClick(&viewport, button, Qt::NoModifier, cellPixels(viewport, grid, row, col).center());
}

// Chooses the item of that caption in the next menu that opens, clicking it
// as a person does; an empty caption closes the menu with Escape.
void chooseInNextMenu(const QString& caption) {
  QTimer::singleShot(0, [caption] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu open";
    if (caption.isEmpty()) {
      QTest::keyClick(menu, Qt::Key_Escape);
      return;
    }
    for (QAction* action : menu->actions())
      if (action->text() == caption) {
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        return;
      }
    ADD_FAILURE() << "no item " << caption.toStdString();
    menu->close();
  });
}

class EnhancedGridOnQt : public testing::GridFixture {
 protected:
  EnhancedGridOnQt() {
    control.put_Rows(6);
    control.put_Cols(4);
    for (Long r = 0; r < 6; ++r)
      for (Long c = 0; c < 4; ++c) control.put_TextMatrix(r, c, String(1, char16_t(u'a' + r)) + integerText(c));
  }
  FlexGrid& grid() { return control.grid(); }
  QWidget* editorWidget() { return form.widgetOf(control.editor()); }
};

// Enter keeps what was typed, Escape abandons it; either way the editor goes.
TEST_F(EnhancedGridOnQt, TypingInAClickedCellEndsWithEnterOrEscape) {
  control.put_EditData(True);
  struct Case {
    Qt::Key key;
    const char16_t* kept;
  };
  for (Case c : {Case{Qt::Key_Return, u"c1+x"}, Case{Qt::Key_Escape, u"c1"}}) {
    control.put_TextMatrix(2, 1, u"c1");
    clickCell(form, grid(), 2, 1);
    form.pumpMessages();  // the editor's End key arrives
    QWidget* typedInto = QApplication::focusWidget();
    ASSERT_EQ(typedInto, editorWidget()) << "the editor has the focus";
    EXPECT_TRUE(editorWidget()->isVisible());
    EXPECT_TRUE(editorWidget()->geometry().intersects(cellPixels(viewportOf(form, grid()), grid(), 2, 1)));
    QTest::keyClicks(typedInto, "+x");
    QTest::keyClick(typedInto, c.key);
    EXPECT_EQ(control.get_TextMatrix(2, 1), c.kept) << toUtf8(c.kept);
    EXPECT_FALSE(editorWidget()->isVisible());
    clickCell(form, grid(), 4, 2);  // leaving the cell writes nothing more
    EXPECT_EQ(control.get_TextMatrix(2, 1), c.kept) << toUtf8(c.kept);
  }
}

TEST_F(EnhancedGridOnQt, SelectAllFromTheRightClickMenuCopiesTheGridWithItsHeadings) {
  control.put_Rows(3);
  control.put_Cols(3);
  chooseInNextMenu("Select &All");
  clickCell(form, grid(), 1, 1, Qt::RightButton);
  chooseInNextMenu("");  // the next opening copies what is selected
  clickCell(form, grid(), 1, 1, Qt::RightButton);
  // Clip keeps the grid's separators; the clipboard has the platform's line ends.
  EXPECT_EQ(grid().get_Clip(), u"a0\ta1\ta2\rb0\tb1\tb2\rc0\tc1\tc2");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "a0\ta1\ta2\nb0\tb1\tb2\nc0\tc1\tc2");
}

TEST_F(EnhancedGridOnQt, AHeaderClickSortsTheColumn) {
  control.put_SortOnHeader(True);
  const char16_t* shuffled[] = {u"d", u"b", u"e", u"a", u"c"};
  for (Long r = 1; r < 6; ++r) control.put_TextMatrix(r, 2, shuffled[r - 1]);
  clickCell(form, grid(), 3, 1);
  clickCell(form, grid(), 0, 2);
  for (Long r = 1; r < 6; ++r) EXPECT_EQ(control.get_TextMatrix(r, 2), String(1, char16_t(u'a' + r - 1))) << r;
}

// What the form shows over the grid is the grid view's own picture: no child
// lies over it until the user opens one, nor after it closes.
TEST_F(EnhancedGridOnQt, OnlyTheGridShowsOverItsAreaUnlessAnEditIsOpen) {
  QWidget& view = *form.widgetOf(grid());
  auto gridArea = [&] {
    QImage shown = form.screenshot();
    return shown.copy(QRect(view.mapTo(&form.widget(), QPoint(0, 0)), view.size()));
  };
  auto ownPicture = [&] { return view.grab().toImage().convertToFormat(gridArea().format()); };
  EXPECT_TRUE(gridArea() == ownPicture()) << "at creation";
  control.put_EditData(True);
  clickCell(form, grid(), 2, 1);
  form.pumpMessages();
  ASSERT_TRUE(editorWidget()->isVisible());
  EXPECT_FALSE(gridArea() == ownPicture()) << "the editor shows";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(gridArea() == ownPicture()) << "after the edit";
}

// A text longer than the cell stays on one line: the editor scrolls it
// sideways under the caret, and the next edit shows it again.
TEST_F(EnhancedGridOnQt, TheEditorKeepsALongTextOnOneLineWithTheCaretInView) {
  control.put_EditData(True);
  control.put_TextMatrix(2, 1, u"Call before delivery");
  for (int edit = 0; edit < 2; ++edit) {
    clickCell(form, grid(), 2, 1);
    form.pumpMessages();
    auto* editor = qobject_cast<QPlainTextEdit*>(editorWidget());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    QTest::keyClick(editor, Qt::Key_Y);
    EXPECT_EQ(editor->document()->lineCount(), 1) << "no wrapped line";
    EXPECT_TRUE(editor->viewport()->rect().contains(editor->cursorRect())) << "the caret shows";
    EXPECT_GT(editor->horizontalScrollBar()->value(), 0) << "scrolled sideways to the caret";
    EXPECT_FALSE(editor->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(editor->verticalScrollBar()->isVisible());
    QTest::keyClick(editor, Qt::Key_Return);
    clickCell(form, grid(), 4, 2);
  }
  EXPECT_EQ(control.get_TextMatrix(2, 1), u"Call before deliveryyy");
}

// Enter ends the edit, so no second line is typed; a pasted one stays, and
// the caret's line shows.
TEST_F(EnhancedGridOnQt, APastedLineBreakStaysInTheText) {
  control.put_EditData(True);
  clickCell(form, grid(), 2, 1);
  form.pumpMessages();
  auto* editor = qobject_cast<QPlainTextEdit*>(editorWidget());
  ASSERT_TRUE(editor && editor->isVisible());
  QGuiApplication::clipboard()->setText("x\ny");
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(control.editor().get_Text(), u"c1x\r\ny");
  EXPECT_EQ(editor->toPlainText(), "c1x\ny");
  EXPECT_TRUE(editor->viewport()->rect().contains(editor->cursorRect())) << "the second line shows";
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(control.get_TextMatrix(2, 1), u"c1x\r\ny");
}

// The editor shows the text on the cell's own lines, tails and all, and
// nothing of the highlighted cell shows beside it.
TEST_F(EnhancedGridOnQt, TheEditorShowsTheCellsTextWhereTheCellDoes) {
  control.put_EditData(True);
  control.put_TextMatrix(2, 1, u"gjpqy");
  QWidget& viewport = viewportOf(form, grid());
  QRect cell = cellPixels(viewport, grid(), 2, 1).translated(viewport.mapTo(&form.widget(), QPoint(0, 0)));
  cell.adjust(0, 0, -1, -1);  // the cell's own pixels, not its grid lines
  std::vector<int> shownByCell = inkRows(form.screenshot().copy(cell));
  ASSERT_FALSE(shownByCell.empty());

  clickCell(form, grid(), 2, 1);
  form.pumpMessages();
  auto* editor = qobject_cast<QPlainTextEdit*>(editorWidget());
  ASSERT_TRUE(editor && editor->isVisible());
  editor->setCursorWidth(0);  // the caret blinks; the glyphs are compared
  QImage shown = form.screenshot();
  EXPECT_EQ(inkRows(shown.copy(cell)), shownByCell);
  QColor selected = qt::colorOf(grid().get_BackColorSel(), viewport.palette());
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left(); x <= cell.right(); ++x)
      ASSERT_NE(shown.pixelColor(x, y), selected) << "the highlight shows at " << x << ", " << y;
}

class RecordGridOnQt : public testing::TesselFixture {};

// Each click turns the box over; the cell, current after the first, shows it.
TEST_F(RecordGridOnQt, AClickOnACheckBoxCellTogglesItsPicture) {
  fill(5, 4);
  control.put_EditEnable(True);
  control.ColType(2, TesselColType::eCheckbox);
  control.put_TextMatrix(3, 2, u"U");
  QWidget& viewport = viewportOf(form, grid());
  QRect cell = cellPixels(viewport, grid(), 3, 2);
  std::vector<QImage> shown;
  for (const char16_t* marker : {u"C", u"U", u"C"}) {
    clickCell(form, grid(), 3, 2);
    EXPECT_EQ(control.get_TextMatrix(3, 2), marker);
    shown.push_back(viewport.grab(cell).toImage());
  }
  EXPECT_EQ(grid().cellPicture(3, 2), control.checkedImage().get_Picture());
  EXPECT_NE(shown[0], shown[1]) << "the cell shows the other picture";
  EXPECT_EQ(shown[0], shown[2]);
}

// The combo editor lies within the row it edits, in the grid's font, and its
// field is tall enough for the font's whole line.
TEST_F(RecordGridOnQt, TheComboEditorFitsTheRow) {
  fill(5, 4);
  control.put_EditEnable(True);
  control.ColType(2, TesselColType::eCombobox);
  control.ComboBoxAddItem(2, u"gjpq");
  control.put_TextMatrix(3, 2, u"gjpq");
  clickCell(form, grid(), 3, 2);
  form.pumpMessages();
  auto* combo = qobject_cast<QComboBox*>(form.widgetOf(control.comboEditors()(2)));
  ASSERT_TRUE(combo && combo->isVisible());
  QWidget& viewport = viewportOf(form, grid());
  QRect row = cellPixels(viewport, grid(), 3, 2).translated(viewport.mapTo(combo->parentWidget(), QPoint(0, 0)));
  // Placed from the grid's own top, the editor lies a frame's width higher.
  int frame = qobject_cast<QFrame*>(form.widgetOf(grid()))->frameWidth();
  EXPECT_LE(combo->height(), row.height());
  EXPECT_GE(combo->geometry().top(), row.top() - frame);
  EXPECT_LE(combo->geometry().bottom(), row.bottom());
  EXPECT_EQ(combo->font(), qt::fontOf(*grid().get_Font()));
  EXPECT_GE(combo->lineEdit()->height(), QFontMetrics(combo->font()).height()) << "no clipped tails";
}

}  // namespace
}  // namespace korvel
