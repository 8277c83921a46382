#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "korvel/platform/base/text.h"
#include "testing/headless/grid_fixture.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

class ControlExportTest : public testing::GridFixture {
 protected:
  ControlExportTest() {
    control.put_Rows(2);
    control.put_Cols(2);
    control.put_TextMatrix(0, 0, u"a");
    control.put_TextMatrix(1, 1, u"x<y");
  }
  std::string contents(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  String path(const std::string& name) { return fromUtf8((dir / name).string()); }
  testing::TempDir dir;
};

TEST_F(ControlExportTest, HtmlPagesOfTheWholeGridAndOfARectangle) {
  String all = path("all.html");
  control.SaveAllToHtml(all);
  const std::string head =
      "<html><head><meta http-equiv='Content-Language' content='en-us'>"
      "<meta http-equiv='Content-Type' content='text/html; charset=windows-1252'></head>"
      "<body><table border=1 width=100%>";
  EXPECT_EQ(contents("all.html"), head +
                                      "<tr><td>a</td><td>&nbsp;</td></tr><tr><td>&nbsp;</td><td>x&lt;y</td></tr>"
                                      "</table></body></html>");
  String part = path("part.html");
  Long r0 = 1, c0 = 1, r1 = 1, c1 = 1;
  control.SaveSelectionToHtml(part, r0, c0, r1, c1);
  EXPECT_EQ(contents("part.html"), head + "<tr><td>x&lt;y</td></tr></table></body></html>");
}

TEST_F(ControlExportTest, WorksheetsGoThroughTheContainersChannels) {
  String all = path("all.xls");
  control.SaveAllToExcel(all);
  std::string bytes = contents("all.xls");
  ASSERT_GT(bytes.size(), 400u);
  EXPECT_NE(bytes.find(std::string("\x03x<y", 4)), std::string::npos);
  String part = path("part.xls");
  Long r0 = 0, c0 = 0, r1 = 0, c1 = 0;
  control.SaveSelectionToExcel(part, r0, c0, r1, c1);
  EXPECT_EQ(contents("part.xls").find("x<y"), std::string::npos);
  Long outside = 5;
  EXPECT_KORVEL_ERROR(control.SaveSelectionToExcel(part, r0, c0, outside, c1), ErrorNumber::InvalidPropertyArrayIndex);
  EXPECT_EQ(form.files().FreeFile(), 1);
}

}  // namespace
}  // namespace korvel
