// A target whose name is not UTF-8 is replaced under that very name.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "korvel/platform/services/replace_file.h"
#include "testing/export_checks.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

TEST(ReplaceFilePathBytes, TheFinishedFileTakesTheTargetsExactName) {
  testing::TempDir dir;
  // The byte 0xFF occurs in no valid UTF-8 text, so the name comes through only if the way from
  // path bytes to StringView and back loses nothing; otherwise "new" would land under another
  // name.
  const auto target = dir / "out\xFF.html";
  testing::writeFile(target, "old");
  auto files = NewPosixFileChannels();
  ReplaceFile(*files, fromPathBytes(target.string()), [&](StringView path) {
    Integer channel = files->FreeFile();
    files->Open(channel, path);
    files->Put(channel, 1, "new");
    files->Close(channel);
  });
  EXPECT_EQ(testing::contentsOf(target), "new");
  namespace fs = std::filesystem;
  // The count catches a leftover temporary file and also a result stored under a different
  // spelling.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << "a sibling is left";
}

}  // namespace
}  // namespace korvel
