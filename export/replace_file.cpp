// The sibling lives in the target's own folder so that rename(2) swaps the
// two in one step on one file system; a reader sees the old file or the new
// one, never a part. A symbolic link is followed, so the link itself stays.
#include "export/replace_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

#include "platform/error.h"
#include "platform/system_errors.h"
#include "platform/text.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

// Longest part of the target's name kept in the sibling's, so the sibling's
// name stays within the file system's limit.
constexpr std::size_t kNameBytesKept = 160;

// The file the name leads to: a link's own target when it resolves.
std::string destinationOf(StringView target) {
  std::string path = toPathBytes(target);
  std::error_code error;
  if (fs::is_symlink(fs::symlink_status(path, error))) {
    fs::path resolved = fs::canonical(path, error);
    if (!error) return resolved.string();
  }
  return path;
}

// A hidden name beside the given path that no file has yet.
String siblingOf(FileChannels& files, const std::string& beside) {
  fs::path path(beside);
  std::string name = path.filename().string();
  if (name.size() > kNameBytesKept) {
    std::size_t cut = kNameBytesKept;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  std::random_device random;
  for (;;) {
    char tag[24];
    std::snprintf(tag, sizeof tag, ".~%08x%08x.part", random(), random());
    String sibling = fromPathBytes((path.parent_path() / ("." + name + tag)).string());
    if (!files.FileExists(sibling)) return sibling;
  }
}

void removeQuietly(FileChannels& files, StringView path) {
  try {
    if (files.FileExists(path)) files.Kill(path);
  } catch (const Error&) {
    // Nothing more can be done for a sibling that won't go; the target is safe.
  }
}

// A device or pipe takes the finished bytes as they are; it cannot be renamed over.
void copyInto(FileChannels& files, StringView finished, StringView destination) {
  Integer channel = files.FreeFile();
  files.Open(channel, finished);
  std::string bytes;
  try {
    bytes = files.Get(channel, Long(files.Lof(channel)));
  } catch (const Error&) {
    files.Close(channel);
    throw;
  }
  files.Close(channel);
  channel = files.FreeFile();
  files.Open(channel, destination);
  try {
    files.Put(channel, 1, bytes);
  } catch (const Error&) {
    files.Close(channel);
    throw;
  }
  files.Close(channel);
}

}  // namespace

void ReplaceFile(FileChannels& files, StringView target, const FileWriter& write) {
  if (target.empty()) raise(ErrorNumber::PathNotFound);
  if (target.find(u'\0') != StringView::npos) raise(ErrorNumber::BadFileNameOrNumber);
  std::string destination = destinationOf(target);
  struct stat existing;
  bool exists = ::stat(destination.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) raise(ErrorNumber::PathFileAccessError);
  bool regular = !exists || S_ISREG(existing.st_mode);

  // A device or pipe takes the bytes in place, so they are made in the
  // temporary folder rather than beside it (where /dev allows no new file).
  String sibling =
      siblingOf(files, regular ? destination : (fs::temp_directory_path() / fs::path(destination).filename()).string());
  try {
    write(sibling);
    if (!regular) {
      copyInto(files, sibling, fromPathBytes(destination));
      removeQuietly(files, sibling);
      return;
    }
    std::string finished = toPathBytes(sibling);
    // The new file keeps the access the old one gave.
    if (exists) ::chmod(finished.c_str(), existing.st_mode & 07777);
    if (::rename(finished.c_str(), destination.c_str()) != 0) raiseForSystemError(errno);
  } catch (...) {
    removeQuietly(files, sibling);
    throw;
  }
}

}  // namespace korvel
