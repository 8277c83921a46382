// The channels a replacement holds its new file on and writes a device
// through.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "korvel/platform/services/file_channels.h"
#include "testing/expect_error.h"
#include "testing/export_checks.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

// Covers channels that carry no shared file state: those OpenNew holds and those OpenThrough
// writes to. Ordinary file access on them must be refused.
class FileChannelsReplacementTest : public ::testing::Test {
 protected:
  String pathOf(const std::string& name) const { return testing::pathText(dir / name); }

  // Uses lstat, so a link would give its own mode, and drops the file type bits. A failed lookup
  // gives 0, the same as a file with no permissions.
  static mode_t modeOf(const fs::path& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
  }

  // Neither a held channel nor one written through reads, seeks or knows a length.
  static void expectNoFileAccess(FileChannels& files, Integer channel) {
    // Put without a position is left out, because a channel written through accepts it while a
    // held one refuses it.
    EXPECT_KORVEL_ERROR(files.Put(channel, 1, "x"), ErrorNumber::BadFileMode);
    EXPECT_KORVEL_ERROR(files.PutRecord(channel, 1, "x"), ErrorNumber::BadFileMode);
    EXPECT_KORVEL_ERROR(files.Get(channel, 1), ErrorNumber::BadFileMode);
    EXPECT_KORVEL_ERROR(files.GetRecord(channel, 1), ErrorNumber::BadFileMode);
    // Eof and Lof are refused because the channel has no OpenFile, not by comparing its use as the
    // calls above do.
    EXPECT_KORVEL_ERROR(files.Eof(channel), ErrorNumber::BadFileMode);
    EXPECT_KORVEL_ERROR(files.Lof(channel), ErrorNumber::BadFileMode);
  }

  testing::TempDir dir;
  std::unique_ptr<FileChannels> files = NewPosixFileChannels();
};

TEST_F(FileChannelsReplacementTest, OpenNewMakesAFreshFileAndHoldsIt) {
  // The umask clears bits from the requested mode: 0666 without 027 leaves 0640. It belongs to the
  // whole process, so it is put back right after the call.
  mode_t before = ::umask(027);
  ASSERT_TRUE(files->OpenNew(1, pathOf("new"), 0666));
  ::umask(before);
  EXPECT_EQ(modeOf(dir / "new"), 0640u);
  EXPECT_EQ(testing::contentsOf(dir / "new"), "");
  EXPECT_EQ(files->FreeFile(), 2);
  expectNoFileAccess(*files, 1);
  EXPECT_KORVEL_ERROR(files->Put(1, "x"), ErrorNumber::BadFileMode);
  EXPECT_KORVEL_ERROR(files->OpenNew(1, pathOf("other"), 0600), ErrorNumber::FileAlreadyOpen);

  // SetMode goes through fchmod, which ignores the umask, so the bits arrive as given.
  files->SetMode(1, 0604);
  EXPECT_EQ(modeOf(dir / "new"), 0604u);
  files->Sync(1);
  files->Close(1);
  EXPECT_TRUE(fs::exists(dir / "new")) << "closing keeps the file";
  // Once closed, the channel is empty, so the error is about its number and no longer about its
  // mode.
  EXPECT_KORVEL_ERROR(files->Sync(1), ErrorNumber::BadFileNameOrNumber);
}

// A name already there, even a link to nothing, is taken: nothing is made
// through it and the channel stays free.
TEST_F(FileChannelsReplacementTest, OpenNewRefusesANameTaken) {
  testing::writeFile(dir / "plain", "kept");
  // Exclusive creation treats a link as a taken name even when its target is missing.
  fs::create_symlink(dir / "absent", dir / "dangling");
  for (const char* name : {"plain", "dangling"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(files->OpenNew(1, pathOf(name), 0600));
    EXPECT_EQ(files->FreeFile(), 1);
  }
  EXPECT_EQ(testing::contentsOf(dir / "plain"), "kept");
  EXPECT_FALSE(fs::exists(dir / "absent"));
  // Only a taken name gives false; a missing folder raises.
  EXPECT_KORVEL_ERROR(files->OpenNew(1, pathOf("missing/new"), 0600), ErrorNumber::PathNotFound);
}

TEST_F(FileChannelsReplacementTest, DiscardRemovesTheHeldFileAndFreesTheChannel) {
  ASSERT_TRUE(files->OpenNew(1, pathOf("new"), 0600));
  files->Discard(1);
  EXPECT_FALSE(fs::exists(dir / "new"));
  EXPECT_EQ(files->FreeFile(), 1);
  files->Open(1, pathOf("plain"));
  // The channel's use is checked before anything is unlinked, which is what keeps the plain file.
  EXPECT_KORVEL_ERROR(files->Discard(1), ErrorNumber::BadFileMode);
  EXPECT_TRUE(fs::exists(dir / "plain")) << "only a file OpenNew made is discarded";
}

// A held file, or one another open file holds locked, stays; an unlocked
// regular file goes; anything else stays and nothing raises.
TEST_F(FileChannelsReplacementTest, RemoveIfUnlockedSparesWhatIsLockedOrNoFile) {
  ASSERT_TRUE(files->OpenNew(1, pathOf("held"), 0600));
  testing::writeFile(dir / "locked", "x");
  // A lock made with flock belongs to this opening of the file, so it holds off another opening
  // even within one process.
  int locking = ::open((dir / "locked").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(locking, LOCK_EX | LOCK_NB), 0);
  testing::writeFile(dir / "left", "x");
  fs::create_directory(dir / "folder");
  // Points at an unlocked regular file, so following the link would find something to remove.
  fs::create_symlink(dir / "left", dir / "link");
  // Opening a fifo can wait for its other end, so a removal that blocked on it would hang here.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  for (const char* name : {"held", "locked", "folder", "link", "fifo", "absent"}) {
    SCOPED_TRACE(name);
    EXPECT_NO_THROW(files->RemoveIfUnlocked(pathOf(name)));
    // symlink_status looks at the entry itself, so the link is checked and not its target.
    EXPECT_EQ(fs::exists(fs::symlink_status(dir / name)), std::string(name) != "absent");
  }
  files->RemoveIfUnlocked(pathOf("left"));
  EXPECT_FALSE(fs::exists(dir / "left"));
  files->Close(1);
  files->RemoveIfUnlocked(pathOf("held"));
  EXPECT_FALSE(fs::exists(dir / "held")) << "its lock went with its channel";
  ::close(locking);
}

// This process's own descriptor is written at its own position and stays
// open; a pipe named by a path is opened, written and closed.
TEST_F(FileChannelsReplacementTest, OpenThroughHandsBytesOnInOrder) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // The reader must exist before OpenThrough opens the fifo, as opening one for writing alone
  // waits for a reader. O_NONBLOCK keeps this open from waiting for a writer in turn.
  int fifoReader = ::open((dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fifoReader, 0);
  auto readAll = [](int fd) {
    std::string bytes(4096, '\0');
    ssize_t n = ::read(fd, bytes.data(), bytes.size());
    bytes.resize(n < 0 ? 0 : std::size_t(n));
    return bytes;
  };

  // The path names one of this process's descriptors, so the channel borrows it instead of opening
  // anything.
  files->OpenThrough(1, fromUtf8("/proc/self/fd/" + std::to_string(ends[1])));
  files->OpenThrough(2, pathOf("fifo"));
  for (Integer channel : {1, 2}) {
    files->Put(channel, "one ");
    files->Put(channel, "two");
    expectNoFileAccess(*files, channel);
    EXPECT_KORVEL_ERROR(files->Sync(channel), ErrorNumber::BadFileMode);
  }
  files->Close(1);
  files->Close(2);
  EXPECT_EQ(readAll(ends[0]), "one two");
  EXPECT_EQ(readAll(fifoReader), "one two");
  // Had Close(1) closed the borrowed descriptor, this write would fail.
  EXPECT_EQ(::write(ends[1], "!", 1), 1) << "the process's own descriptor stays open";
  char byte;
  // Zero means end of file. With a writer still open, a read without waiting would give -1
  // instead.
  EXPECT_EQ(::read(fifoReader, &byte, 1), 0) << "the fifo has no writer left";
  // OpenThrough opens without O_CREAT, so an absent name raises.
  EXPECT_KORVEL_ERROR(files->OpenThrough(1, pathOf("absent")), ErrorNumber::PathNotFound);
  EXPECT_FALSE(fs::exists(dir / "absent")) << "nothing is made";
  for (int fd : {ends[0], ends[1], fifoReader}) ::close(fd);
}

}  // namespace
}  // namespace korvel
