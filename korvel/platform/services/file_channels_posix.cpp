// File channels on POSIX descriptors. Every write goes straight to the file
// with pwrite before the call returns, so a failing write raises at the call
// that made it and nothing is held back when Close returns.
//
// Record access: record k occupies bytes (k-1)*len .. k*len-1. PutRecord with
// fewer bytes than the record length writes only those bytes; the rest of the
// record keeps what the file held there, or zeros when the write extends the
// file, so the file always ends on a whole record after a PutRecord.
// End of file, record access: Eof is true when the position after the record
// last read or written (the start of the file after Open) is at or past the
// file's length. So a reader that tests Eof before each next record reads
// every record in the file, a short final one zero-filled, and never one that
// starts beyond the end.
//
// Length and reads: a file's length is taken when it is opened and then grown
// by the writes made through these channels, and reads are served from a
// read-ahead window of 64 KiB that those writes update, so Eof, Lof and a
// record read mostly cost no system call. The channels open on one file share
// both. A change another program makes to a file while it is open here goes
// unseen: callers keep a file open for the length of one member call, and a
// system call per Eof, Lof or record to watch for one would cost a restore of
// 10,000 columns 30,000 of them.
//
// Open tries reading and writing, and falls back to reading alone when the
// file exists but may not be written; a write on such a channel raises 70.
//
// A file OpenNew holds is no file the channels read or write, so it shares
// no length with the channels that fill it: a writer outside the channels
// (a database) may fill it too, and a channel opened on it later takes its
// length afresh. A channel opened by OpenThrough writes with write(2), which
// pipes and terminals take as they come.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <optional>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/system_errors.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/services/file_channels.h"
#include "korvel/platform/services/path_names.h"
#include "korvel/platform/services/posix_paths.h"
#include "korvel/platform/services/read_ahead.h"

namespace korvel {
namespace {

constexpr Integer kFirstChannel = 1;
constexpr Integer kLastChannel = 511;

[[noreturn]] void raiseBadRecordNumber() { raise(ErrorNumber::BadRecordNumber, "Bad record number"); }
[[noreturn]] void raiseBadRecordLength() { raise(ErrorNumber::BadRecordLength, "Bad record length"); }

// The OS form of a path; a NUL inside it would silently cut the name short.
std::string osPath(StringView path) {
  if (path.find(u'\0') != StringView::npos) raise(ErrorNumber::BadFileNameOrNumber);
  return toPathBytes(path);
}

bool folderExists(const std::string& path) {
  if (path.find('/') == std::string::npos) return true;  // the working folder
  struct stat info;
  return ::stat(folderOf(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// What the channels open on one file share, so that a write through any of
// them is seen by Lof, Eof and reads through all of them.
struct OpenFile {
  dev_t device;
  ino_t inode;
  off_t length;
  ReadAhead readAhead{};

  bool is(const struct stat& file) const { return file.st_dev == device && file.st_ino == inode; }

  // Takes in bytes that have reached the file at offset.
  void wrote(off_t offset, const char* bytes, std::size_t count) {
    if (count == 0) return;
    length = std::max(length, offset + off_t(count));
    readAhead.wrote(offset, bytes, count);
  }
};

struct Channel {
  enum class Use { Binary, Records, Held, Through };
  int fd = -1;
  Use use = Use::Binary;
  Long recordLength = 0;  // Records only
  bool writable = true;
  bool ownsDescriptor = true;  // false for one of this process's own, written through
  off_t position = 0;     // 0-based: next byte (binary) or byte after the last record used
  std::shared_ptr<OpenFile> file = nullptr;  // Binary and Records
  std::string madeAt{};  // Held: the path OpenNew made
};

class PosixFileChannels final : public FileChannels {
 public:
  PosixFileChannels() = default;
  PosixFileChannels(const PosixFileChannels&) = delete;
  PosixFileChannels& operator=(const PosixFileChannels&) = delete;
  ~PosixFileChannels() override {
    for (auto& channel : channels_)
      if (channel && channel->ownsDescriptor) ::close(channel->fd);
  }

  Integer FreeFile() override {
    for (Integer number = kFirstChannel; number <= kLastChannel; ++number)
      if (!channels_[number]) return number;
    raise(ErrorNumber::TooManyFiles);
  }

  void Open(Integer channel, StringView path, Long recordLength) override {
    checkFree(channel);
    if (recordLength < 0) raiseBadRecordLength();
    std::string name = osPath(path);

    Channel opened{.use = recordLength == 0 ? Channel::Use::Binary : Channel::Use::Records,
                   .recordLength = recordLength};
    opened.fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (opened.fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
      int refused = errno;
      opened.fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
      opened.writable = false;
      if (opened.fd < 0) raiseForSystemError(refused);
    }
    if (opened.fd < 0) raiseForSystemError(errno);
    // A folder opened for reading alone would pass the fallback above.
    struct stat info;
    int error = ::fstat(opened.fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
    if (error != 0) {
      ::close(opened.fd);
      raiseForSystemError(error);
    }
    opened.file = openFileFor(info);
    channels_[channel] = std::move(opened);
  }

  void Close(Integer channel) override {
    Channel& open = channelOf(channel);
    int fd = open.fd;
    bool owned = open.ownsDescriptor;
    channels_[channel].reset();
    // A failing close may be the first word of a write that did not land.
    if (owned && ::close(fd) != 0 && errno != EINTR) raiseForSystemError(errno);
  }

  void Put(Integer channel, Long position, const std::string& bytes) override {
    Channel& open = binaryChannel(channel);
    if (position < 1) raiseBadRecordNumber();
    writeAt(open, off_t(position) - 1, bytes);
    open.position = off_t(position) - 1 + off_t(bytes.size());
  }

  void Put(Integer channel, const std::string& bytes) override {
    Channel& open = channelOf(channel);
    if (open.use == Channel::Use::Through) return writeThrough(open.fd, bytes);
    if (open.use != Channel::Use::Binary) raise(ErrorNumber::BadFileMode);
    writeAt(open, open.position, bytes);
    open.position += off_t(bytes.size());
  }

  void PutRecord(Integer channel, Long record, const std::string& bytes) override {
    Channel& open = recordChannel(channel);
    if (record < 1) raiseBadRecordNumber();
    if (bytes.size() > std::size_t(open.recordLength)) raiseBadRecordLength();
    off_t start = off_t(record - 1) * open.recordLength;
    off_t end = start + open.recordLength;
    if (open.file->length < end)
      writeAt(open, start, bytes + std::string(open.recordLength - bytes.size(), '\0'));
    else
      writeAt(open, start, bytes);
    open.position = end;
  }

  std::string GetRecord(Integer channel, Long record) override {
    std::string bytes;
    GetRecord(channel, record, bytes, recordChannel(channel).recordLength);
    return bytes;
  }

  void GetRecord(Integer channel, Long record, std::string& into, Long length) override {
    GetRecords(channel, record, 1, length, into);
  }

  void GetRecords(Integer channel, Long firstRecord, Long count, Long length, std::string& into) override {
    Channel& open = recordChannel(channel);
    if (firstRecord < 1) raiseBadRecordNumber();
    if (length < 1 || length > open.recordLength) raiseBadRecordLength();
    if (count < 0) raise(ErrorNumber::InvalidCall);
    into.resize(std::size_t(count) * std::size_t(length));
    for (Long k = 0; k < count; ++k) {
      off_t start = off_t(firstRecord - 1 + k) * open.recordLength;
      char* to = into.data() + std::size_t(k) * std::size_t(length);
      std::size_t got = readAt(open, start, to, std::size_t(length));
      std::fill(to + got, to + length, '\0');  // a short final record reads zero-filled
      open.position = start + open.recordLength;
    }
  }

  std::string Get(Integer channel, Long count) override {
    Channel& open = binaryChannel(channel);
    if (count < 0) raise(ErrorNumber::InvalidCall);
    std::string bytes(count, '\0');
    bytes.resize(readAt(open, open.position, bytes));
    open.position += off_t(bytes.size());
    return bytes;
  }

  bool Eof(Integer channel) override {
    Channel& open = fileChannel(channel);
    return open.position >= open.file->length;
  }

  LongLong Lof(Integer channel) override { return fileChannel(channel).file->length; }

  bool FileExists(StringView path) override {
    if (path.empty() || path.find(u'\0') != StringView::npos) return false;
    struct stat info;
    return ::stat(toPathBytes(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
  }

  void Kill(StringView path) override {
    std::string name = osPath(path);
    struct stat info;
    if (::stat(name.c_str(), &info) == 0 && openFileOf(info)) raise(ErrorNumber::FileAlreadyOpen);
    if (::unlink(name.c_str()) == 0) return;
    if (errno == ENOENT && folderExists(name)) raise(ErrorNumber::FileNotFound);
    raiseForSystemError(errno);
  }

  bool OpenNew(Integer channel, StringView path, Long mode) override {
    checkFree(channel);
    std::string name = osPath(path);
    int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_t(mode));
    if (fd < 0 && errno == EEXIST) return false;
    if (fd < 0) raiseForSystemError(errno);
    // Another replacement's clean-up may have taken the file before it was locked.
    struct stat info;
    bool taken = (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) ||
                 (::fstat(fd, &info) == 0 && info.st_nlink == 0);
    if (taken) {
      ::close(fd);
      return false;
    }
    channels_[channel] = Channel{.fd = fd, .use = Channel::Use::Held, .madeAt = std::move(name)};
    return true;
  }

  void SetMode(Integer channel, Long mode) override {
    if (::fchmod(heldChannel(channel).fd, mode_t(mode)) != 0) raiseForSystemError(errno);
  }

  void Sync(Integer channel) override {
    if (::fsync(heldChannel(channel).fd) != 0) raiseForSystemError(errno);
  }

  void Discard(Integer channel) override {
    Channel& held = heldChannel(channel);
    // Removed before its lock goes, so no clean-up takes it meanwhile.
    ::unlink(held.madeAt.c_str());
    int fd = held.fd;
    channels_[channel].reset();
    ::close(fd);
  }

  void RemoveIfUnlocked(StringView path) override { posix::removeIfUnlocked(osPath(path)); }

  void OpenThrough(Integer channel, StringView path) override {
    checkFree(channel);
    std::string name = osPath(path);
    if (int own = posix::descriptorNamedBy(name); own >= 0) {
      channels_[channel] = Channel{.fd = own, .use = Channel::Use::Through, .ownsDescriptor = false};
      return;
    }
    // Appending: a regular file reached through another process's descriptor keeps what it holds.
    int fd = ::open(name.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) raiseForSystemError(errno);
    channels_[channel] = Channel{.fd = fd, .use = Channel::Use::Through};
  }

  PathDescription Describe(StringView path) override { return posix::describe(osPath(path)); }
  String ReadLink(StringView path) override { return fromPathBytes(posix::readLink(osPath(path))); }
  void CheckWritable(StringView path) override { posix::checkWritable(osPath(path)); }
  void Rename(StringView from, StringView to) override { posix::rename(osPath(from), osPath(to)); }
  void SyncFolder(StringView folder) override { posix::syncFolder(osPath(folder)); }

  std::vector<String> ListFolder(StringView folder) override {
    std::vector<String> names;
    for (const std::string& name : posix::listFolder(osPath(folder))) names.push_back(fromPathBytes(name));
    return names;
  }

  String TemporaryFolder() override { return fromPathBytes(posix::temporaryFolder()); }

 private:
  static void checkRange(Integer channel) {
    if (channel < kFirstChannel || channel > kLastChannel) raise(ErrorNumber::BadFileNameOrNumber);
  }

  void checkFree(Integer channel) const {
    checkRange(channel);
    if (channels_[channel]) raise(ErrorNumber::FileAlreadyOpen);
  }

  Channel& channelOf(Integer channel) {
    checkRange(channel);
    if (!channels_[channel]) raise(ErrorNumber::BadFileNameOrNumber);
    return *channels_[channel];
  }

  Channel& channelFor(Integer channel, Channel::Use use) {
    Channel& open = channelOf(channel);
    if (open.use != use) raise(ErrorNumber::BadFileMode);
    return open;
  }

  Channel& binaryChannel(Integer channel) { return channelFor(channel, Channel::Use::Binary); }
  Channel& recordChannel(Integer channel) { return channelFor(channel, Channel::Use::Records); }
  Channel& heldChannel(Integer channel) { return channelFor(channel, Channel::Use::Held); }

  // A channel whose file the channels read and write: opened by Open.
  Channel& fileChannel(Integer channel) {
    Channel& open = channelOf(channel);
    if (!open.file) raise(ErrorNumber::BadFileMode);
    return open;
  }

  // The shared state of a file open on some channel, or null.
  std::shared_ptr<OpenFile> openFileOf(const struct stat& file) const {
    for (const auto& channel : channels_)
      if (channel && channel->file && channel->file->is(file)) return channel->file;
    return nullptr;
  }

  std::shared_ptr<OpenFile> openFileFor(const struct stat& file) const {
    if (auto shared = openFileOf(file)) return shared;
    return std::make_shared<OpenFile>(OpenFile{.device = file.st_dev, .inode = file.st_ino, .length = file.st_size});
  }

  // Straight to the file; what reached it is taken in even when a later part fails.
  static void writeAt(const Channel& open, off_t offset, const std::string& bytes) {
    if (!open.writable) raise(ErrorNumber::PermissionDenied);
    std::size_t done = 0;
    int error = 0;
    while (done < bytes.size() && error == 0) {
      ssize_t n = ::pwrite(open.fd, bytes.data() + done, bytes.size() - done, offset + off_t(done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) error = n < 0 ? errno : ENOSPC;
      else done += std::size_t(n);
    }
    open.file->wrote(offset, bytes.data(), done);
    if (error != 0) raiseForSystemError(error);
  }

  static void writeThrough(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) raiseForSystemError(errno);
      done += std::size_t(n);
    }
  }

  // Fills bytes from offset as far as the file goes; returns the count read.
  static std::size_t readAt(const Channel& open, off_t offset, std::string& bytes) {
    return readAt(open, offset, bytes.data(), bytes.size());
  }

  static std::size_t readAt(const Channel& open, off_t offset, char* out, std::size_t count) {
    return open.file->readAhead.read(offset, out, count, [&](off_t at, char* into, std::size_t n) {
      return readFile(open.fd, at, into, n);
    });
  }

  static std::size_t readFile(int fd, off_t offset, char* into, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
      ssize_t n = ::pread(fd, into + done, count - done, offset + off_t(done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) raiseForSystemError(errno);
      if (n == 0) break;
      done += std::size_t(n);
    }
    return done;
  }

  std::array<std::optional<Channel>, kLastChannel + 1> channels_;  // index 0 unused
};

}  // namespace

std::unique_ptr<FileChannels> NewPosixFileChannels() { return std::make_unique<PosixFileChannels>(); }

}  // namespace korvel
