/*
 * Drives a real grid view through Qt's accessibility interfaces and checks what a screen reader
 * would get: the table and its cells, focus, selection, change events and the check boxes' toggle.
 * The fixture shows the view and installs a handler that copies each event into one process-wide
 * list, which event tests examine by type after the step under test. Checks that need events are
 * skipped where accessibility cannot be activated; the rest query the interfaces directly.
 */
#include "korvel/platform/qt/accessible_grid.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QTest>

#include "korvel/platform/base/text.h"
#include "korvel/platform/qt/conversions.h"
#include "korvel/platform/qt/grid_view.h"
#include "testing/flex_grid_checks.h"
#include "testing/qt/application.h"
#include "testing/qt/direct_entry.h"

#if __has_include(<qpa/qplatformaccessibility.h>)
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#define KORVEL_CAN_ACTIVATE_ACCESSIBILITY 1
#endif

namespace korvel::qt {
namespace {

using testing::DirectEntry;
using testing::GridOnHost;

// What one accessibility event named, read as it went out.
struct Heard {
  QAccessible::Event type;
  // Compared by identity only and not owned here. The interface can be gone or renamed by the time
  // a test looks, which is why the name is copied alongside it.
  QAccessibleInterface* about;
  QString name;
};

// Qt's update handler is a plain function pointer and cannot carry the fixture, so the events live
// in a static. They outlast each test, and the fixture's constructor has to clear them.
std::vector<Heard>& heard() {
  static std::vector<Heard> events;
  return events;
}

// Qt sends accessibility events only while its platform says accessibility is
// active, as it does once a screen reader asks; offscreen, only its platform
// interface turns it on.
bool activateAccessibility(bool on) {
#ifdef KORVEL_CAN_ACTIVATE_ACCESSIBILITY
  // The platform may offer no accessibility object; the function then falls through to false, as
  // it does without the private headers.
  if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility()) {
    platform->setActive(on);
    // The result says whether Qt ended in the requested state, so a successful switch-off also
    // returns true.
    return QAccessible::isActive() == on;
  }
#endif
  (void)on;
  return false;
}

void hear(QAccessibleEvent* event) {
  QAccessibleInterface* about = event->accessibleInterface();
  heard().push_back({event->type(), about, about ? about->text(QAccessible::Name) : QString()});
}

// The two pictures a check-box cell shows.
std::pair<PictureRef, PictureRef> boxes() {
  // Both pictures have the same size, and only their meaning is set apart: that is what the cell's
  // checkable and checked states are tested against.
  auto checked = std::make_shared<Picture>(2, 2), unchecked = std::make_shared<Picture>(2, 2);
  checked->setMeaning(Picture::Meaning::CheckedBox);
  unchecked->setMeaning(Picture::Meaning::UncheckedBox);
  return {checked, unchecked};
}

// A grid of 6 rows by 4 columns (one fixed row and column) whose cells read
// "r<row>c<col>", in a focused view, with accessibility active and its events heard.
class AccessibleGridTest : public ::testing::Test {
 protected:
  AccessibleGridTest() : g(6, 4, 6000, 3000) {
    for (Long r = 0; r < 6; ++r)
      for (Long c = 0; c < 4; ++c) g.grid.put_TextMatrix(r, c, u"r" + integerText(r) + u"c" + integerText(c));
    view.emplace(g.grid, entry);
    view->resize(pixelsOf(6000, view->logicalDpiX()), pixelsOf(3000, view->logicalDpiY()));
    view->show();
    // A widget holds the focus only in the active window, so activation comes before setFocus.
    QApplication::setActiveWindow(&*view);
    view->setFocus();
    active = activateAccessibility(true);
    // The handler goes in before the pending events are processed and the interface is queried;
    // the list is cleared last, so a test starts without the events of showing and focusing the
    // view.
    previous_ = QAccessible::installUpdateHandler(hear);
    QApplication::processEvents();
    table = QAccessible::queryAccessibleInterface(&*view);
    heard().clear();
  }
  ~AccessibleGridTest() override {
    // The body runs before the members are destroyed, so the previous handler is back in place by
    // the time the view goes away.
    QAccessible::installUpdateHandler(previous_);
    activateAccessibility(false);
  }
  // Events are heard only where accessibility could be turned on.
  bool needEvents() {
    if (!active) std::printf("skipped: Qt's platform headers (qt6-base-private-dev) turn accessibility on\n");
    return active;
  }

  QAccessibleTableInterface& tableOf() { return *table->tableInterface(); }
  // A scrollable cell, by the table's indexes.
  QAccessibleInterface* cell(int row, int col) { return tableOf().cellAt(row, col); }
  // Returns copies in the order they were heard, which stay valid when a test clears the list
  // afterwards.
  std::vector<Heard> heardOf(QAccessible::Event type) {
    std::vector<Heard> some;
    for (const Heard& h : heard())
      if (h.type == type) some.push_back(h);
    return some;
  }

  // Members are destroyed in reverse order: the view goes first, then the entry and the grid it
  // was built from.
  GridOnHost g;
  DirectEntry entry;
  std::optional<GridView> view;
  QAccessibleInterface* table = nullptr;
  bool active = false;

 private:
  QAccessible::UpdateHandler previous_ = nullptr;
};

TEST_F(AccessibleGridTest, TheViewIsATableOfTheScrollableCellsUnderTheFixedOnes) {
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->tableInterface(), nullptr);
  EXPECT_EQ(table->role(), QAccessible::Table);
  EXPECT_EQ(tableOf().rowCount(), 5);
  EXPECT_EQ(tableOf().columnCount(), 3);
  EXPECT_EQ(table->childCount(), 24) << "every cell of the grid, the fixed ones too";

  // Table indexes leave out the fixed row and column, so (1, 2) here is row 2, column 3 of the
  // grid, and its headers are r0c3 and r2c0.
  QAccessibleInterface* c = cell(1, 2);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->text(QAccessible::Name), "r2c3");
  EXPECT_EQ(c->role(), QAccessible::Cell);
  EXPECT_EQ(c->parent(), table);
  QAccessibleTableCellInterface* place = c->tableCellInterface();
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->rowIndex(), 1);
  EXPECT_EQ(place->columnIndex(), 2);
  EXPECT_EQ(place->table(), table);
  ASSERT_EQ(place->columnHeaderCells().size(), 1);
  EXPECT_EQ(place->columnHeaderCells()[0]->text(QAccessible::Name), "r0c3");
  EXPECT_EQ(place->columnHeaderCells()[0]->role(), QAccessible::ColumnHeader);
  ASSERT_EQ(place->rowHeaderCells().size(), 1);
  EXPECT_EQ(place->rowHeaderCells()[0]->text(QAccessible::Name), "r2c0");
  EXPECT_EQ(place->rowHeaderCells()[0]->role(), QAccessible::RowHeader);
  EXPECT_EQ(tableOf().columnDescription(2), "r0c3");
  EXPECT_EQ(tableOf().rowDescription(1), "r2c0");

  // Children, unlike table indexes, count the fixed cells too, row by row: row 2, column 3 of a
  // grid four columns wide is child 11.
  int index = table->indexOfChild(c);
  EXPECT_EQ(index, 2 * 4 + 3);
  EXPECT_EQ(table->child(index), c) << "one interface per cell";
  EXPECT_EQ(table->childAt(c->rect().center().x(), c->rect().center().y()), c);
  EXPECT_EQ(c->rect().size(), view->cellRect(2, 3)->size());
  // The table's rows run from 0 to 4 and its columns from 0 to 2, so each of these two cells lies
  // one past an end and gives null.
  EXPECT_EQ(cell(5, 0), nullptr);
  EXPECT_EQ(cell(0, 3), nullptr);
}

TEST_F(AccessibleGridTest, TheCurrentCellIsTheFocusedChildAndTheSelectionIsRead) {
  ASSERT_TRUE(view->hasFocus());
  g.grid.put_Row(2);
  g.grid.put_Col(3);
  EXPECT_EQ(table->focusChild(), cell(1, 2));
  EXPECT_TRUE(cell(1, 2)->state().focused);
  EXPECT_FALSE(cell(0, 0)->state().focused);

  // The selection runs from grid cell (2, 1) to (4, 3), three rows by three columns, hence 9
  // cells. In table indexes those rows are 1 to 3.
  g.grid.put_Col(1);
  g.grid.put_RowSel(4);
  g.grid.put_ColSel(3);  // rows 2..4 across every scrollable column
  EXPECT_EQ(tableOf().selectedCellCount(), 9);
  EXPECT_EQ(tableOf().selectedCells().size(), 9);
  EXPECT_EQ(tableOf().selectedRows(), (QList<int>{1, 2, 3}));
  EXPECT_TRUE(tableOf().isRowSelected(2));
  EXPECT_FALSE(tableOf().isRowSelected(0));
  EXPECT_EQ(tableOf().selectedColumns(), QList<int>{}) << "no column is selected over all its rows";
  EXPECT_TRUE(cell(3, 2)->state().selected);
  EXPECT_TRUE(cell(3, 2)->tableCellInterface()->isSelected());
  EXPECT_FALSE(cell(4, 0)->state().selected);

  if (!needEvents()) GTEST_SKIP() << "Qt's accessibility cannot be turned on here";
  // Drops what the selection steps above sent, so that exactly one Focus event can be expected
  // from the key.
  heard().clear();
  QTest::keyClick(&*view, Qt::Key_Down);  // collapses the selection onto row 3
  EXPECT_EQ(g.grid.get_Row(), 3);
  std::vector<Heard> focus = heardOf(QAccessible::Focus);
  ASSERT_EQ(focus.size(), 1u);
  EXPECT_EQ(focus[0].about, cell(2, 0));
  EXPECT_EQ(focus[0].name, "r3c1");
  EXPECT_FALSE(heardOf(QAccessible::SelectionWithin).empty());
  std::vector<Heard> removed = heardOf(QAccessible::SelectionRemove);
  // Table cell (3, 2) is grid cell (4, 3), inside the old selection and outside the new one. The
  // checks above had already asked for it, so it has an interface to be told through.
  EXPECT_TRUE(std::any_of(removed.begin(), removed.end(), [&](const Heard& h) { return h.about == cell(3, 2); }))
      << "a cell read before hears it left the selection";
}

TEST_F(AccessibleGridTest, TheViewTakingTheFocusFocusesTheCurrentCell) {
  if (!needEvents()) GTEST_SKIP() << "Qt's accessibility cannot be turned on here";
  view->clearFocus();
  QApplication::processEvents();
  // While the view lacks the focus, the current cell must not be reported as focused.
  EXPECT_NE(table->focusChild(), cell(0, 0));
  heard().clear();
  view->setFocus();
  QApplication::processEvents();
  std::vector<Heard> focus = heardOf(QAccessible::Focus);
  ASSERT_FALSE(focus.empty());
  EXPECT_EQ(focus.back().about, cell(0, 0)) << "after the view's own focus, the cell's";
}

TEST_F(AccessibleGridTest, ChangedTextsAndCheckBoxesAreToldOnTheCellsRead) {
  if (!needEvents()) GTEST_SKIP() << "Qt's accessibility cannot be turned on here";
  // Asking for the cell creates its interface, so this must come before the texts change. It is
  // grid cell (1, 2); grid cell (4, 2) is never asked for and so stays silent.
  QAccessibleInterface* read = cell(0, 1);
  heard().clear();
  g.grid.put_TextMatrix(1, 2, u"new");
  g.grid.put_TextMatrix(4, 2, u"unread");
  std::vector<Heard> named = heardOf(QAccessible::NameChanged);
  ASSERT_EQ(named.size(), 1u) << "only cells read so far hear of their changes";
  EXPECT_EQ(named[0].about, read);
  EXPECT_EQ(named[0].name, "new");

  auto [checked, unchecked] = boxes();
  // CellPicture applies to the current cell, so Row and Col are first moved to the cell already
  // read.
  g.grid.put_Row(1);
  g.grid.put_Col(2);
  g.grid.putref_CellPicture(unchecked);
  EXPECT_TRUE(read->state().checkable);
  EXPECT_FALSE(read->state().checked);
  EXPECT_EQ(read->text(QAccessible::Name), "") << "a check box's text is its marker, no name";
  heard().clear();
  g.grid.putref_CellPicture(checked);
  EXPECT_TRUE(read->state().checked);
  ASSERT_EQ(heardOf(QAccessible::StateChanged).size(), 1u);
  EXPECT_EQ(heardOf(QAccessible::StateChanged)[0].about, read);
  EXPECT_FALSE(cell(0, 0)->state().checkable);
  ASSERT_NE(read->actionInterface(), nullptr);
  EXPECT_EQ(read->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
  EXPECT_EQ(cell(0, 0)->actionInterface(), nullptr) << "only check boxes toggle";
}

// The Toggle action is a click on the cell, which the grid hears as a
// person's: the control that made the box decides what it does.
TEST_F(AccessibleGridTest, ACheckBoxsToggleActionClicksTheCell) {
  auto [checked, unchecked] = boxes();
  g.grid.put_Row(3);
  g.grid.put_Col(2);
  g.grid.putref_CellPicture(unchecked);
  // Moves the current cell away, to (1, 2), so the click has a cell to leave. The recorder is made
  // only after this, which keeps the setup's own moves out of the list.
  g.grid.put_Row(1);
  testing::RecordingGridEvents events(g.grid);
  cell(2, 1)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  // The cell change comes complete before the mouse events, so a Click handler already finds (3,
  // 2) as the current cell.
  EXPECT_EQ(events.take(), (std::vector<std::string>{"LeaveCell 1,2", "RowColChange 3,2", "EnterCell 3,2",
                                                      "SelChange 3,2", "MouseDown 3,2", "MouseUp 3,2", "Click 3,2"}));
}

// Lines that came or went move the cells: the table starts again from them.
TEST_F(AccessibleGridTest, LinesThatComeOrGoResetTheTable) {
  if (!needEvents()) GTEST_SKIP() << "Qt's accessibility cannot be turned on here";
  // The id is kept rather than the pointer, because the interface is to be deleted and looking up
  // an old id simply gives null.
  QAccessible::Id before = QAccessible::uniqueId(cell(4, 2));
  g.grid.put_Rows(3);
  EXPECT_EQ(heardOf(QAccessible::TableModelChanged).size(), 1u);
  EXPECT_EQ(QAccessible::accessibleInterface(before), nullptr) << "cells of gone lines are gone";
  // Three rows remain with the fixed one: two scrollable rows, and 3 * 4 = 12 children.
  EXPECT_EQ(tableOf().rowCount(), 2);
  EXPECT_EQ(table->childCount(), 12);
  EXPECT_EQ(cell(4, 2), nullptr);
  ASSERT_NE(cell(1, 2), nullptr);
  EXPECT_EQ(cell(1, 2)->text(QAccessible::Name), "r2c3");
}

}  // namespace
}  // namespace korvel::qt
