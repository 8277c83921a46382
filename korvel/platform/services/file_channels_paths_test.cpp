// The questions about paths the file channels answer: what a name leads to,
// a link's text, renames, folders and the temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "korvel/platform/services/file_channels.h"
#include "testing/expect_error.h"
#include "testing/export_checks.h"
#include "testing/scoped_environment.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;
using Kind = PathDescription::Kind;

// Each test runs on a fixture of its own, so channels, folders and files left by one test never
// reach the next.
class FileChannelsPathsTest : public ::testing::Test {
 protected:
  String pathOf(const std::string& name) const { return testing::pathText(dir / name); }

  // Declared before the channels object, so it is destroyed after it: the channels are gone before
  // the folder is.
  testing::TempDir dir;
  std::unique_ptr<FileChannels> files = NewPosixFileChannels();
};

TEST_F(FileChannelsPathsTest, DescribeTellsWhatANameLeadsToWithoutFollowingTheLastLink) {
  testing::writeFile(dir / "plain", "x");
  ::chmod((dir / "plain").c_str(), 0640);
  fs::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink(dir / "plain", dir / "link");
  fs::create_symlink(dir / "absent", dir / "dangling");
  // Kept open until the cases have run, because two of them name this descriptor by its number
  // under /proc/self/fd and /dev/fd.
  const int open = ::open((dir / "plain").c_str(), O_RDONLY);
  ASSERT_GE(open, 0);
  // A name below a regular file and one below a missing folder both count as Absent, not as
  // errors, although the system reports them differently.
  struct Case {
    String path;
    Kind kind;
  } cases[] = {
      {pathOf("absent"), Kind::Absent},
      {pathOf("plain/inside"), Kind::Absent},
      {pathOf("missing/inside"), Kind::Absent},
      {pathOf("folder"), Kind::Folder},
      {pathOf("plain"), Kind::RegularFile},
      {pathOf("fifo"), Kind::Device},
      {u"/dev/null", Kind::Device},
      {pathOf("link"), Kind::Link},
      {pathOf("dangling"), Kind::Link},
      {fromUtf8("/proc/self/fd/" + std::to_string(open)), Kind::SystemLink},
      {fromUtf8("/dev/fd/" + std::to_string(open)), Kind::SystemLink},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.path));
    EXPECT_EQ(files->Describe(c.path).kind, c.kind);
  }
  // Only the permission bits are expected: with the file type left in, a regular file's st_mode
  // would read 0100640.
  EXPECT_EQ(files->Describe(pathOf("plain")).mode, 0640);
  EXPECT_FALSE(files->Describe(pathOf("absent")).exists());
  // osPath refuses the NUL before the system is asked; passed on, the name would end at it and
  // describe "a" instead.
  EXPECT_KORVEL_ERROR(files->Describe(pathOf("a") + u'\0' + u"b"), ErrorNumber::BadFileNameOrNumber);
  // 300 bytes exceed the 255 that common file systems allow in one name. That failure has to
  // raise, as it does not show that the name is absent.
  EXPECT_KORVEL_ERROR(files->Describe(pathOf(std::string(300, 'n'))), ErrorNumber::PathFileAccessError);
  ::close(open);
}

TEST_F(FileChannelsPathsTest, ReadLinkGivesOneStepAsItIsWritten) {
  fs::create_symlink("relative/name", dir / "relative");
  fs::create_symlink(dir / "relative", dir / "absolute");
  EXPECT_EQ(files->ReadLink(pathOf("relative")), u"relative/name");
  // The target is itself a link, so following it further would give "relative/name" instead of its
  // path.
  EXPECT_EQ(files->ReadLink(pathOf("absolute")), testing::pathText(dir / "relative"));
  // Longer than one file name may be, which a link's text can be since making the link does not
  // resolve it. A text cut short by the reader would show here.
  const std::string longText(1000, 'x');
  fs::create_symlink(longText, dir / "long");
  EXPECT_EQ(toUtf8(files->ReadLink(pathOf("long"))), longText);
  EXPECT_KORVEL_ERROR(files->ReadLink(pathOf("absent")), ErrorNumber::PathNotFound);
}

TEST_F(FileChannelsPathsTest, RenameGivesTheFileTheNameInOneStep) {
  testing::writeFile(dir / "new", "new");
  testing::writeFile(dir / "old", "old");
  files->Rename(pathOf("new"), pathOf("old"));
  EXPECT_EQ(testing::contentsOf(dir / "old"), "new");
  EXPECT_FALSE(fs::exists(dir / "new"));
  // The first rename used up its source, so the second has nothing to move and must leave the
  // target as it is.
  EXPECT_KORVEL_ERROR(files->Rename(pathOf("new"), pathOf("old")), ErrorNumber::PathNotFound);
  EXPECT_EQ(testing::contentsOf(dir / "old"), "new");
}

TEST_F(FileChannelsPathsTest, ListFolderNamesEveryEntryAndNoneOfAFolderItCannotRead) {
  // The byte FF is never valid in UTF-8, so this name survives only if it is converted by
  // fromPathBytes rather than as text.
  for (const char* name : {"b", ".hidden", "a\xFF"}) testing::writeFile(dir / name, "x");
  fs::create_directory(dir / "sub");
  std::vector<String> names = files->ListFolder(testing::pathText(dir.path()));
  // A folder's entries come in no set order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<String>{u".hidden", fromPathBytes("a\xFF"), u"b", u"sub"}));
  EXPECT_TRUE(files->ListFolder(pathOf("missing")).empty());
  EXPECT_TRUE(files->ListFolder(pathOf("b")).empty());
}

TEST_F(FileChannelsPathsTest, SyncFolderRaisesNothingForAFolderItCannotOpen) {
  EXPECT_NO_THROW(files->SyncFolder(testing::pathText(dir.path())));
  EXPECT_NO_THROW(files->SyncFolder(pathOf("missing")));
}

TEST_F(FileChannelsPathsTest, CheckWritableRefusesWhatMayOnlyBeRead) {
  testing::writeFile(dir / "plain", "x");
  EXPECT_NO_THROW(files->CheckWritable(pathOf("plain")));
  EXPECT_KORVEL_ERROR(files->CheckWritable(pathOf("absent")), ErrorNumber::PathNotFound);
  // Root passes the permission bits, so only the check on a read-only file is skipped; the ones
  // above hold for any user.
  if (::geteuid() == 0)
    GTEST_SKIP() << "running as root, which may write any file; "
                    "korvel_services_tests.AsUnprivilegedUser runs it as nobody";
  ::chmod((dir / "plain").c_str(), 0444);
  EXPECT_KORVEL_ERROR(files->CheckWritable(pathOf("plain")), ErrorNumber::PermissionDenied);
}

TEST_F(FileChannelsPathsTest, TheTemporaryFolderIsTmpdirOrElseTmp) {
  struct Case {
    // Keeps a variable that is unset apart from one set to nothing, though both lead to /tmp.
    std::optional<std::string> tmpdir;  // none: not set
    String folder;
  } cases[] = {
      {"/some/where", u"/some/where"},
      {"", u"/tmp"},
      {std::nullopt, u"/tmp"},
  };
  // Set up before the loop, which changes TMPDIR directly.
  testing::ScopedEnvironment restored("TMPDIR", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tmpdir.value_or("not set"));
    if (c.tmpdir)
      ::setenv("TMPDIR", c.tmpdir->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    // One channels object answers all the cases, so the variable has to be read at each call and
    // not remembered.
    EXPECT_EQ(files->TemporaryFolder(), c.folder);
  }
}

}  // namespace
}  // namespace korvel
