// File names that are not UTF-8 reach the file system byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "korvel/platform/base/text.h"
#include "korvel/platform/data/database.h"
#include "korvel/platform/services/file_channels.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

bool existsOnDisk(const std::string& bytes) {
  struct stat info;
  return ::stat(bytes.c_str(), &info) == 0;
}

class PathBytesTest : public ::testing::Test {
 protected:
  testing::TempDir dir;
  // A name holding 0xFF, which no UTF-8 has.
  const std::string name = (dir / "a\xFF" "b").string();
};

TEST_F(PathBytesTest, FileChannelsCreateFindAndKillTheExactName) {
  auto files = NewPosixFileChannels();
  String path = fromPathBytes(name);
  Integer channel = files->FreeFile();
  files->Open(channel, path);
  files->Put(channel, 1, "x");
  files->Close(channel);
  EXPECT_TRUE(existsOnDisk(name));
  EXPECT_TRUE(files->FileExists(path));
  files->Kill(path);
  EXPECT_FALSE(existsOnDisk(name));
}

TEST_F(PathBytesTest, ADatabaseIsCreatedUnderTheExactName) {
  OpenSqliteDatabase(fromPathBytes(name), true);
  EXPECT_TRUE(existsOnDisk(name));
}

}  // namespace
}  // namespace korvel
