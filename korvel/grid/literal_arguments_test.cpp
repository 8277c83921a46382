// The members that only read their by-reference arguments take literals, as a
// C++ host writes them (the member table keeps them by reference).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "testing/headless/grid_fixture.h"
#include "testing/host_control.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

class LiteralArgumentsTest : public testing::GridFixture {
 protected:
  // The file names below are relative, so the test works in its own folder.
  LiteralArgumentsTest() : before(std::filesystem::current_path()) { std::filesystem::current_path(dir.path()); }
  ~LiteralArgumentsTest() override { std::filesystem::current_path(before); }

  testing::TempDir dir;
  std::filesystem::path before;
};

TEST_F(LiteralArgumentsTest, MembersThatOnlyReadTheirArgumentsTakeLiterals) {
  control.put_Rows(3);
  control.put_Cols(2);

  control.RenumberGrid(0);
  EXPECT_EQ(control.get_TextMatrix(2, 0), u" 2");
  control.AddControl(1, std::make_shared<testing::HostControl>());
  EXPECT_EQ(control.embeddedCount(), 1);

  control.SaveColLayout(u"layout.bin");
  EXPECT_EQ(control.LayoutChanged(u"layout.bin"), False);
  control.RestoreColLayout(u"layout.bin");

  control.SaveAllToExcel(u"out.xls");
  control.SaveSelectionToExcel(u"part.xls", 1, 0, 2, 1);
  control.SaveAllToHtml(u"out.html");
  control.SaveSelectionToHtml(u"part.html", 1, 0, 2, 1);
  for (const char* name : {"layout.bin", "out.xls", "part.xls", "out.html", "part.html"})
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / name)) << name;
}

}  // namespace
}  // namespace korvel
