// A replaced file's temporary file lives in its own folder, so that rename(2)
// swaps the two in one step on one file system: a reader sees the old file or
// the new one, never a part, and the new one reaches the disk before it takes
// the name. A target that is written through gets its bytes from a temporary
// file in the temporary folder once they are all there, with write(2), which
// pipes take as they come.
#include "platform/services/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/services/file_target.h"
#include "platform/services/temporary_file.h"
#include "platform/base/error.h"
#include "platform/base/system_errors.h"
#include "platform/base/text.h"

namespace korvel {
namespace {

constexpr Long kPieceBytes = 1 << 20;

// A channel on a path for the length of one step, released on every way out.
class OpenChannel {
 public:
  OpenChannel(FileChannels& files, StringView path) : files_(files), number_(files.FreeFile()) {
    files_.Open(number_, path);
  }
  // Reached without close() only when an error is on its way to the caller.
  ~OpenChannel() {
    if (open_) try {
        files_.Close(number_);
      } catch (const Error&) {
        // The first error is the one reported.
      }
  }
  OpenChannel(const OpenChannel&) = delete;
  OpenChannel& operator=(const OpenChannel&) = delete;

  Integer number() const { return number_; }
  void close() {
    open_ = false;
    files_.Close(number_);
  }

 private:
  FileChannels& files_;
  Integer number_;
  bool open_ = true;
};

// Hands each piece of the file at path, in order, to take.
template <class Take>
void readPieces(FileChannels& files, StringView path, Take&& take) {
  OpenChannel source(files, path);
  for (std::string piece; !(piece = files.Get(source.number(), kPieceBytes)).empty();) take(piece);
  source.close();
}

void writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) raiseForSystemError(errno);
    done += std::size_t(n);
  }
}

// A descriptor this code opened, closed on every way out.
class OwnDescriptor {
 public:
  explicit OwnDescriptor(const std::string& path)
      // Appending: a regular file reached through another process's descriptor keeps what it holds.
      : fd_(::open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC)) {
    if (fd_ < 0) raiseForSystemError(errno);
  }
  ~OwnDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  OwnDescriptor(const OwnDescriptor&) = delete;
  OwnDescriptor& operator=(const OwnDescriptor&) = delete;

  int fd() const { return fd_; }
  // A failing close may be the first word of a write that did not land.
  void close() {
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) raiseForSystemError(errno);
  }

 private:
  int fd_;
};

void writeThrough(FileChannels& files, StringView finished, const FileTarget& target) {
  if (target.kind == FileTarget::Kind::Descriptor) {
    readPieces(files, finished, [&](const std::string& piece) { writeAll(target.descriptor, piece); });
    return;
  }
  OwnDescriptor device(target.path);
  readPieces(files, finished, [&](const std::string& piece) { writeAll(device.fd(), piece); });
  device.close();
}

std::string temporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder && *folder ? folder : "/tmp";
}

void replace(FileChannels& files, StringView target, const FileWriter& write, bool fromTarget) {
  if (target.empty()) raise(ErrorNumber::PathNotFound);
  if (target.find(u'\0') != StringView::npos) raise(ErrorNumber::BadFileNameOrNumber);
  const std::string name = toPathBytes(target);
  const FileTarget to = FileTargetOf(name);

  if (!to.replaced()) {
    const std::string folder = temporaryFolder();
    std::unique_ptr<TemporaryFile> gathered;
    try {
      gathered = std::make_unique<TemporaryFile>(folder, nameOf(name), 0600);
    } catch (const Error& e) {
      raise(e.number(), "cannot make a temporary file in " + folder + ": " + e.description());
    }
    const String path = fromPathBytes(gathered->path());
    write(path);
    writeThrough(files, path, to);
    return;
  }

  const bool exists = to.kind == FileTarget::Kind::RegularFile;
  if (fromTarget && exists && ::faccessat(AT_FDCWD, to.path.c_str(), W_OK, AT_EACCESS) != 0)
    raiseForSystemError(errno);
  // Its writer opens it again, so the owner may read and write it meanwhile.
  TemporaryFile temporary(folderOf(to.path), nameOf(to.path), exists ? (to.mode & 0777) | 0600 : 0666);
  const String path = fromPathBytes(temporary.path());
  if (fromTarget && exists) {
    OpenChannel copy(files, path);
    readPieces(files, fromPathBytes(to.path), [&](const std::string& piece) { files.Put(copy.number(), piece); });
    copy.close();
  }
  write(path);
  if (exists) temporary.setMode(to.mode);
  temporary.sync();
  temporary.renameTo(to.path);
}

}  // namespace

void ReplaceFile(FileChannels& files, StringView target, const FileWriter& write) {
  replace(files, target, write, false);
}

void UpdateFile(FileChannels& files, StringView target, const FileWriter& write) {
  replace(files, target, write, true);
}

}  // namespace korvel
