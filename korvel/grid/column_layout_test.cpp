/*
 * Checks how the control keeps its column widths in a file. A save writes a 128-byte record per
 * column with the width in its first four bytes, a restore reads the records back, and
 * LayoutChanged compares them with the grid. The fixture reads the file's raw bytes itself, so the
 * format is checked apart from the code that restores it. Later tests turn to absent, odd-length
 * and failing files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "korvel/platform/base/text.h"
#include "testing/faulty_file_channels.h"
#include "testing/headless/grid_fixture.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

class ColumnLayoutTest : public testing::GridFixture {
 protected:
  ColumnLayoutTest() { file = fromUtf8((dir / "layout.bin").string()); }
  // The vector's length becomes the column count, set first so that each index given to
  // put_ColWidth exists.
  void widths(std::vector<Long> w) {
    control.put_Cols(Long(w.size()));
    for (Long c = 0; c < Long(w.size()); ++c) control.grid().put_ColWidth(c, w[c]);
  }
  std::vector<Long> widths() {
    std::vector<Long> w;
    for (Long c = 0; c < control.get_Cols(); ++c) w.push_back(control.grid().get_ColWidth(c));
    return w;
  }
  std::string bytes() {
    // A file that cannot be opened also gives an empty string, so a test for an empty file must
    // check its existence separately.
    std::ifstream in(dir / "layout.bin", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static Long recordWidth(const std::string& b, int record) {
    std::uint32_t u = 0;
    // Records count from 1, so record 3 starts at byte 256, and b must hold four bytes from there.
    // The cast to unsigned char keeps a byte such as D2 from being sign-extended over the higher
    // bytes.
    for (int i = 0; i < 4; ++i) u |= std::uint32_t(static_cast<unsigned char>(b[(record - 1) * 128 + i])) << (8 * i);
    return static_cast<Long>(u);
  }
  testing::TempDir dir;
  String file;
};

TEST_F(ColumnLayoutTest, SavingWritesOneRecordPerColumn) {
  widths({500, -1, 1234, 0, 70000});
  control.SaveColLayout(file);
  std::string b = bytes();
  ASSERT_EQ(b.size(), 640u);
  EXPECT_EQ(recordWidth(b, 3), 1234);
  EXPECT_EQ(recordWidth(b, 2), -1);
  EXPECT_EQ(recordWidth(b, 5), 70000);
  // 1234 is 0x04D2, so D2 comes first. The explicit length keeps the zero bytes, where a C string
  // would end.
  EXPECT_EQ(b.substr(256, 4), std::string("\xD2\x04\x00\x00", 4)) << "little-endian";
}

TEST_F(ColumnLayoutTest, RestoreAndCompareRoundTrip) {
  widths({500, -1, 1234, 0, 800});
  control.SaveColLayout(file);
  widths({1, 2, 3, 4, 5});
  EXPECT_EQ(control.LayoutChanged(file), True);
  control.RestoreColLayout(file);
  EXPECT_EQ(widths(), (std::vector<Long>{500, -1, 1234, 0, 800}));
  EXPECT_EQ(control.LayoutChanged(file), False);
  control.put_AllowUserResizing(1);
  driver.resizeCol(control.grid(), 1, 2000);
  EXPECT_EQ(control.LayoutChanged(file), True);
  control.RestoreColLayout(file);
  EXPECT_EQ(control.LayoutChanged(file), False);
}

TEST_F(ColumnLayoutTest, GridsOfOtherSizesUseTheCommonColumns) {
  widths({10, 20, 30, 40, 50});
  control.SaveColLayout(file);
  widths({1, 1, 1, 1, 1, 66, 77});
  control.RestoreColLayout(file);
  EXPECT_EQ(widths(), (std::vector<Long>{10, 20, 30, 40, 50, 66, 77}));
  // Five records serve seven columns, so 66 and 77 stay and do not count as a change. With three
  // columns below, the two surplus records are ignored likewise.
  EXPECT_EQ(control.LayoutChanged(file), False);
  widths({1, 1, 1});
  control.RestoreColLayout(file);
  EXPECT_EQ(widths(), (std::vector<Long>{10, 20, 30}));
  EXPECT_EQ(control.LayoutChanged(file), False);
}

TEST_F(ColumnLayoutTest, SavingNeverShortensTheFile) {
  widths({10, 20, 30, 40, 50});
  control.SaveColLayout(file);
  widths({7, 8, 9});
  control.SaveColLayout(file);
  EXPECT_EQ(bytes().size(), 640u);
  // Zeros make the restored values stand out: 7, 8, 9 come from the second save, 40 and 50 from
  // records it left alone.
  widths({0, 0, 0, 0, 0});
  control.RestoreColLayout(file);
  EXPECT_EQ(widths(), (std::vector<Long>{7, 8, 9, 40, 50}));
}

TEST_F(ColumnLayoutTest, AnAbsentFileIsCreatedEmpty) {
  widths({10, 20});
  EXPECT_EQ(control.LayoutChanged(file), False);
  EXPECT_TRUE(std::filesystem::exists(dir / "layout.bin"));
  EXPECT_EQ(bytes().size(), 0u);
  String other = fromUtf8((dir / "other.bin").string());
  control.RestoreColLayout(other);
  EXPECT_EQ(widths(), (std::vector<Long>{10, 20}));
}

TEST_F(ColumnLayoutTest, AnOddLengthFileTakesNoWidthFromBeyondItsEnd) {
  // One to three bytes cannot hold a four-byte width, so the second column keeps its 5.
  for (std::size_t extra : {1u, 2u, 3u}) {
    std::ofstream out(dir / "layout.bin", std::ios::binary | std::ios::trunc);
    std::string record(128, '\0');
    record[0] = 100;
    out << record << std::string(extra, '\x01');
    out.close();
    widths({5, 5, 5});
    control.RestoreColLayout(file);
    EXPECT_EQ(widths(), (std::vector<Long>{100, 5, 5})) << extra;
  }
  // The loop leaves three 01 bytes after the record; with this 02 the width bytes are 01 01 01 02,
  // read low byte first.
  std::ofstream(dir / "layout.bin", std::ios::binary | std::ios::app) << std::string(1, '\x02');  // 132 bytes
  control.RestoreColLayout(file);
  EXPECT_EQ(widths()[1], 0x02010101) << "a short final record whose width is whole still counts";
}

TEST_F(ColumnLayoutTest, FileErrorsReachTheCallerAndReleaseTheChannel) {
  String missingFolder = fromUtf8((dir / "no" / "such" / "layout.bin").string());
  EXPECT_KORVEL_ERROR(control.SaveColLayout(missingFolder), ErrorNumber::PathNotFound);
  String folder = fromUtf8(dir.path().string());
  EXPECT_KORVEL_ERROR(control.RestoreColLayout(folder), ErrorNumber::PathFileAccessError);
  // On Linux this device answers writes with a no-space error, so no disk has to be filled.
  String full = u"/dev/full";
  EXPECT_KORVEL_ERROR(control.SaveColLayout(full), ErrorNumber::DiskFull);
  EXPECT_EQ(form.files().FreeFile(), 1) << "every channel was closed";
}

// A fault at each call a save makes in turn, once or from then on: the save
// fails, the earlier layout stays as it was, no temporary file is left and
// every channel is released. Without one, the save writes the earlier file's
// bytes with its width records over them; a fault after the rename (syncing
// the folder that records it) finds that new layout in place.
TEST_F(ColumnLayoutTest, AFaultAtAnyCallKeepsTheEarlierLayout) {
  std::string earlier;
  for (std::uint8_t width : {10, 20, 30, 40, 50}) earlier += std::string(1, char(width)) + std::string(127, '\x01');
  earlier += "tail";
  auto write = [&](const std::string& b) { std::ofstream(dir / "layout.bin", std::ios::binary | std::ios::trunc) << b; };
  auto real = NewPosixFileChannels();
  auto faulty = std::make_unique<testing::FaultyFileChannels>(*real);
  testing::FaultyFileChannels& files = *faulty;
  form.useFiles(std::move(faulty));
  widths({7, 8, 9});

  write(earlier);
  control.SaveColLayout(file);
  std::string saved = earlier;
  // Three columns replace three whole records, zero fill included; records 4 and 5 and the
  // four-byte tail stay, 644 bytes in all.
  for (int k = 0; k < 3; ++k) saved.replace(k * 128, 128, char(7 + k) + std::string(127, '\0'));
  EXPECT_EQ(bytes(), saved);
  const int calls = files.fault.calls;
  ASSERT_GT(calls, 0);
  const std::size_t renamed = files.firstOf(files.Renames);

  for (bool persists : {false, true}) {
    for (int k = 0; k < calls; ++k) {
      SCOPED_TRACE(::testing::Message() << "call " << k + 1 << (persists ? " and after" : " alone"));
      write(earlier);
      files.fault = {.countdown = k, .persists = persists};
      EXPECT_KORVEL_ERROR(control.SaveColLayout(file), ErrorNumber::DiskFull);
      // Both k and renamed count from 0. When they are equal the rename itself failed and the
      // earlier bytes remain, hence the strict comparison.
      EXPECT_TRUE(bytes() == (std::size_t(k) > renamed ? saved : earlier));
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
      EXPECT_EQ(real->FreeFile(), 1) << "every channel was closed";
    }
  }
}

}  // namespace
}  // namespace korvel
