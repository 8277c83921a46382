// Both controls on the Qt form, used as a person uses them: Qt Test's clicks
// land on the grid view's pixels and its keys on the widget Qt has focused.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "korvel/platform/base/text.h"
#include "korvel/platform/qt/conversions.h"
#include "testing/headless/grid_fixture.h"
#include "testing/headless/tessel_fixture.h"

namespace korvel {
namespace {

// The viewport that shows a grid, where a person's clicks land.
QWidget& viewportOf(qt::Form& form, const FlexGrid& grid) {
  auto* view = qobject_cast<QAbstractScrollArea*>(form.widgetOf(grid));
  EXPECT_NE(view, nullptr);
  return *view->viewport();
}

// A cell's pixels on the viewport.
QRect cellPixels(const QWidget& viewport, const FlexGrid& grid, Long row, Long col) {
  auto cell = grid.cellBounds(row, col);
  EXPECT_TRUE(cell.has_value());
  int dpiX = viewport.logicalDpiX(), dpiY = viewport.logicalDpiY();
  QPoint topLeft(qt::pixelsOf(Single(cell->left), dpiX), qt::pixelsOf(Single(cell->top), dpiY));
  QPoint end(qt::pixelsOf(Single(cell->left + cell->width), dpiX),
             qt::pixelsOf(Single(cell->top + cell->height), dpiY));
  return QRect(topLeft, end - QPoint(1, 1));
}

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
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "a0\ta1\ta2\rb0\tb1\tb2\rc0\tc1\tc2");
}

TEST_F(EnhancedGridOnQt, AHeaderClickSortsTheColumn) {
  control.put_SortOnHeader(True);
  const char16_t* shuffled[] = {u"d", u"b", u"e", u"a", u"c"};
  for (Long r = 1; r < 6; ++r) control.put_TextMatrix(r, 2, shuffled[r - 1]);
  clickCell(form, grid(), 3, 1);
  clickCell(form, grid(), 0, 2);
  for (Long r = 1; r < 6; ++r) EXPECT_EQ(control.get_TextMatrix(r, 2), String(1, char16_t(u'a' + r - 1))) << r;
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

}  // namespace
}  // namespace korvel
