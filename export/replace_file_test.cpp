/*
 * Runs ReplaceFile on real files in a temporary folder and checks what is left there after success
 * and after failure. The fixture's writers note the path they are handed, which tells a test
 * whether a writer ran and where. The folder's listing then shows whether a sibling stayed behind.
 */
#include "export/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "export/export_test_support.h"
#include "platform/flex_grid_test_support.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

class ReplaceFileTest : public ::testing::Test {
 protected:
  // A writer that puts the bytes at the path it is given.
  FileWriter writing(const std::string& bytes) {
    // The bytes are copied into the writer, so it does not depend on how long the argument lives.
    // The channel is closed before returning because ReplaceFile renames the file next and the
    // bytes must be complete by then.
    return [this, bytes](StringView path) {
      written.push_back(toUtf8(path));
      Integer channel = files->FreeFile();
      files->Open(channel, path);
      files->Put(channel, 1, bytes);
      files->Close(channel);
    };
  }

  // Hidden names are listed too, so a leftover sibling would show. A directory is read in no fixed
  // order, hence the sort.
  std::vector<std::string> namesInDir() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  testing::TempDir dir;
  std::unique_ptr<FileChannels> files = NewPosixFileChannels();
  std::vector<std::string> written;
};

TEST_F(ReplaceFileTest, TheWriterWorksOnAHiddenSiblingThatBecomesTheTarget) {
  auto target = dir / "out.xls";
  testing::writeFile(target, "old and longer");
  ReplaceFile(*files, testing::pathText(target), writing("new"));
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(fs::path(written[0]).parent_path(), dir.path());
  // Searching back from position 0 can match at the start alone, which makes this a prefix test;
  // the random digits later in the name cannot be compared.
  EXPECT_EQ(fs::path(written[0]).filename().string().rfind(".out.xls.", 0), 0u) << written[0];
  EXPECT_EQ(testing::contentsOf(target), "new");
  EXPECT_EQ(namesInDir(), std::vector<std::string>{"out.xls"});
}

TEST_F(ReplaceFileTest, AFailingWriterLeavesTheTargetAndNoSibling) {
  auto target = dir / "out.xls";
  testing::writeFile(target, "old");
  // Fails after its bytes are on disk, so there is a real sibling to remove and not just an error
  // to pass on.
  FileWriter failing = [&](StringView path) {
    writing("half")(path);
    raise(ErrorNumber::DeviceIOError);
  };
  EXPECT_EQ(testing::errorOf([&] { ReplaceFile(*files, testing::pathText(target), failing); }), 57);
  EXPECT_EQ(testing::contentsOf(target), "old");
  EXPECT_EQ(namesInDir(), std::vector<std::string>{"out.xls"});
}

TEST_F(ReplaceFileTest, TheNewFileKeepsTheOldOnesAccess) {
  auto target = dir / "out.xls";
  testing::writeFile(target, "old");
  // Mode 0640. ReplaceFile sets it on the sibling before the rename; otherwise the new file would
  // keep the mode it was created with.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ReplaceFile(*files, testing::pathText(target), writing("new"));
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ReplaceFileTest, ALinkIsFollowedAndKept) {
  fs::create_directory(dir / "real");
  testing::writeFile(dir / "real" / "out.xls", "old");
  fs::create_symlink(dir / "real" / "out.xls", dir / "link.xls");
  // The link is resolved first, so the sibling is made in the real folder. A rename over the
  // link's own name would put a plain file in its place.
  ReplaceFile(*files, testing::pathText(dir / "link.xls"), writing("new"));
  EXPECT_TRUE(fs::is_symlink(dir / "link.xls"));
  EXPECT_EQ(testing::contentsOf(dir / "real" / "out.xls"), "new");
}

TEST_F(ReplaceFileTest, TheLongestNameStillGetsASibling) {
  // 255 bytes, an accented letter where the sibling's copy of the name is cut.
  auto target = dir / (std::string(159, 'n') + "é" + std::string(94, 'x'));
  // A cut at byte 160 would split the é, so it moves back to 159. With the leading dot and the
  // 23-byte tag the sibling's name has 183 bytes; uncut it would need 279.
  ReplaceFile(*files, testing::pathText(target), writing("new"));
  EXPECT_EQ(testing::contentsOf(target), "new");
  EXPECT_EQ(namesInDir().size(), 1u);
}

TEST_F(ReplaceFileTest, NamesThatNameNoFileAreRefused) {
  EXPECT_EQ(testing::errorOf([&] { ReplaceFile(*files, u"", writing("x")); }), 76);
  // The zero is added as a character so that it and the b stay in the name. As a C string the path
  // would end at the zero and name another file.
  EXPECT_EQ(testing::errorOf([&] { ReplaceFile(*files, testing::pathText(dir / "a") + u'\0' + u"b", writing("x")); }),
            52);
  EXPECT_TRUE(written.empty());
  EXPECT_TRUE(namesInDir().empty());
}

}  // namespace
}  // namespace korvel
