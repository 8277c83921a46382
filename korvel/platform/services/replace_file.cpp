// A replaced file's temporary file lives in its own folder, so that a rename
// swaps the two in one step on one file system: a reader sees the old file or
// the new one, never a part, and the new one reaches the disk before it takes
// the name. A target that is written through gets its bytes from a temporary
// file in the temporary folder once they are all there, in order, as pipes
// take them.
#include "korvel/platform/services/replace_file.h"

#include <memory>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/services/file_target.h"
#include "korvel/platform/services/path_names.h"
#include "korvel/platform/services/scoped_channel.h"
#include "korvel/platform/services/temporary_file.h"

namespace korvel {
namespace {

constexpr Long kPieceBytes = 1 << 20;

// Hands each piece of the file at path, in order, to take.
template <class Take>
void readPieces(FileChannels& files, StringView path, Take&& take) {
  ScopedChannel source(files, path);
  for (std::string piece; !(piece = files.Get(source.number(), kPieceBytes)).empty();) take(piece);
  source.close();
}

void writeThrough(FileChannels& files, StringView finished, StringView target) {
  const Integer number = files.FreeFile();
  files.OpenThrough(number, target);
  ScopedChannel through(files, number);
  readPieces(files, finished, [&](const std::string& piece) { files.Put(through.number(), piece); });
  through.close();
}

void replace(FileChannels& files, StringView target, const FileWriter& write, bool fromTarget) {
  if (target.empty()) raise(ErrorNumber::PathNotFound);
  if (target.find(u'\0') != StringView::npos) raise(ErrorNumber::BadFileNameOrNumber);
  const FileTarget to = FileTargetOf(files, target);

  if (!to.replaced()) {
    const String folder = files.TemporaryFolder();
    std::unique_ptr<TemporaryFile> gathered;
    try {
      gathered = std::make_unique<TemporaryFile>(files, folder, nameOf(target), 0600);
    } catch (const Error& e) {
      raise(e.number(), "cannot make a temporary file in " + toPathBytes(folder) + ": " + e.description());
    }
    write(gathered->path());
    writeThrough(files, gathered->path(), to.path);
    return;
  }

  const bool exists = to.kind == FileTarget::Kind::RegularFile;
  if (fromTarget && exists) files.CheckWritable(to.path);
  // Its writer opens it again, so the owner may read and write it meanwhile.
  TemporaryFile temporary(files, folderOf(to.path), nameOf(to.path), exists ? (to.mode & 0777) | 0600 : 0666);
  if (fromTarget && exists) {
    ScopedChannel copy(files, temporary.path());
    readPieces(files, to.path, [&](const std::string& piece) { files.Put(copy.number(), piece); });
    copy.close();
  }
  write(temporary.path());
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
