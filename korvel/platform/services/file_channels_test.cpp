/*
 * Checks the binary and record channels that Open gives, against real files in a temporary folder.
 * Most tests prepare a file with a plain stream, work on it through channels and compare the
 * result with a plain stream's reading or a string in memory, so the channels are not judged by
 * their own answers alone. Files are prepared before a channel opens them, because a channel takes
 * the length at opening and does not notice outside changes. Expected failures run in a lambda
 * under errorOf and are compared by error number.
 */
#include "korvel/platform/services/file_channels.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/services/file_channels_wrapper.h"
#include "testing/expect_error.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

// Divides the 64 KiB read-ahead window evenly, into 512 records, so tests of records that straddle
// a window use other lengths.
constexpr Long kRecord = 128;

// A file that cannot be opened reads as an empty string, so this alone does not tell a missing
// file from an empty one.
std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held. The stream is a temporary, so the bytes are flushed and the file
// closed when the statement ends.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Bytes that differ from their neighbours, so a piece read from the wrong place shows.
std::string patternOf(std::size_t size) {
  std::string bytes(size, '\0');
  // The product alone repeats every 256 bytes; the quotient breaks that up. Byte 0 is 0, byte 256
  // is 1 and byte 65536 is 5, so a read that is off by one whole window shows too.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = char((i * 7 + i / 251) & 0xFF);
  return bytes;
}

// Larger than several read-ahead windows of 64 KiB, ending part-way into one.
const std::string kLargeFile = patternOf(3 * 65536 + 77);

// Lowest byte first: 900 is 0x384 and gives 84 03 00 00. The cast to unsigned keeps the shifts
// well defined for negative widths.
std::string widthRecord(std::int32_t width) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = char((std::uint32_t(width) >> (8 * i)) & 0xFF);
  return bytes;
}

class FileChannelsTest : public ::testing::Test {
 protected:
  String pathOf(const std::string& name) const { return fromUtf8((dir / name).string()); }

  // The column-layout reader's loop: test the end, then read the next record.
  std::vector<std::string> readAllRecords(const String& path, Long length = kRecord) {
    Integer channel = files->FreeFile();
    files->Open(channel, path, length);
    std::vector<std::string> records;
    // Eof comes before each read, so an empty file gives no records. GetRecord moves the position
    // past record k, which is what ends the loop.
    for (Long k = 1; !files->Eof(channel); ++k) records.push_back(files->GetRecord(channel, k));
    files->Close(channel);
    return records;
  }

  testing::TempDir dir;
  std::unique_ptr<FileChannels> files = NewPosixFileChannels();
};

TEST_F(FileChannelsTest, FreeFileGivesTheLowestUnusedChannel) {
  // Asking reserves nothing: the number stays free until a channel is opened on it.
  EXPECT_EQ(files->FreeFile(), 1);
  files->Open(1, pathOf("a"));
  files->Open(2, pathOf("b"));
  EXPECT_EQ(files->FreeFile(), 3);
  files->Close(1);
  // The gap at 1 is given although 2 is still in use.
  EXPECT_EQ(files->FreeFile(), 1);
}

TEST_F(FileChannelsTest, AllChannelsInUseIsTooManyFiles) {
  // All 511 channels open the same path, so one file is enough, but each holds a descriptor of its
  // own and the process must be allowed that many.
  for (Integer channel = 1; channel <= 511; ++channel) files->Open(channel, pathOf("shared"));
  EXPECT_EQ(testing::errorOf([&] { files->FreeFile(); }), ErrorNumber::TooManyFiles);
}

TEST_F(FileChannelsTest, ChannelNumbersAreChecked) {
  files->Open(7, pathOf("a"));
  EXPECT_EQ(testing::errorOf([&] { files->Open(0, pathOf("b")); }), ErrorNumber::BadFileNameOrNumber);
  // 0 and 512 lie just outside the valid range of 1 to 511.
  EXPECT_EQ(testing::errorOf([&] { files->Open(512, pathOf("b")); }), ErrorNumber::BadFileNameOrNumber);
  // The channel is checked before the path is touched, so "b" is not created by these refused
  // calls.
  EXPECT_EQ(testing::errorOf([&] { files->Open(7, pathOf("b")); }), ErrorNumber::FileAlreadyOpen);
  EXPECT_EQ(testing::errorOf([&] { files->Close(8); }), ErrorNumber::BadFileNameOrNumber);
  EXPECT_EQ(testing::errorOf([&] { files->Eof(8); }), ErrorNumber::BadFileNameOrNumber);
  EXPECT_EQ(testing::errorOf([&] { files->Put(8, "x"); }), ErrorNumber::BadFileNameOrNumber);
  files->Close(7);
  EXPECT_EQ(testing::errorOf([&] { files->Close(7); }), ErrorNumber::BadFileNameOrNumber);
}

TEST_F(FileChannelsTest, OpenFailuresCarryTheRuntimeNumbers) {
  std::filesystem::create_directory(dir / "folder");
  writeFile(dir / "plain", "x");
  // A regular file used as a folder counts as a path not found, like a missing folder. Opening a
  // folder itself is an access error.
  struct Case {
    std::string path;
    Long number;
  } cases[] = {
      {(dir / "missing" / "file").string(), ErrorNumber::PathNotFound},
      {(dir / "plain" / "file").string(), ErrorNumber::PathNotFound},
      {(dir / "folder").string(), ErrorNumber::PathFileAccessError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(testing::errorOf([&] { files->Open(1, fromUtf8(c.path)); }), c.number);
    // Open stores the channel only after its last check, so a failure at any step leaves the slot
    // empty.
    EXPECT_EQ(files->FreeFile(), 1) << "a refused open keeps its channel free";
  }
}

TEST_F(FileChannelsTest, CreatingInAFolderNobodyMayWriteIsPermissionDenied) {
  // sysfs refuses new files even to root.
  if (!std::filesystem::is_directory("/sys/kernel")) GTEST_SKIP() << "no /sys/kernel on this system";
  // The refused creation makes Open try again for reading alone, which fails because there is no
  // such file. Open then raises the first error; raising the second would report a missing path.
  EXPECT_EQ(testing::errorOf([&] { files->Open(1, u"/sys/kernel/korvel-test"); }), ErrorNumber::PermissionDenied);
}

TEST_F(FileChannelsTest, CreatingInAReadOnlyFolderIsPermissionDenied) {
  if (geteuid() == 0)
    GTEST_SKIP() << "running as root, which may write into any folder; "
                    "korvel_services_tests.AsUnprivilegedUser runs it as nobody";
  std::filesystem::create_directory(dir / "locked");
  ::chmod((dir / "locked").c_str(), 0555);
  // Mode 0555 lets the folder be entered and listed but takes no new entries, so here too the
  // first refusal must outlast the failed second try.
  EXPECT_EQ(testing::errorOf([&] { files->Open(1, pathOf("locked/file")); }), ErrorNumber::PermissionDenied);
}

TEST_F(FileChannelsTest, AReadOnlyFileOpensForReadingAndRefusesWrites) {
  if (geteuid() == 0)
    GTEST_SKIP() << "running as root, which may write any file; "
                    "korvel_services_tests.AsUnprivilegedUser runs it as nobody";
  // Exactly one whole record: 4 bytes of width and 124 zeros.
  writeFile(dir / "layout", widthRecord(900) + std::string(kRecord - 4, '\0'));
  ::chmod((dir / "layout").c_str(), 0444);
  files->Open(1, pathOf("layout"), kRecord);
  EXPECT_EQ(files->GetRecord(1, 1).substr(0, 4), widthRecord(900));
  // The open fell back to reading alone, and writeAt refuses on the channel's writable flag before
  // it reaches the system.
  EXPECT_EQ(testing::errorOf([&] { files->PutRecord(1, 1, "x"); }), ErrorNumber::PermissionDenied);
}

TEST_F(FileChannelsTest, WritesToAFullDeviceAreDiskFull) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  // The device opens normally and refuses each write for lack of space, so the failure has to come
  // from Put and not from Open.
  files->Open(1, u"/dev/full");
  EXPECT_EQ(testing::errorOf([&] { files->Put(1, "bytes"); }), ErrorNumber::DiskFull);
  // Only bytes that reached the file are added to the length, and here none did.
  EXPECT_EQ(files->Lof(1), 0) << "a write that reached nothing leaves the length alone";
  files->Open(2, u"/dev/full", kRecord);
  EXPECT_EQ(testing::errorOf([&] { files->PutRecord(2, 1, "bytes"); }), ErrorNumber::DiskFull);
}

TEST_F(FileChannelsTest, WritesReachTheFileBeforeClose) {
  files->Open(1, pathOf("data"));
  files->Put(1, 1, "hello");
  // Read while the channel is still open: a write held back until Close would leave the file empty
  // here.
  EXPECT_EQ(contentsOf(dir / "data"), "hello");
  files->Close(1);
  EXPECT_EQ(contentsOf(dir / "data"), "hello");
}

TEST_F(FileChannelsTest, BinaryPutAtAPositionOrAtTheCurrentOne) {
  files->Open(1, pathOf("data"));
  files->Put(1, 1, "hello");
  files->Put(1, " world");
  // Goes back to the first byte and leaves the position at the second, where the next Put writes
  // "E". Both overwrite, so the length stays 5 + 6 = 11.
  files->Put(1, 1, "J");
  files->Put(1, "E");
  EXPECT_EQ(files->Lof(1), 11);
  files->Close(1);
  EXPECT_EQ(contentsOf(dir / "data"), "JEllo world");
}

TEST_F(FileChannelsTest, BinaryGetReadsFromTheCurrentPositionUpToTheEnd) {
  writeFile(dir / "data", "hello world");
  files->Open(1, pathOf("data"));
  EXPECT_FALSE(files->Eof(1));
  EXPECT_EQ(files->Get(1, 5), "hello");
  EXPECT_FALSE(files->Eof(1));
  // Asks for 100 bytes and gets the 6 that are left. The position moves by what was read, to 11,
  // which is the file's length.
  EXPECT_EQ(files->Get(1, 100), " world");
  EXPECT_TRUE(files->Eof(1));
  // A read at the end gives an empty string and raises nothing.
  EXPECT_EQ(files->Get(1, 3), "");
}

TEST_F(FileChannelsTest, OpenNeverTruncates) {
  writeFile(dir / "data", std::string(5 * kRecord, 'x'));
  files->Open(1, pathOf("data"), kRecord);
  // Writes 4 bytes into the first of five existing records, so the other 636 of the 640 bytes must
  // survive.
  files->PutRecord(1, 1, widthRecord(1));
  files->Close(1);
  files->Open(1, pathOf("data"));
  EXPECT_EQ(files->Lof(1), 5 * kRecord);
  files->Close(1);
  EXPECT_EQ(contentsOf(dir / "data").substr(4), std::string(5 * kRecord - 4, 'x'));
}

TEST_F(FileChannelsTest, AShortRecordKeepsTheRestOfAnExistingRecord) {
  writeFile(dir / "data", std::string(kRecord, 'x'));
  files->Open(1, pathOf("data"), kRecord);
  files->PutRecord(1, 1, "ab");
  // The record already lies within the file, so PutRecord writes just the two bytes and pads
  // nothing.
  EXPECT_EQ(files->GetRecord(1, 1), "ab" + std::string(kRecord - 2, 'x'));
}

TEST_F(FileChannelsTest, ANewRecordIsZeroFilledAndSoAreTheRecordsBeforeIt) {
  files->Open(1, pathOf("data"), kRecord);
  // Record 3 covers bytes 256 to 383 of an empty file. PutRecord pads it with 126 zeros, and the
  // system makes the skipped 256 bytes read as zeros.
  files->PutRecord(1, 3, "ab");
  EXPECT_EQ(files->Lof(1), 3 * kRecord);
  files->Close(1);
  std::string expected = std::string(2 * kRecord, '\0') + "ab" + std::string(kRecord - 2, '\0');
  EXPECT_EQ(contentsOf(dir / "data"), expected);
}

TEST_F(FileChannelsTest, RecordArgumentsAreChecked) {
  files->Open(1, pathOf("records"), kRecord);
  files->Open(2, pathOf("binary"));
  EXPECT_EQ(testing::errorOf([&] { files->PutRecord(1, 1, std::string(kRecord + 1, 'x')); }), ErrorNumber::BadRecordLength);
  EXPECT_EQ(testing::errorOf([&] { files->PutRecord(1, 0, "x"); }), ErrorNumber::BadRecordNumber);
  EXPECT_EQ(testing::errorOf([&] { files->GetRecord(1, 0); }), ErrorNumber::BadRecordNumber);
  EXPECT_EQ(testing::errorOf([&] { files->Put(2, 0, "x"); }), ErrorNumber::BadRecordNumber);
  // The channel's mode is checked before the other arguments, so a valid call on the wrong kind of
  // channel gives BadFileMode.
  EXPECT_EQ(testing::errorOf([&] { files->Put(1, "x"); }), ErrorNumber::BadFileMode);
  EXPECT_EQ(testing::errorOf([&] { files->Get(1, 1); }), ErrorNumber::BadFileMode);
  EXPECT_EQ(testing::errorOf([&] { files->GetRecord(2, 1); }), ErrorNumber::BadFileMode);
  // A negative length is refused before the path is opened, so no file "c" is made.
  EXPECT_EQ(testing::errorOf([&] { files->Open(3, pathOf("c"), -1); }), ErrorNumber::BadRecordLength);
  EXPECT_EQ(files->Lof(1), 0) << "refused writes leave the file alone";
}

TEST_F(FileChannelsTest, TheReaderLoopReadsEveryRecordWrittenAndNoMore) {
  files->Open(1, pathOf("layout"), kRecord);
  for (Long k = 1; k <= 5; ++k) files->PutRecord(1, k, widthRecord(k * 100));
  files->Close(1);
  // Each 4-byte write extends the file and is padded to a whole record, giving 640 bytes rather
  // than 516.
  EXPECT_EQ(std::filesystem::file_size(dir / "layout"), 5u * kRecord);

  auto records = readAllRecords(pathOf("layout"));
  ASSERT_EQ(records.size(), 5u);
  for (Long k = 1; k <= 5; ++k) EXPECT_EQ(records[k - 1].substr(0, 4), widthRecord(k * 100));
}

TEST_F(FileChannelsTest, AnEmptyFileIsAtItsEndAtOnce) {
  // The new file has length 0 and the position starts at 0, so Eof is true before any read.
  EXPECT_TRUE(readAllRecords(pathOf("new")).empty());
  EXPECT_TRUE(std::filesystem::exists(dir / "new")) << "opening creates an absent file";
}

TEST_F(FileChannelsTest, AShortFinalRecordIsReadZeroFilled) {
  // 130 bytes. After record 1 the position is 128, short of the end, so record 2 is read; that
  // moves it to 256 and the loop stops.
  writeFile(dir / "layout", std::string(kRecord, 'a') + "bc");
  auto records = readAllRecords(pathOf("layout"));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1], "bc" + std::string(kRecord - 2, '\0'));
}

// A typed read takes the start of its record, zero-filled past the end, and
// leaves the channel at the next record, alone or in a run of records; the
// interface's own form (for channels that offer only whole records) reads the same.
TEST_F(FileChannelsTest, AReadOfTheFirstBytesOfARecord) {
  writeFile(dir / "layout", std::string(kRecord, 'a') + "bc");
  // Sends the typed reads to the base interface's own versions, so both implementations can face
  // the same checks. Overriding one GetRecord hides its other overload, which the using
  // declaration brings back.
  class WholeRecordsOnly : public FileChannelsWrapper {
   public:
    using FileChannelsWrapper::FileChannelsWrapper;
    using FileChannelsWrapper::GetRecord;
    // The interface's own forms, which read whole records.
    void GetRecord(Integer c, Long r, std::string& into, Long l) override { FileChannels::GetRecord(c, r, into, l); }
    // The qualified name makes a direct call to the base version, where a plain call would come
    // back to this override.
    void GetRecords(Integer c, Long first, Long n, Long l, std::string& into) override {
      FileChannels::GetRecords(c, first, n, l, into);
    }
  } wholeOnly(*files);
  // Both take channel 1 in turn, so each pass must close it for the next.
  for (FileChannels* channels : {files.get(), static_cast<FileChannels*>(&wholeOnly)}) {
    channels->Open(1, pathOf("layout"), kRecord);
    // Longer than any result below, so leftovers would show if a read did not resize the string.
    std::string into = "previous contents";
    channels->GetRecord(1, 2, into, 4);
    // The explicit length matters: without it the string would stop at the first zero byte.
    EXPECT_EQ(into, std::string("bc\0\0", 4));
    channels->GetRecord(1, 1, into, 4);
    EXPECT_EQ(into, "aaaa");
    // Although 4 bytes were asked for, the position moved a whole record, to 128 of 130.
    EXPECT_FALSE(channels->Eof(1));
    EXPECT_EQ(testing::errorOf([&] { channels->GetRecord(1, 1, into, 0); }), ErrorNumber::BadRecordLength);
    EXPECT_EQ(testing::errorOf([&] { channels->GetRecord(1, 1, into, kRecord + 1); }), ErrorNumber::BadRecordLength);
    // A run of records, one after another, the last short and a third past the end.
    channels->GetRecords(1, 1, 3, 3, into);
    // Three bytes from each record: "aaa", then "bc" and one zero, then three zeros for the record
    // that does not exist.
    EXPECT_EQ(into, std::string("aaabc\0\0\0\0", 9));
    EXPECT_TRUE(channels->Eof(1));
    // A run of no records is allowed and empties the string.
    channels->GetRecords(1, 1, 0, 3, into);
    EXPECT_EQ(into, "");
    channels->Close(1);
  }
}

TEST_F(FileChannelsTest, ReadingPastTheEndSetsEof) {
  writeFile(dir / "layout", std::string(2 * kRecord, 'a'));
  files->Open(1, pathOf("layout"), kRecord);
  EXPECT_FALSE(files->Eof(1));
  // Record 9 starts at byte 1024 of a 256-byte file: it reads as zeros without raising and still
  // moves the position.
  EXPECT_EQ(files->GetRecord(1, 9), std::string(kRecord, '\0'));
  EXPECT_TRUE(files->Eof(1));
  files->GetRecord(1, 1);
  // Eof is worked out from the position at each call, so going back to record 1 clears it.
  EXPECT_FALSE(files->Eof(1));
}

TEST_F(FileChannelsTest, RecordsReadTheSameAcrossReadAheadWindows) {
  writeFile(dir / "large", kLargeFile);
  // Lengths that divide the window, that leave records straddling its end, and larger ones.
  for (Long length : {128L, 100L, 65535L, 65536L, 70000L}) {
    SCOPED_TRACE(length);
    // Rounds up, so a partial last record counts. For length 128, the 196,685 bytes make 1,537
    // records, the last with 77 bytes of data and 51 zeros.
    std::size_t count = (kLargeFile.size() + length - 1) / length;
    std::string expected = kLargeFile + std::string(count * length - kLargeFile.size(), '\0');
    auto forwards = readAllRecords(pathOf("large"), length);
    ASSERT_EQ(forwards.size(), count);
    files->Open(1, pathOf("large"), length);
    // Reading from the end makes the window move backwards, unlike the loop above. The index is
    // unsigned, so the loop stops at 1 and never goes below 0.
    for (std::size_t k = count; k >= 1; --k) {
      // EXPECT_TRUE on the comparison keeps a failure from printing records of up to 70,000 bytes.
      EXPECT_TRUE(forwards[k - 1] == expected.substr((k - 1) * length, length)) << "forwards, record " << k;
      EXPECT_TRUE(files->GetRecord(1, Long(k)) == forwards[k - 1]) << "backwards, record " << k;
    }
    files->Close(1);
  }
}

TEST_F(FileChannelsTest, BinaryReadsTheSameAcrossReadAheadWindows) {
  writeFile(dir / "large", kLargeFile);
  files->Open(1, pathOf("large"));
  // Pieces that end on a window's edge, cross one, are as large as one or larger, and run past the end.
  std::size_t done = 0;
  // The first two pieces end exactly at byte 65536 and the third starts there. The sixth starts at
  // 131,097 and gets only 65,588 of its 70,000 bytes; the last two get none.
  for (Long count : {10L, 65526L, 20L, 65536L, 5L, 70000L, 1L, 100000L}) {
    SCOPED_TRACE(done);
    std::string piece = files->Get(1, count);
    // When done equals the size, substr gives an empty string and does not throw, which matches a
    // read at the end.
    EXPECT_TRUE(piece == kLargeFile.substr(done, count));
    done += piece.size();
  }
  EXPECT_EQ(done, kLargeFile.size());
  EXPECT_TRUE(files->Eof(1));
}

TEST_F(FileChannelsTest, AReadAfterAWriteOnTheSameChannelSeesTheWrite) {
  writeFile(dir / "layout", std::string(4 * kRecord, 'x'));
  files->Open(1, pathOf("layout"), kRecord);
  // This read fills the read-ahead window, so the write that follows must update the window as
  // well as the file.
  EXPECT_EQ(files->GetRecord(1, 2), std::string(kRecord, 'x'));
  files->PutRecord(1, 2, "ab");
  EXPECT_EQ(files->GetRecord(1, 2), "ab" + std::string(kRecord - 2, 'x'));
  EXPECT_EQ(files->GetRecord(1, 1), std::string(kRecord, 'x'));

  writeFile(dir / "data", "hello world");
  files->Open(2, pathOf("data"));
  EXPECT_EQ(files->Get(2, 11), "hello world");
  // Leaves the text "heLLo world"; the next Put changes the first byte and leaves the position at
  // the second, where Get starts.
  files->Put(2, 3, "LL");
  files->Put(2, 1, "H");
  EXPECT_EQ(files->Get(2, 10), "eLLo world");
}

TEST_F(FileChannelsTest, AWriteBeyondTheEndIsReadBackAndCounted) {
  writeFile(dir / "layout", std::string(2 * kRecord, 'x'));
  files->Open(1, pathOf("layout"), kRecord);
  // Brings the old end of the file into the read-ahead window before the file grows.
  EXPECT_EQ(files->GetRecord(1, 2), std::string(kRecord, 'x'));
  // Skips record 3, which becomes a gap of zeros; remembering the old end of the file must not cut
  // the next reads short.
  files->PutRecord(1, 4, "ab");
  EXPECT_EQ(files->Lof(1), 4 * kRecord);
  EXPECT_EQ(files->GetRecord(1, 3), std::string(kRecord, '\0'));
  EXPECT_FALSE(files->Eof(1));
  EXPECT_EQ(files->GetRecord(1, 4), "ab" + std::string(kRecord - 2, '\0'));
  EXPECT_TRUE(files->Eof(1));

  files->Open(2, pathOf("data"));
  files->Put(2, "abc");
  EXPECT_TRUE(files->Eof(2));
  // An empty Put changes neither the file nor its length but still sets the position.
  files->Put(2, 2, "");  // back to the second byte, writing nothing
  EXPECT_EQ(files->Get(2, 5), "bc");
}

TEST_F(FileChannelsTest, ChannelsOnOneFileSeeEachOthersWrites) {
  writeFile(dir / "layout", std::string(kRecord, 'x'));
  files->Open(1, pathOf("layout"), kRecord);
  files->Open(2, pathOf("layout"), kRecord);
  // Fills the window through channel 2, so the later reads show whether writes made through
  // channel 1 reach it.
  EXPECT_EQ(files->GetRecord(2, 1), std::string(kRecord, 'x'));
  files->PutRecord(1, 1, "ab");
  files->PutRecord(1, 2, "cd");
  EXPECT_EQ(files->Lof(2), 2 * kRecord);
  EXPECT_EQ(files->GetRecord(2, 1), "ab" + std::string(kRecord - 2, 'x'));
  EXPECT_EQ(files->GetRecord(2, 2), "cd" + std::string(kRecord - 2, '\0'));
  files->Close(1);
  // Each channel holds a shared pointer to the file's state, so it lasts until the last of them
  // closes.
  EXPECT_EQ(files->Lof(2), 2 * kRecord) << "what the channels share outlives the first to close";
}

// Random record writes and reads, some past the end, against a plain string.
TEST_F(FileChannelsTest, MixedRecordWritesAndReadsMatchAPlainModel) {
  const Long length = 100;  // leaves records straddling window ends
  std::string model = kLargeFile;
  writeFile(dir / "records", model);
  files->Open(1, pathOf("records"), length);
  // A fixed seed gives the same steps on each run, so a failing step can be reproduced.
  std::mt19937 random(7);
  Long record = 1;
  // Records are drawn up to 2500, ending at byte 250,000, while the file starts at 196,685. So
  // early reads can fall past the end and writes make the file grow.
  for (int step = 0; step < 4000; ++step) {
    // Half the steps stay near the last record, where the window holds what was written.
    record = random() % 2 ? 1 + Long(random() % 2500) : std::max<Long>(1, record + Long(random() % 7) - 3);
    std::size_t start = std::size_t(record - 1) * length, end = start + length;
    SCOPED_TRACE(::testing::Message() << "step " << step << ", record " << record);
    if (random() % 3 == 0) {
      // Between 0 and 100 bytes. Even an empty record extends the file when it lies past the end,
      // because PutRecord pads it.
      std::string bytes(random() % (length + 1), char('A' + step % 26));
      files->PutRecord(1, record, bytes);
      if (model.size() < end) {
        model.resize(end, '\0');
        // A write that extends the file writes the whole record, so old bytes in a partial one are
        // cleared as well. Record 1967 starts with 85 bytes of data, and a first write of "ab"
        // there leaves 2 bytes and 98 zeros.
        std::fill(model.begin() + start, model.end(), '\0');
      }
      model.replace(start, bytes.size(), bytes);
    } else {
      // The limit on start keeps substr from throwing when the record begins past the end.
      std::string expected = model.substr(std::min(start, model.size()), length);
      expected.resize(length, '\0');
      ASSERT_TRUE(files->GetRecord(1, record) == expected);
    }
    ASSERT_EQ(files->Lof(1), LongLong(model.size()));
    // Reads and writes alike leave the position at the record's end, so one check serves both.
    ASSERT_EQ(files->Eof(1), end >= model.size());
  }
  files->Close(1);
  // Compares the file itself, since the reads above may have been served from the window.
  EXPECT_TRUE(contentsOf(dir / "records") == model);
}

TEST_F(FileChannelsTest, PathsAreUnicode) {
  files->Open(1, pathOf("Zoë Ångström.lay"));
  files->Put(1, "x");
  files->Close(1);
  // Looks the name up on disk without the channels, so a wrong conversion could not hide by being
  // repeated in FileExists.
  EXPECT_TRUE(std::filesystem::exists(dir / std::filesystem::u8path("Zoë Ångström.lay")));
  EXPECT_TRUE(files->FileExists(pathOf("Zoë Ångström.lay")));
}

TEST_F(FileChannelsTest, FileExistsIsTrueForFilesOnly) {
  writeFile(dir / "plain", "x");
  std::filesystem::create_directory(dir / "folder");
  EXPECT_TRUE(files->FileExists(pathOf("plain")));
  EXPECT_FALSE(files->FileExists(pathOf("folder")));
  EXPECT_FALSE(files->FileExists(pathOf("absent")));
  // An empty path is answered with false before the system is asked.
  EXPECT_FALSE(files->FileExists(u""));
}

TEST_F(FileChannelsTest, KillDeletesAFile) {
  writeFile(dir / "plain", "x");
  files->Kill(pathOf("plain"));
  EXPECT_FALSE(std::filesystem::exists(dir / "plain"));
}

TEST_F(FileChannelsTest, KillFailuresCarryTheRuntimeNumbers) {
  std::filesystem::create_directory(dir / "folder");
  // Stays open on purpose: Kill compares the file's device and inode with those of the open
  // channels, and so finds it by identity and not by name.
  files->Open(1, pathOf("open"));
  // Deleting "absent" and "missing/file" fails with the same system error; Kill tells them apart
  // by checking whether the folder exists.
  struct Case {
    String path;
    Long number;
  } cases[] = {
      {pathOf("absent"), ErrorNumber::FileNotFound},
      {pathOf("missing/file"), ErrorNumber::PathNotFound},
      {pathOf("folder"), ErrorNumber::PathFileAccessError},
      {pathOf("open"), ErrorNumber::FileAlreadyOpen},
      {u"/proc/version", ErrorNumber::PermissionDenied},  // refused even to root
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.path));
    EXPECT_EQ(testing::errorOf([&] { files->Kill(c.path); }), c.number);
  }
  // The check for open channels comes before the deletion, so the refused file is still there.
  EXPECT_TRUE(std::filesystem::exists(dir / "open"));
}

}  // namespace
}  // namespace korvel
