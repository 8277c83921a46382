/*
 * Saves and loads a real grid's settings in a temporary folder, and checks that a failed load
 * leaves both grid and folder as they were.
 */
#include "apps/demo/form_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "korvel/platform/base/text.h"
#include "korvel/platform/qt/form.h"
#include "testing/expect_error.h"
#include "testing/qt/application.h"
#include "testing/temp_dir.h"

namespace korvel::demo {
namespace {

class FormSettingsTest : public ::testing::Test {
 protected:
  String pathOf(const std::string& name) { return fromUtf8((dir / name).string()); }

  testing::TempDir dir;
  qt::Form form;
  // Initialised from form, so it must stay declared after it.
  VerazerOvoz& grid = form.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
};

TEST_F(FormSettingsTest, SavedSettingsComeBack) {
  grid.put_SortOnHeader(True);
  grid.put_BackColor(0x123456);
  grid.put_Cols(7);
  SaveFormSettings(grid, form.files(), pathOf("settings.txt"));
  // Each property moves away from its saved value, so the checks below pass only if the load puts
  // it back.
  grid.put_SortOnHeader(False);
  grid.put_BackColor(0xFFFFFF);
  grid.put_Cols(3);
  LoadFormSettings(grid, form.files(), pathOf("settings.txt"));
  EXPECT_EQ(grid.get_SortOnHeader(), True);
  EXPECT_EQ(grid.get_BackColor(), 0x123456u);
  EXPECT_EQ(grid.get_Cols(), 7);
}

TEST_F(FormSettingsTest, AMissingOrDamagedFileChangesNothing) {
  grid.put_BackColor(0x00FF00);
  EXPECT_KORVEL_ERROR(LoadFormSettings(grid, form.files(), pathOf("none.txt")), ErrorNumber::FileNotFound);
  // The failed load must not have created the file by opening it.
  EXPECT_FALSE(std::filesystem::exists(dir / "none.txt"));
  // The first line is valid and the second is not. Had the load applied properties as it parsed,
  // BackColor would now be 255 instead of 0x00FF00.
  std::ofstream(dir / "damaged.txt") << "BackColor = Long 255\nCols = Long twelve\n";
  EXPECT_KORVEL_ERROR(LoadFormSettings(grid, form.files(), pathOf("damaged.txt")), ErrorNumber::TypeMismatch);
  EXPECT_EQ(grid.get_BackColor(), 0x00FF00u);
}

}  // namespace
}  // namespace korvel::demo
