/*
 * Runs ReplaceFile and UpdateFile on real files in a folder made for each test and checks what is
 * left on disk. A test typically prepares a target, passes a writer, then compares the target's
 * bytes, mode or link and the names in the folder. The fixture's writers note each path they are
 * given, so an empty record shows that a refusal came before the writer ran. One test puts
 * channels that fail at a chosen call in front of the real ones, to stop the replacement at one
 * step after another.
 */
#include "korvel/platform/services/replace_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "testing/export_checks.h"
#include "testing/faulty_file_channels.h"
#include "testing/flex_grid_checks.h"
#include "testing/scoped_environment.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

class ReplaceFileTest : public ::testing::Test {
 protected:
  // A writer that puts the bytes at the path it is given, through channels.
  FileWriter writing(const std::string& bytes) { return writing(*files, bytes); }
  // The writer refers to this fixture and to through, so it must outlive neither, but it copies
  // bytes, so a temporary string will do. With failing channels as through, the writer's own calls
  // count towards the fault too.
  FileWriter writing(FileChannels& through, const std::string& bytes) {
    return [this, &through, bytes](StringView path) {
      // Noted before the channel is opened, so the path is on record even when a later call
      // raises.
      written.push_back(toUtf8(path));
      Integer channel = through.FreeFile();
      through.Open(channel, path);
      through.Put(channel, 1, bytes);
      through.Close(channel);
    };
  }

  // The iterator's order is unspecified, hence the sort before names are compared with a list.
  // Names that begin with a dot are listed too, so a hidden sibling shows up.
  std::vector<std::string> namesInDir() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // GoogleTest makes a new fixture for each test, so the folder, the channels and the noted paths
  // are never shared between tests.
  testing::TempDir dir;
  std::unique_ptr<FileChannels> files = NewPosixFileChannels();
  std::vector<std::string> written;
};

TEST_F(ReplaceFileTest, TheWriterWorksOnAHiddenSiblingThatBecomesTheTarget) {
  auto target = dir / "out.xls";
  // The old bytes are longer than the new ones, so a tail left over from writing in place would
  // show in the comparison below.
  testing::writeFile(target, "old and longer");
  ReplaceFile(*files, testing::pathText(target), writing("new"));
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(fs::path(written[0]).parent_path(), dir.path());
  // With a start of 0, rfind can match only at the beginning, so the result is 0 for a name with
  // this prefix and npos otherwise.
  EXPECT_EQ(fs::path(written[0]).filename().string().rfind(".out.xls.", 0), 0u) << written[0];
  EXPECT_EQ(testing::contentsOf(target), "new");
  EXPECT_EQ(namesInDir(), std::vector<std::string>{"out.xls"});
}

TEST_F(ReplaceFileTest, AFailingWriterLeavesTheTargetAndNoSibling) {
  auto target = dir / "out.xls";
  testing::writeFile(target, "old");
  FileWriter failing = [&](StringView path) {
    // The inner writer finishes and closes its file first, so the error arrives when a readable
    // temporary file already exists, and that file must still not take the target's name.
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
  // This is 0640. A new file under the common umask 022 would get 0644, so forgetting the old mode
  // would show.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ReplaceFile(*files, testing::pathText(target), writing("new"));
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ReplaceFileTest, ALinkIsFollowedAndKept) {
  fs::create_directory(dir / "real");
  testing::writeFile(dir / "real" / "out.xls", "old");
  fs::create_symlink(dir / "real" / "out.xls", dir / "link.xls");
  ReplaceFile(*files, testing::pathText(dir / "link.xls"), writing("new"));
  // is_symlink looks at the link itself and does not follow it, so it fails if the rename went
  // over the link instead of the file behind it.
  EXPECT_TRUE(fs::is_symlink(dir / "link.xls"));
  EXPECT_EQ(testing::contentsOf(dir / "real" / "out.xls"), "new");
}

TEST_F(ReplaceFileTest, TheLongestNameStillGetsASibling) {
  // 255 bytes, an accented letter where the sibling's copy of the name is cut.
  auto target = dir / (std::string(159, 'n') + "é" + std::string(94, 'x'));
  // The name is 159 + 2 + 94 = 255 bytes, as é takes two in UTF-8, and 255 is the usual limit for
  // one name on Linux. A sibling made by adding a suffix to the whole name could not be created.
  ReplaceFile(*files, testing::pathText(target), writing("new"));
  EXPECT_EQ(testing::contentsOf(target), "new");
  EXPECT_EQ(namesInDir().size(), 1u);
}

TEST_F(ReplaceFileTest, NamesThatNameNoFileAreRefused) {
  EXPECT_EQ(testing::errorOf([&] { ReplaceFile(*files, u"", writing("x")); }), 76);
  // System calls end a path at the first null character, so without the refusal this name would
  // reach the file "a".
  EXPECT_EQ(testing::errorOf([&] { ReplaceFile(*files, testing::pathText(dir / "a") + u'\0' + u"b", writing("x")); }),
            52);
  EXPECT_TRUE(written.empty());
  EXPECT_TRUE(namesInDir().empty());
}

// The temporary file never gives more access than the file it becomes (the
// target's, or the usual 0666 less the umask) from the moment it is made,
// and the owner may read and write it meanwhile, as its writer opens it again.
TEST_F(ReplaceFileTest, TheTemporaryHasTheFinalAccessFromTheStart) {
  // With a target, the expected mode is the target's own whatever the umask: 0640 stays 0640,
  // though 077 would cut it to 0600 when a file is made. Without one it is 0666 less the umask, so
  // 027 gives 0640 and 002 gives 0664.
  struct Case {
    std::optional<mode_t> target;  // none: no file there yet
    mode_t umask;
    mode_t expected;
  } cases[] = {
      {0600, 022, 0600},
      {0640, 077, 0640},
      {0444, 022, 0444},
      {std::nullopt, 027, 0640},
      {std::nullopt, 002, 0664},
  };
  auto target = dir / "out.xls";
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::oct << "target " << c.target.value_or(0) << ", umask " << c.umask);
    // Clears the last round's file, so its mode cannot carry over and the cases without a target
    // really start with none.
    fs::remove(target);
    if (c.target) {
      testing::writeFile(target, "old");
      ::chmod(target.c_str(), *c.target);
    }
    // The umask belongs to the whole process, so it is set only after the old file is prepared and
    // put back before the checks that follow.
    mode_t before = ::umask(c.umask);
    mode_t whileWritten = 0;
    std::string bytes;
    ReplaceFile(*files, testing::pathText(target), [&](StringView path) {
      writing("new")(path);
      struct stat info;
      // A failed ASSERT leaves only this lambda, not the test, so the umask is still restored;
      // whileWritten then stays 0 and the check for owner access fails as well.
      ASSERT_EQ(::stat(toUtf8(path).c_str(), &info), 0);
      whileWritten = info.st_mode & 07777;
      bytes = testing::contentsOf(toUtf8(path));
    });
    ::umask(before);
    // For a target of 0444 the allowed bits are 0444 | 0600 = 0644. A temporary file with 0664
    // would leave 0020 here and fail.
    EXPECT_EQ(whileWritten & ~(c.expected | 0600), 0u) << std::oct << whileWritten << ": no one else may read it sooner";
    EXPECT_EQ(whileWritten & 0600, 0600u) << "the writer may open it";
    struct stat after;
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, c.expected);
    EXPECT_FALSE(bytes.empty());
    // The bytes were read while the file still had its temporary name, so this shows that the
    // target received just what the writer left.
    EXPECT_TRUE(testing::contentsOf(target) == bytes);
  }
}

// A descriptor, a pipe or a device named as the target is written through, at
// its own position, and never renamed over: a regular file standing behind
// standard output keeps what it held and gains the export after it.
TEST_F(ReplaceFileTest, DescriptorsAndPipesAreWrittenThrough) {
  auto log = dir / "log.txt";
  testing::writeFile(log, "earlier line\n");
  // On Linux, opening /proc/self/fd/N for a regular file makes a new opening at position 0,
  // without this O_APPEND. Bytes written that way would overwrite "earlier line", which the
  // expected text rules out.
  int appending = ::open(log.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(appending, 0);
  struct stat logBefore;
  ASSERT_EQ(::fstat(appending, &logBefore), 0);
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // O_NONBLOCK lets this open return before there is a writer. With a reader in place, a writer's
  // open does not wait either, so the test can run in one thread.
  int fifoReader = ::open((dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fifoReader, 0);
  auto readAll = [](int fd) {
    // One read is enough for these few bytes. A failed read, such as one from the empty
    // non-blocking fifo, gives an empty string and so a failed comparison.
    std::string bytes(4096, '\0');
    ssize_t n = ::read(fd, bytes.data(), bytes.size());
    bytes.resize(n < 0 ? 0 : std::size_t(n));
    return bytes;
  };
  fs::create_symlink("/proc/self/fd/" + std::to_string(pipeEnds[1]), dir / "to-pipe");
  fs::create_symlink(dir / "fifo", dir / "to-fifo");
  auto logged = [&] { return testing::contentsOf(log); };
  auto piped = [&] { return readAll(pipeEnds[0]); };
  auto fromFifo = [&] { return readAll(fifoReader); };
  // The order of the rows matters for the log: reading it consumes nothing, so the second row
  // expects the line of the first as well. Reading a pipe or fifo empties it, so each of those
  // rows expects a single "new\n".
  struct Case {
    fs::path target;
    std::function<std::string()> received;
    std::string expected;
  } cases[] = {
      {"/proc/self/fd/" + std::to_string(appending), logged, "earlier line\nnew\n"},
      {"/dev/fd/" + std::to_string(appending), logged, "earlier line\nnew\nnew\n"},
      {"/proc/self/fd/" + std::to_string(pipeEnds[1]), piped, "new\n"},
      {dir / "to-pipe", piped, "new\n"},
      {dir / "fifo", fromFifo, "new\n"},
      {dir / "to-fifo", fromFifo, "new\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    ReplaceFile(*files, testing::pathText(c.target), writing("new\n"));
    EXPECT_EQ(c.received(), c.expected);
  }
  struct stat logAfter;
  ASSERT_EQ(::stat(log.c_str(), &logAfter), 0);
  // A rename over the log would put another inode under its name, even if the bytes were the same.
  EXPECT_EQ(logAfter.st_ino, logBefore.st_ino) << "the log is the file it was";
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
  EXPECT_TRUE(fs::is_symlink(dir / "to-pipe"));
  EXPECT_TRUE(fs::is_symlink(dir / "to-fifo"));
  for (int fd : {appending, pipeEnds[0], pipeEnds[1], fifoReader}) ::close(fd);
}

TEST_F(ReplaceFileTest, LinksThatLeadNowhereAreRefusedAndKept) {
  fs::create_symlink(dir / "absent", dir / "dangling");
  fs::create_symlink(dir / "absent-folder" / "out.xls", dir / "dangling-folder");
  fs::create_symlink(dir / "loop-b", dir / "loop-a");
  fs::create_symlink(dir / "loop-a", dir / "loop-b");
  fs::create_symlink(dir / "self", dir / "self");
  // Taken once the links exist, so the last comparison finds both a link that was removed and a
  // temporary file that was left.
  auto before = namesInDir();
  for (const char* name : {"dangling", "dangling-folder", "loop-a", "self"}) {
    SCOPED_TRACE(name);
    fs::path link = dir / name;
    // Reads the text stored in the link without resolving it, so it works for loops too.
    fs::path pointsTo = fs::read_symlink(link);
    try {
      ReplaceFile(*files, testing::pathText(link), writing("new"));
      ADD_FAILURE() << "written";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), ErrorNumber::PathFileAccessError);
      // The message must give the link's path as the caller named it.
      EXPECT_NE(e.description().find(link.string()), std::string::npos) << e.description();
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), pointsTo);
  }
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(namesInDir(), before);
}

// The temporary file is locked while it is written and named after its
// target, so one that a killed process left is known by the next export of
// that target and removed; one still locked, or anything else, stays.
TEST_F(ReplaceFileTest, TheLeftoverOfAKilledExportIsRemoved) {
  auto target = dir / "out.xls";
  testing::writeFile(target, "old");
  // Only the first name is a well-formed leftover of this target, and its lock alone keeps it. The
  // others miss by one thing each: too few digits, an extra character, another target's name, no
  // leading dot.
  const std::vector<std::string> kept = {
      ".out.xls.korvel-tmp-fedcba9876543210",  // locked below: an export under way
      ".out.xls.korvel-tmp-0123",              // not a name the exports make
      ".out.xls.korvel-tmp-0123456789abcdefx",
      ".other.xls.korvel-tmp-0123456789abcdef",
      "out.xls.korvel-tmp-0123456789abcdef",
  };
  for (const auto& name : kept) testing::writeFile(dir / name, "x");
  testing::writeFile(dir / ".out.xls.korvel-tmp-0123456789abcdef", "left by a killed export");
  // A flock lock belongs to this one opening of the file, so another opening conflicts with it
  // even within the same process. That lets the test stand in for a second export.
  int underWay = ::open((dir / kept[0]).c_str(), O_RDONLY);
  ASSERT_EQ(::flock(underWay, LOCK_EX | LOCK_NB), 0);
  ReplaceFile(*files, testing::pathText(target), writing("new"));
  ::close(underWay);
  auto expected = kept;
  expected.push_back("out.xls");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(namesInDir(), expected);
  EXPECT_EQ(testing::contentsOf(target), "new");
}

TEST_F(ReplaceFileTest, UpdatingStartsFromACopyOfTheTarget) {
  auto target = dir / "layout";
  testing::writeFile(target, "abcdef");
  UpdateFile(*files, testing::pathText(target), [&](StringView path) {
    EXPECT_EQ(testing::contentsOf(toUtf8(path)), "abcdef");
    Integer channel = files->FreeFile();
    files->Open(channel, path);
    // Positions count from 1, so writing at 2 replaces "bc" in "abcdef" and gives "aXYdef".
    // Without the copy, "a" and "def" would be missing.
    files->Put(channel, 2, "XY");
    files->Close(channel);
  });
  EXPECT_EQ(testing::contentsOf(target), "aXYdef");
  EXPECT_EQ(namesInDir(), std::vector<std::string>{"layout"});
  // There is no file of this name, so the copy is skipped and the writer starts from nothing.
  UpdateFile(*files, testing::pathText(dir / "new"), [&](StringView path) {
    EXPECT_EQ(testing::contentsOf(toUtf8(path)), "") << "nothing to start from";
    writing("fresh")(path);
  });
  EXPECT_EQ(testing::contentsOf(dir / "new"), "fresh");
}

TEST_F(ReplaceFileTest, UpdatingAFileThatMayNotBeWrittenIs70) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "running as root, which may write any file; "
                    "korvel_services_tests.AsUnprivilegedUser runs it as nobody";
  auto target = dir / "layout";
  testing::writeFile(target, "abc");
  ::chmod(target.c_str(), 0444);
  // The folder can be written, so a rename would succeed despite mode 0444. The refusal has to
  // come from the CheckWritable call that is made before the temporary file.
  EXPECT_EQ(testing::errorOf([&] { UpdateFile(*files, testing::pathText(target), writing("new")); }), 70);
  EXPECT_EQ(testing::contentsOf(target), "abc");
  EXPECT_EQ(namesInDir(), std::vector<std::string>{"layout"});
}

// Each step the replacement asks of the channels, failing: up to the rename
// the earlier file stays; after it, the finished file stands and the error is
// still reported. No temporary file is left and every channel is released.
TEST_F(ReplaceFileTest, AChannelFaultAtEachStepLeavesNoTemporary) {
  using Faulty = testing::FaultyFileChannels;
  // The countdown picks one call among several of its kind. Describes 3 lets the link's
  // description, its reading and the file's description pass and fails the writability check.
  // Closes 1 passes the writer's own close and fails the temporary file's; Syncs 1 passes the
  // file's sync and fails the folder's.
  struct Case {
    const char* step;
    unsigned kind;
    int countdown;  // calls of that kind let through first
    bool update;    // UpdateFile, which checks and copies the target first
    bool finished;  // the fault comes after the rename
  } cases[] = {
      {"describing the link", Faulty::Describes, 0, false, false},
      {"reading the link", Faulty::Describes, 1, false, false},
      {"describing the file it leads to", Faulty::Describes, 2, false, false},
      {"checking the file may be written", Faulty::Describes, 3, true, false},
      {"making the temporary file", Faulty::Opens, 0, false, false},
      {"copying the target", Faulty::Reads, 0, true, false},
      {"giving the temporary file its mode", Faulty::ModeChanges, 0, false, false},
      {"syncing the temporary file", Faulty::Syncs, 0, false, false},
      {"renaming it", Faulty::Renames, 0, false, false},
      {"closing it after the rename", Faulty::Closes, 1, false, true},
      {"syncing the folder after the rename", Faulty::Syncs, 1, false, true},
  };
  // The target is named through a link, as the first rows need a link to describe and read.
  fs::create_symlink(dir / "real.xls", dir / "link.xls");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // Written anew each round, since a row whose fault comes after the rename leaves "new" behind.
    testing::writeFile(dir / "real.xls", "old");
    Faulty failing(*files);
    failing.counted = c.kind;
    failing.fault = {.countdown = c.countdown};
    auto replace = c.update ? UpdateFile : ReplaceFile;
    // The writer also goes through failing, which the countdown for closes relies on.
    EXPECT_EQ(testing::errorOf([&] { replace(failing, testing::pathText(dir / "link.xls"), writing(failing, "new")); }),
              61);
    EXPECT_EQ(testing::contentsOf(dir / "real.xls"), c.finished ? "new" : "old");
    EXPECT_TRUE(fs::is_symlink(dir / "link.xls"));
    EXPECT_EQ(namesInDir(), (std::vector<std::string>{"link.xls", "real.xls"}));
    // FreeFile gives the lowest free number, so 1 means that nothing is open. The real channels
    // are asked, as failing only passes calls on to them.
    EXPECT_EQ(files->FreeFile(), 1) << "every channel was released";
  }
}

// A device's bytes are gathered in the temporary folder first, which must
// be usable; when it is not, the export fails with an error naming it.
TEST_F(ReplaceFileTest, AnUnusableTemporaryFolderIsAnError) {
  testing::writeFile(dir / "plain", "x");
  for (const fs::path& folder : {dir / "missing", dir / "plain"}) {
    SCOPED_TRACE(folder);
    // The channels were made before this variable changed, so the folder has to be looked up when
    // the export runs.
    testing::ScopedEnvironment tmpdir("TMPDIR", folder.string());
    try {
      // A device takes the route that gathers bytes in the temporary folder; a regular target
      // would use its own folder and not notice TMPDIR.
      ReplaceFile(*files, u"/dev/null", writing("new"));
      ADD_FAILURE() << "written";
    } catch (const Error& e) {
      // The number is that of the failed creation; replace raises it again with the folder's path
      // added to the text.
      EXPECT_EQ(e.number(), ErrorNumber::PathNotFound);
      EXPECT_NE(e.description().find(folder.string()), std::string::npos) << e.description();
    }
  }
  EXPECT_TRUE(written.empty());
}

}  // namespace
}  // namespace korvel
