#include "korvel/platform/services/scoped_channel.h"

#include <gtest/gtest.h>

#include "testing/expect_error.h"
#include "testing/export_checks.h"
#include "testing/faulty_file_channels.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

class ScopedChannelTest : public ::testing::Test {
 protected:
  testing::TempDir dir;
  std::unique_ptr<FileChannels> real = NewPosixFileChannels();
  testing::FaultyFileChannels files{*real};
};

TEST_F(ScopedChannelTest, CloseReportsAFailureToClose) {
  files.counted = files.Closes;
  files.fault = {.countdown = 0};
  ScopedChannel channel(files, testing::pathText(dir / "file"), 128);
  EXPECT_EQ(channel.number(), 1);
  EXPECT_KORVEL_ERROR(channel.close(), ErrorNumber::DiskFull);
  EXPECT_EQ(real->FreeFile(), 1);
}

// On an error's way out the channel closes, and a failure to close as well
// leaves the first error the one the caller hears of.
TEST_F(ScopedChannelTest, AnErrorOnItsWayOutClosesTheChannelAndStaysTheOneReported) {
  files.counted = files.Closes;
  files.fault = {.countdown = 0, .persists = true};
  Integer adopted = files.FreeFile();
  files.OpenThrough(adopted, u"/dev/null");
  EXPECT_EQ(testing::errorOf([&] {
              ScopedChannel taken(files, adopted);
              ScopedChannel opened(files, testing::pathText(dir / "file"));
              raise(ErrorNumber::DeviceIOError);
            }),
            ErrorNumber::DeviceIOError);
  EXPECT_EQ(real->FreeFile(), 1) << "both channels were closed";
}

}  // namespace
}  // namespace korvel
