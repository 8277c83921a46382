/*
 * Exercises the headless form and its driver against one small control that logs its grid and menu
 * events. Each test acts through the form, the control's site or the driver, then compares the
 * log, the focus or the form's records with what should have happened. Focus failures are injected
 * through the fixture's container faults, which the control is placed with. Many expected logs
 * depend on the fixture's starting state: an empty log, no focus and cell 1,1 current.
 */
#include "korvel/platform/headless/form.h"
#include "testing/expect_error.h"

#include <gtest/gtest.h>

#include <limits>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "testing/faulty_container.h"

namespace korvel::headless {
namespace {

ChildDesign child(String name, Single width = 1200, Single height = 300, String parent = String()) {
  ChildDesign d;
  d.name = std::move(name);
  d.width = width;
  d.height = height;
  d.parent = std::move(parent);
  return d;
}

// A control with a grid, an editor over it and a menu, logging what the grid
// and the menu report.
class GridHost : public UserControl, public FlexGridEvents {
 public:
  explicit GridHost(ControlSite& site)
      : UserControl(site),
        grid(site.AddFlexGrid(child(u"MSFlexGrid1", 3555, 2325))),
        Text1(site.AddTextBox(child(u"Text1"))),
        menu(site.AddMenu(u"copy", u"Copy")) {
    // Set before the rows and columns, so events raised while they change reach the log too; the
    // fixture's SetUp clears it.
    grid.setEvents(this);
    grid.put_Rows(30);
    grid.put_Cols(6);
    menu.Click = [this] { log.push_back("copy Click"); };
    menu.addItem(u"select", u"Select &All").Click = [this] { log.push_back("select Click"); };
    menu.addItem(u"sep", u"-");
    menu.addItem(u"hidden", u"Hidden").put_Visible(False);
    menu.addItem(u"salin", u"Copy").Click = [this] { log.push_back("salin Click"); };
  }

  void EnterCell() override { log.push_back("EnterCell " + cell()); }
  void LeaveCell() override { log.push_back("LeaveCell " + cell()); }
  void Click() override { log.push_back("Click"); }
  void DblClick() override { log.push_back("DblClick"); }
  void MouseDown(Integer button, Integer, Single, Single) override { log.push_back("MouseDown " + std::to_string(button)); }
  void MouseUp(Integer button, Integer, Single, Single) override { log.push_back("MouseUp " + std::to_string(button)); }
  void Scroll() override { log.push_back("Scroll"); }

  std::string cell() const { return std::to_string(grid.get_Row()) + "," + std::to_string(grid.get_Col()); }

  // The controls are made by the site and only referred to here, so they must outlive the host's
  // use of them.
  FlexGrid& grid;
  TextBox& Text1;
  Menu& menu;
  std::vector<std::string> log;
};

// The members depend on their order: the driver needs the form, and placing the host needs both
// the form and the faults.
struct FormTest : ::testing::Test {
  testing::ContainerFaults faults;
  Form form;
  Driver driver{form};
  GridHost& host = form.place<GridHost>({.wrap = faults.wrapping()}, 4800, 3600);
  void SetUp() override { host.log.clear(); }
};

// --- message pump -----------------------------------------------------------

TEST_F(FormTest, PostedWorkRunsInOrderIncludingWorkQueuedMeanwhile) {
  std::vector<int> ran;
  // The first message queues 3 behind the waiting 2, so the order is 1, 2, 3 and a single pump
  // runs them all.
  form.post([&] {
    ran.push_back(1);
    form.post([&] { ran.push_back(3); });
  });
  form.post([&] { ran.push_back(2); });
  EXPECT_EQ(form.pendingMessages(), 2u);
  form.pumpMessages();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(form.pendingMessages(), 0u);
}

// One pending message plus the 10000 allowed meanwhile gives 10001 runs, and the last run leaves
// one message queued for the next pump. The test asks only for more than 1000, so the bound can
// change without breaking it.
TEST_F(FormTest, WorkThatRequeuesItselfForeverDoesNotHoldThePump) {
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    form.post(again);
  };
  form.post(again);
  form.pumpMessages();
  EXPECT_GT(runs, 1000);
  EXPECT_EQ(form.pendingMessages(), 1u);
  int before = runs;
  form.pumpMessages();
  EXPECT_GT(runs, before);
}

// Each run posts itself and pumps one level deeper until the pump inside level 64 returns at once.
// The loop at that level then goes on running messages until the shared budget is spent, which
// leaves the last one queued.
TEST_F(FormTest, EndlesslyNestedPumpsEnd) {
  int runs = 0;
  std::function<void()> nest = [&] {
    ++runs;
    form.post(nest);
    form.pumpMessages();
  };
  form.post(nest);
  form.pumpMessages();
  EXPECT_GT(runs, 1);
  EXPECT_EQ(form.pendingMessages(), 1u);
}

// The first message has left the queue when it raises, so the second pump finds only the other one
// and the count ends at 2. That pump also shows that the failed one gave back its depth.
TEST_F(FormTest, AFailingMessageReachesThePumpsCallerAndIsNotRunAgain) {
  int runs = 0;
  form.post([&] {
    ++runs;
    raise(ErrorNumber::ObjectNotSet);
  });
  form.post([&] { ++runs; });
  EXPECT_EQ(testing::errorOf([&] { form.pumpMessages(); }), ErrorNumber::ObjectNotSet);
  form.pumpMessages();
  EXPECT_EQ(runs, 2);
}

// The keys are taken off the queue even though no window receives them.
TEST_F(FormTest, KeystrokesWithNoFocusedWindowAreLost) {
  form.siteFor(host).SendKeys(u"abc");
  form.pumpMessages();
  EXPECT_EQ(host.Text1.get_Text(), u"");
  EXPECT_EQ(form.pendingMessages(), 0u);
}

// --- focus ------------------------------------------------------------------

TEST_F(FormTest, InjectedFocusFailuresCountDown) {
  // A countdown of 1 lets the first request for Text1 through and fails the second. The grid's
  // request in between does not count, and the refused one leaves the focus on the grid.
  faults.failFocus(host.Text1, {.countdown = 1, .error = ErrorNumber::InvalidCall});
  host.Text1.SetFocus();
  host.grid.SetFocus();
  EXPECT_EQ(testing::errorOf([&] { host.Text1.SetFocus(); }), ErrorNumber::InvalidCall);
  EXPECT_EQ(form.focused(), &host.grid);
  host.Text1.SetFocus();
  EXPECT_EQ(form.focused(), &host.Text1);
}

TEST_F(FormTest, AlwaysFailingFocusLastsUntilCleared) {
  faults.failFocus(host.Text1, {.countdown = 0, .persists = true, .error = ErrorNumber::InvalidCall});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(testing::errorOf([&] { host.Text1.SetFocus(); }), ErrorNumber::InvalidCall);
  // A default Fault replaces the lasting one and so disarms it.
  faults.failFocus(host.Text1, testing::Fault{});
  host.Text1.SetFocus();
  EXPECT_EQ(form.focused(), &host.Text1);
}

TEST_F(FormTest, DisablingTheFocusedWindowTakesTheFocusAway) {
  host.Text1.SetFocus();
  host.Text1.put_Enabled(False);
  EXPECT_EQ(form.focused(), nullptr);
}

// --- popups -----------------------------------------------------------------

TEST_F(FormTest, APopupIsRecordedWithTheCaptionsOfItsVisibleItems) {
  // The hidden item is left out, while the separator stays and captions keep their ampersand.
  form.siteFor(host).PopupMenu(host.menu);
  ASSERT_EQ(form.popups().size(), 1u);
  EXPECT_EQ(form.popups()[0].menu, u"copy");
  EXPECT_EQ(form.popups()[0].captions, (std::vector<String>{u"Select &All", u"-", u"Copy"}));
}

// Each popup logs the menu's own Click and nothing more: an answer that names an unavailable item
// counts as no choice and raises no error.
TEST_F(FormTest, HiddenAndSeparatorItemsCannotBeChosen) {
  for (const char16_t* name : {u"hidden", u"sep"}) {
    form.answerNextPopup(name);
    form.siteFor(host).PopupMenu(host.menu);
  }
  EXPECT_EQ(host.log, (std::vector<std::string>{"copy Click", "copy Click"}));
}

// The failed popup is still recorded, and the menu's Click has already run when the error is
// raised. That is why two popups leave two copy Click entries.
TEST_F(FormTest, ChoosingAnItemTheMenuLacksIsAScriptError) {
  driver.chooseNextPopupItem(u"paste");
  EXPECT_EQ(testing::errorOf([&] { form.siteFor(host).PopupMenu(host.menu); }), ErrorNumber::InvalidCall);
  EXPECT_EQ(form.popups().size(), 1u);
  form.siteFor(host).PopupMenu(host.menu);  // the bad answer was used up
  EXPECT_EQ(host.log, (std::vector<std::string>{"copy Click", "copy Click"}));
}

// --- form bookkeeping ---------------------------------------------------------

TEST_F(FormTest, ServicesAreSharedByTheControlsOfAForm) {
  // Text set through one control's site is read through the other's, and the file service is
  // compared by address to show that it is the same object.
  GridHost& second = form.add<GridHost>(1000, 1000);
  form.siteFor(host).clipboard().SetText(u"shared");
  EXPECT_EQ(form.siteFor(second).clipboard().GetText(), u"shared");
  EXPECT_EQ(&form.siteFor(second).files(), &form.files());
  form.siteFor(second).MsgBox(u"from the second");
  EXPECT_EQ(form.messageBoxes(), (std::vector<String>{u"from the second"}));
}

TEST_F(FormTest, AControlFromAnotherFormIsRefused) {
  Form other;
  GridHost& stranger = other.add<GridHost>(100, 100);
  EXPECT_EQ(testing::errorOf([&] { form.stacking(stranger); }), ErrorNumber::InvalidCall);
  EXPECT_EQ(testing::errorOf([&] { form.resize(stranger, 10, 10); }), ErrorNumber::InvalidCall);
}

// The refusal comes before any change: the width stays 4800 and the control logs nothing.
TEST_F(FormTest, ANegativeExtentIsRefused) {
  EXPECT_EQ(testing::errorOf([&] { form.resize(host, -1, 100); }), ErrorNumber::InvalidPropertyValue);
  EXPECT_EQ(form.siteFor(host).get_Width(), 4800);
  EXPECT_TRUE(host.log.empty());
}

// The refused call leaves the stacking as the controls were added, the grid and then Text1.
TEST_F(FormTest, ZOrderTakesOnlyFrontOrBack) {
  EXPECT_EQ(testing::errorOf([&] { host.grid.ZOrder(2); }), ErrorNumber::InvalidCall);
  EXPECT_EQ(form.stacking(host), (std::vector<const Window*>{&host.grid, &host.Text1}));
}

// --- driver -------------------------------------------------------------------

TEST_F(FormTest, CellCentresFollowTheGridsGeometry) {
  // The x of cell 2,2 is 300 for column 0, a default width for column 1 and half of column 2's
  // 600. The y adds a default row, the 400 of row 1 and half a default row.
  host.grid.put_ColWidth(0, 300);
  host.grid.put_ColWidth(2, 600);
  host.grid.put_RowHeight(1, 400);
  auto [x, y] = Driver::cellCenter(host.grid, 2, 2);
  EXPECT_EQ(x, 300 + FlexGrid::DefaultColWidth + 300);
  EXPECT_EQ(y, FlexGrid::DefaultRowHeight + 400 + FlexGrid::DefaultRowHeight / 2);
  // Row 0 and column 0 stay in place when the grid scrolls. Row 6 therefore lies below rows 0 and
  // 5, two default heights down, and column 3 comes right after column 0.
  host.grid.put_TopRow(5);
  host.grid.put_LeftCol(3);
  auto [sx, sy] = Driver::cellCenter(host.grid, 6, 3);
  EXPECT_EQ(sx, 300 + FlexGrid::DefaultColWidth / 2);
  EXPECT_EQ(sy, FlexGrid::DefaultRowHeight * 2 + FlexGrid::DefaultRowHeight / 2);
}

TEST_F(FormTest, CellsOffScreenCannotBeClicked) {
  host.grid.put_ColWidth(4, 0);
  host.grid.put_TopRow(5);
  host.log.clear();
  for (auto [row, col] : {std::pair<Long, Long>{2, 1},  // scrolled out
                          {6, 4},                         // hidden column
                          {28, 1},                        // below the grid's extent
                          {30, 1},                        // past the last row
                          {6, -1}}) {
    // The init captures copy row and col, since C++17 does not let a lambda capture structured
    // bindings directly.
    EXPECT_EQ(testing::errorOf([&, row = row, col = col] { Driver::cellCenter(host.grid, row, col); }),
              ErrorNumber::InvalidPropertyArrayIndex)
        << row << "," << col;
  }
  // The point is worked out before any input is sent, so a failed click leaves no event in the
  // log.
  EXPECT_EQ(testing::errorOf([&] { driver.clickCell(host.grid, 2, 1); }), ErrorNumber::InvalidPropertyArrayIndex);
  EXPECT_TRUE(host.log.empty());
}

// Two columns of 2147483647 twips put the left edge of column 3 beyond 4294967294, more than a
// Long holds. The cell must be reported as off screen, not found at a wrapped position.
TEST_F(FormTest, CellsPastThe32BitRangeAreNotOnScreen) {
  host.grid.put_ColWidth(1, std::numeric_limits<Long>::max());
  host.grid.put_ColWidth(2, std::numeric_limits<Long>::max());
  EXPECT_EQ(testing::errorOf([&] { Driver::cellCenter(host.grid, 1, 3); }), ErrorNumber::InvalidPropertyArrayIndex);
}

// The cell changes before MouseDown is reported, and Click comes after MouseUp.
TEST_F(FormTest, ClickingACellMakesItCurrentAndFocusesTheGrid) {
  driver.clickCell(host.grid, 3, 2);
  EXPECT_EQ(host.log, (std::vector<std::string>{"LeaveCell 1,1", "EnterCell 3,2", "MouseDown 1", "MouseUp 1",
                                                "Click"}));
  EXPECT_EQ(host.grid.get_MouseRow(), 3);
  EXPECT_EQ(host.grid.get_MouseCol(), 2);
  EXPECT_EQ(form.focused(), &host.grid);
}

// Cell 1,1 stays current, so neither LeaveCell nor EnterCell is logged.
TEST_F(FormTest, ARightClickMovesNoCellAndRaisesNoClick) {
  driver.clickCell(host.grid, 3, 2, MouseButton::Right);
  EXPECT_EQ(host.log, (std::vector<std::string>{"MouseDown 2", "MouseUp 2"}));
}

// Cell 1,1 is already current, so no cell events appear. The double click adds only DblClick,
// without a second press and release.
TEST_F(FormTest, ADoubleClickFollowsTheClick) {
  driver.doubleClickCell(host.grid, 1, 1);
  EXPECT_EQ(host.log, (std::vector<std::string>{"MouseDown 1", "MouseUp 1", "Click", "DblClick"}));
}

// The cell's centre is still found for such a grid, so clickCell raises nothing; clickAt then
// drops the input and leaves the focus unset.
TEST_F(FormTest, AHiddenOrDisabledGridTakesNoClicks) {
  host.grid.put_Enabled(False);
  driver.clickCell(host.grid, 3, 2);
  host.grid.put_Enabled(True);
  host.grid.put_Visible(False);
  driver.clickCell(host.grid, 3, 2);
  driver.moveMouse(host.grid, 100, 100);
  EXPECT_TRUE(host.log.empty());
  EXPECT_EQ(form.focused(), nullptr);
}

TEST_F(FormTest, TheDriverLetsPendingKeystrokesArriveBeforeTheUserActs) {
  host.Text1.put_Text(u"abc");
  host.Text1.SetFocus();
  // Still queued when typing starts. The driver's first pump moves the caret to the end, so the
  // new letters follow abc.
  form.siteFor(host).SendKeys(u"{END}");
  driver.type(u"de");
  EXPECT_EQ(host.Text1.get_Text(), u"abcde");
}

TEST_F(FormTest, PressingAKeyInAWindowFocusesItFirst) {
  host.Text1.put_Text(u"abc");
  driver.pressKey(host.Text1, KeyCode::End);
  EXPECT_EQ(form.focused(), &host.Text1);
  EXPECT_EQ(host.Text1.get_SelStart(), 3);
  // Names no window, so it goes to Text1, which the call before left focused.
  driver.pressKey(KeyCode::Back);
  EXPECT_EQ(host.Text1.get_Text(), u"ab");
  // The focus request now raises before the key is sent, so the text stays ab.
  faults.failFocus(host.Text1, {.countdown = 0, .error = ErrorNumber::InvalidCall});
  EXPECT_EQ(testing::errorOf([&] { driver.pressKey(host.Text1, KeyCode::Back); }), ErrorNumber::InvalidCall);
  EXPECT_EQ(host.Text1.get_Text(), u"ab");
}

TEST_F(FormTest, KeysAndScrollBarsReachTheGrid) {
  // Focuses the grid without changing the cell, so that the Down key below has a target and starts
  // from 1,1.
  driver.clickCell(host.grid, 1, 1);
  host.log.clear();
  driver.pressKey(KeyCode::Down);
  EXPECT_EQ(host.grid.get_Row(), 2);
  driver.scroll(host.grid, 10, 1);
  EXPECT_EQ(host.grid.get_TopRow(), 10);
  EXPECT_EQ(host.log, (std::vector<std::string>{"LeaveCell 1,1", "EnterCell 2,1", "Scroll"}));
}

// The first drag is ignored because resizing is not yet allowed, and the width reads -1 instead of
// 2000. With the setting at 3, both column and row drags take effect.
TEST_F(FormTest, DraggingLineEdgesFollowsAllowUserResizing) {
  driver.resizeCol(host.grid, 1, 2000);
  EXPECT_EQ(host.grid.get_ColWidth(1), -1);
  host.grid.put_AllowUserResizing(3);
  driver.resizeCol(host.grid, 1, 2000);
  driver.resizeRow(host.grid, 1, 500);
  EXPECT_EQ(host.grid.get_ColWidth(1), 2000);
  EXPECT_EQ(host.grid.get_RowHeight(1), 500);
}

}  // namespace
}  // namespace korvel::headless
