// Both controls in a real window on an X server of the test's own (Xvfb),
// used with xdotool's real pointer and keys: what differs from the offscreen
// platform (window activation, focus, popup menus) is met as a person meets it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "korvel/grid/VerazerOvoz.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/qt/conversions.h"
#include "korvel/platform/qt/form.h"
#include "korvel/recordgrid/Tessel.h"
#include "testing/qt/x_server.h"

namespace korvel {
namespace {

// The X server, then the application on it; the offscreen platform where
// there is no server, and every test skipped.
class RealDisplay final : public ::testing::Environment {
 public:
  void SetUp() override {
    server_ = testing::XServer::start(why_);
    if (!server_) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  void TearDown() override {
    app_.reset();
    server_.reset();
  }
  const std::string* missing() const { return server_ ? nullptr : &why_; }

 private:
  std::unique_ptr<testing::XServer> server_;
  std::string why_;
  int argc_ = 1;
  char name_[20] = "korvel_window_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

RealDisplay* const display = static_cast<RealDisplay*>(::testing::AddGlobalTestEnvironment(new RealDisplay));

// A record grid, then an enhanced grid, side by side on a shown, active form.
class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string* why = display->missing()) GTEST_SKIP() << *why;
    records = &form.add<Tessel>(4000, 3000);
    enhanced = &form.add<VerazerOvoz>(6000, 3000);
    records->put_Cols(3);
    records->put_Rows(5);
    enhanced->put_Rows(6);
    enhanced->put_Cols(4);
    for (Long r = 0; r < 6; ++r)
      for (Long c = 0; c < 4; ++c) enhanced->put_TextMatrix(r, c, String(1, char16_t(u'a' + r)) + integerText(c));
    enhanced->put_EditData(True);
    QWidget& window = form.widget();
    form.widgetOf(*enhanced).move(form.widgetOf(*records).width() + 10, 0);
    window.resize(900, 300);
    window.move(0, 0);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A message box would wait for a person: each is answered at once (and recorded by the form).
    QObject::connect(&answerer, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    answerer.start(50);
  }

  QWidget& viewportOf(const FlexGrid& grid) {
    return *qobject_cast<QAbstractScrollArea*>(form.widgetOf(grid))->viewport();
  }
  // The screen point at the middle of a cell.
  QPoint onScreen(const FlexGrid& grid, Long row, Long col) {
    auto cell = *grid.cellBounds(row, col);
    QWidget& viewport = viewportOf(grid);
    int dpi = viewport.logicalDpiX();
    return viewport.mapToGlobal(QPoint(qt::pixelsOf(Single(cell.left + cell.width / 2), dpi),
                                       qt::pixelsOf(Single(cell.top + cell.height / 2), dpi)));
  }
  void click(const FlexGrid& grid, Long row, Long col, int button = 1) {
    QPoint at = onScreen(grid, row, col);
    testing::xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", QString::number(button)});
    settle();
  }
  void keys(const QStringList& names) {
    QStringList args{"key", "--delay", "30"};
    testing::xdotool(args + names);
    settle();
  }
  // Lets what the server sent arrive and the posted work run.
  void settle() {
    QTest::qWait(150);
    form.pumpMessages();
  }
  // The widget Qt has focused shows the window the form has focused.
  void expectFocusOn(const Window& window) {
    EXPECT_EQ(form.focused(), &window) << toUtf8(window.name());
    EXPECT_EQ(QApplication::focusWidget(), form.widgetOf(window)) << toUtf8(window.name());
  }

  qt::Form form;
  Tessel* records = nullptr;
  VerazerOvoz* enhanced = nullptr;
  QTimer answerer;
};

TEST_F(RealWindowTest, SelectAllFromTheMenuDuringAnEditShowsNoMessage) {
  FlexGrid& grid = enhanced->grid();
  click(grid, 2, 1);
  keys({"exclam"});
  ASSERT_TRUE(enhanced->editor().get_Visible());
  // The menu opens at the pointer: its item is clicked where it shows.
  QTimer::singleShot(300, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions())
      if (action->text() == "Select &All") {
        QPoint at = menu->mapToGlobal(menu->actionGeometry(action).center());
        testing::xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
      }
  });
  click(grid, 3, 2, 3);
  ASSERT_EQ(form.popups().size(), 1u);
  EXPECT_TRUE(form.messageBoxes().empty()) << toUtf8(form.messageBoxes().front());
  EXPECT_EQ(grid.get_RowSel(), 5);
  EXPECT_EQ(grid.get_ColSel(), 3);
  EXPECT_TRUE(grid.get_Visible());
  EXPECT_EQ(enhanced->get_TextMatrix(2, 1), u"c1!") << "the edit the right-click ended is kept";
  EXPECT_FALSE(enhanced->editor().get_Visible());
  expectFocusOn(grid);
}

TEST_F(RealWindowTest, TheKeysReachTheFirstControlFromTheStartAndTabMovesOn) {
  FlexGrid& first = records->grid();
  FlexGrid& second = enhanced->grid();
  expectFocusOn(first);
  Long row = first.get_Row();
  keys({"Down"});
  EXPECT_EQ(first.get_Row(), row + 1) << "the arrows move the current cell at once";
  keys({"Tab"});
  expectFocusOn(second);
  keys({"shift+Tab"});
  expectFocusOn(first);
  keys({"shift+Tab"});
  EXPECT_NE(form.focused(), &first) << "Shift+Tab goes round to the last control";
  EXPECT_TRUE(form.focused() == &second || form.focused() == &enhanced->editor());
}

// Tab leaves an open editor for the next control, as a form's Tab leaves a
// text box; the edit stays and is written when the cell is left.
TEST_F(RealWindowTest, TabDuringAnEditMovesOnAndKeepsTheEdit) {
  FlexGrid& grid = enhanced->grid();
  click(grid, 2, 1);
  expectFocusOn(enhanced->editor());
  keys({"x", "Tab"});
  expectFocusOn(records->grid());
  EXPECT_EQ(enhanced->editor().get_Text(), u"c1x") << "the editor took no Tab";
  click(grid, 4, 2);
  EXPECT_EQ(enhanced->get_TextMatrix(2, 1), u"c1x");
}

}  // namespace
}  // namespace korvel
