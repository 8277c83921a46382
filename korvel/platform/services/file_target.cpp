// Links are followed one at a time rather than resolved whole: a link kept by
// the system for an open descriptor reads as the name of whatever is open
// there ("pipe:[1234]", or the path of a log that standard output appends
// to), which is no file of the user's to replace.
#include "korvel/platform/services/file_target.h"

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/services/path_names.h"

namespace korvel {
namespace {

// As many links as the kernel follows in one name.
constexpr int kMaxLinks = 40;

String linkTarget(FileChannels& files, const String& link) {
  const String target = files.ReadLink(link);
  const String folder = folderOf(link);
  if (folder == u"." || (!target.empty() && target.front() == u'/')) return target;
  return folder + u"/" + target;
}

}  // namespace

FileTarget FileTargetOf(FileChannels& files, StringView name) {
  using Kind = PathDescription::Kind;
  String path(name);
  for (int links = 0;; ++links) {
    const PathDescription found = files.Describe(path);
    switch (found.kind) {
      case Kind::Absent:
        if (links > 0)
          raise(ErrorNumber::PathFileAccessError,
                toPathBytes(name) + " is a symbolic link to " + toPathBytes(path) + ", which does not exist");
        return {.kind = FileTarget::Kind::NewFile, .path = path};
      case Kind::Folder:
        raise(ErrorNumber::PathFileAccessError, toPathBytes(name) + " is a folder");
      case Kind::RegularFile:
        return {.kind = FileTarget::Kind::RegularFile, .path = path, .mode = found.mode};
      case Kind::Device:
      case Kind::SystemLink:
        return {.kind = FileTarget::Kind::WrittenThrough, .path = path};
      case Kind::Link:
        break;
    }
    if (links == kMaxLinks)
      raise(ErrorNumber::PathFileAccessError,
            toPathBytes(name) + " leads through more than 40 symbolic links; they may form a loop");
    path = linkTarget(files, path);
  }
}

}  // namespace korvel
