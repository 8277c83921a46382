#include <gtest/gtest.h>

#include <functional>

#include "testing/headless/grid_fixture.h"
#include "testing/host_control.h"

namespace korvel {
namespace {

using testing::HostControl;

class EmbeddedTest : public testing::GridFixture {
 protected:
  EmbeddedTest() {
    control.put_Rows(8);
    control.put_Cols(5);
    control.put_EditData(True);
  }
  std::shared_ptr<HostControl> add(Long column, std::set<String> missing = {}) {
    auto c = std::make_shared<HostControl>(std::move(missing));
    ObjectRef ref = c;
    control.AddControl(column, ref);
    return c;
  }
  FlexGrid& grid() { return control.grid(); }
};

TEST_F(EmbeddedTest, TheRegisteredControlCoversTheEnteredCell) {
  auto combo = add(2);
  control.put_PositionLeft(200);
  control.put_PositionTop(-30);
  control.put_BorderStyle(1);
  driver.clickCell(grid(), 3, 2);
  EXPECT_EQ(control.editor().get_Visible(), False);
  EXPECT_TRUE(combo->Visible);
  EXPECT_EQ(combo->Left, grid().get_CellLeft() + 200 - 10);
  EXPECT_EQ(combo->Top, grid().get_CellTop() - 30 - 10);
  EXPECT_EQ(combo->Width, grid().get_CellWidth());
  EXPECT_EQ(combo->Height, grid().get_CellHeight());
  EXPECT_EQ(combo->zorders, std::vector<Integer>{0});
  // Hidden first by the exit from the previous cell, then placed.
  EXPECT_EQ(combo->calls, (std::vector<std::string>{"Visible", "Left", "Top", "Height", "Width", "ZOrder", "Visible"}));
  EXPECT_EQ(std::count(events.names.begin(), events.names.end(), "EnterCell"), 1);

  driver.clickCell(grid(), 3, 3);  // no control: hidden at exit, editor opens
  EXPECT_FALSE(combo->Visible);
  EXPECT_EQ(control.editor().get_Visible(), True);
}

TEST_F(EmbeddedTest, TheFirstRegistrationWinsAndAllAreHidden) {
  auto first = add(2), second = add(2), fixedCol = add(0), beyond = add(9);
  EXPECT_EQ(control.embeddedCount(), 4);
  driver.clickCell(grid(), 2, 2);
  EXPECT_TRUE(first->Visible);
  EXPECT_TRUE(second->zorders.empty());
  EXPECT_FALSE(second->Visible);
  for (auto& c : {first, second, fixedCol, beyond}) c->Visible = true;
  driver.clickCell(grid(), 3, 3);
  for (auto& c : {first, second, fixedCol, beyond}) EXPECT_FALSE(c->Visible);
  for (auto& c : {first, second, fixedCol, beyond}) c->Visible = true;
  driver.scroll(grid(), 2, 1);
  for (auto& c : {first, second, fixedCol, beyond}) EXPECT_FALSE(c->Visible);
  EXPECT_EQ(fixedCol->zorders.size(), 0u);
  EXPECT_EQ(beyond->zorders.size(), 0u);
}

TEST_F(EmbeddedTest, WithoutEditDataControlsAreNeverShownButScrollHidesThem) {
  control.put_EditData(False);
  auto c = add(2);
  driver.clickCell(grid(), 2, 2);
  EXPECT_TRUE(c->calls.empty());
  c->Visible = true;
  driver.scroll(grid(), 2, 1);
  EXPECT_FALSE(c->Visible);
}

TEST_F(EmbeddedTest, ClearAllControlLetsGoWithoutHiding) {
  auto c = add(2);
  driver.clickCell(grid(), 2, 2);
  ASSERT_TRUE(c->Visible);
  control.ClearAllControl();
  EXPECT_EQ(control.embeddedCount(), 0);
  EXPECT_EQ(c.use_count(), 1) << "the table released its reference";
  EXPECT_TRUE(c->Visible);
  driver.clickCell(grid(), 3, 2);
  EXPECT_TRUE(c->Visible);
  EXPECT_EQ(control.editor().get_Visible(), True);
  auto next = add(3);
  EXPECT_EQ(control.embeddedControls().front().Control, next);
}

// A host object that runs code of its own as its last reference goes.
class ReleaseHook : public Object {
 public:
  explicit ReleaseHook(std::function<void()> onRelease) : onRelease_(std::move(onRelease)) {}
  ~ReleaseHook() override { onRelease_(); }

 private:
  std::function<void()> onRelease_;
};

TEST_F(EmbeddedTest, AnObjectReleasedByClearAllControlMayRegisterAnother) {
  auto successor = std::make_shared<HostControl>();
  {
    ObjectRef leaving = std::make_shared<ReleaseHook>([&] {
      Long column = 3;
      ObjectRef next = successor;
      control.AddControl(column, next);
    });
    Long column = 2;
    control.AddControl(column, leaving);
  }
  control.ClearAllControl();
  EXPECT_EQ(control.embeddedCount(), 1);
  ASSERT_EQ(control.embeddedControls().size(), 1u);
  EXPECT_EQ(control.embeddedControls().front().Control, successor);
}

TEST_F(EmbeddedTest, AMissingMemberEndsTheEntryAndIsSkippedOnScroll) {
  auto broken = add(2, {u"ZOrder"});
  auto fine = add(1);
  driver.clickCell(grid(), 2, 2);
  EXPECT_EQ(std::count(events.names.begin(), events.names.end(), "EnterCell"), 0);
  EXPECT_FALSE(broken->Visible);
  EXPECT_EQ(control.editor().get_Visible(), False);
  auto noVisible = add(4, {u"Visible"});
  fine->Visible = true;
  driver.scroll(grid(), 2, 1);
  EXPECT_FALSE(fine->Visible) << "the failing entry is skipped, the others hidden";
  EXPECT_TRUE(form.messageBoxes().empty());
  (void)noVisible;
}

TEST_F(EmbeddedTest, AnEmptyReferenceIsFoundAndEndsTheEntry) {
  ObjectRef nothing;
  Long column = 2;
  control.AddControl(column, nothing);
  driver.clickCell(grid(), 2, 2);
  EXPECT_EQ(std::count(events.names.begin(), events.names.end(), "EnterCell"), 0);
  EXPECT_EQ(control.editor().get_Visible(), False) << "not the text editor in its place";
  EXPECT_TRUE(form.messageBoxes().empty());
}

// Clears the table from the exit's event, so that it happens inside the entry's yield.
class ClearOnLeave : public VerazerOvozEvents {
 public:
  ClearOnLeave(headless::Form& form, VerazerOvoz& control) : form_(form), control_(control) {}
  void LeaveCell(Long&, Long&) override {
    form_.post([this] { control_.ClearAllControl(); });
  }

 private:
  headless::Form& form_;
  VerazerOvoz& control_;
};

TEST_F(EmbeddedTest, ClearingTheTableDuringTheYieldIsSafe) {
  auto c = add(2);
  ClearOnLeave host(form, control);
  control.setEvents(&host);
  driver.clickCell(grid(), 2, 2);
  EXPECT_TRUE(c->Visible) << "the control found before the yield is still placed";
  EXPECT_EQ(control.embeddedCount(), 0);
}

}  // namespace
}  // namespace korvel
