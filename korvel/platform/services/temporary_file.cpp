// The signals that remove the file of a replacement under way are held back
// while the file is made, so that none falls between the file and its
// publication.
#include "korvel/platform/services/temporary_file.h"

#include <cstdio>
#include <random>

#include "korvel/platform/base/text.h"
#include "korvel/platform/services/temporary_file_signals.h"

namespace korvel {
namespace {

constexpr char16_t kTag[] = u".korvel-tmp-";
constexpr std::size_t kHexDigits = 16;
// Longest part of the target's name kept in the temporary file's, so that
// its name stays within the file system's limit of 255 bytes.
constexpr std::size_t kNameBytesKept = 160;

String keptName(StringView targetName) {
  std::string name = toPathBytes(targetName);
  if (name.size() > kNameBytesKept) {
    std::size_t cut = kNameBytesKept;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return fromPathBytes(name);
}

bool isTemporaryName(StringView entry, StringView prefix) {
  return entry.size() == prefix.size() + kHexDigits && entry.substr(0, prefix.size()) == prefix &&
         entry.find_first_not_of(u"0123456789abcdef", prefix.size()) == StringView::npos;
}

void removeLeftovers(FileChannels& files, const String& folder, const String& prefix) {
  for (const String& name : files.ListFolder(folder))
    if (isTemporaryName(name, prefix)) files.RemoveIfUnlocked(folder + u"/" + name);
}

String randomTag(std::random_device& random) {
  char tag[kHexDigits + 1];
  std::snprintf(tag, sizeof tag, "%08x%08x", unsigned(random()), unsigned(random()));
  return fromUtf8(tag);
}

}  // namespace

TemporaryFile::TemporaryFile(FileChannels& files, StringView folder, StringView targetName, Long mode)
    : files_(files), folder_(folder) {
  // Appended in turn: g++ 12 warns falsely of an overlap in u"." + String&&.
  String prefix = u".";
  prefix += keptName(targetName);
  prefix += kTag;
  removeLeftovers(files_, folder_, prefix);
  std::random_device random;
  for (bool made = false; !made;) {
    path_ = folder_ + u"/" + prefix + randomTag(random);
    channel_ = files_.FreeFile();
    const std::string published = toPathBytes(path_);
    WithRemovalSignalsHeld([&] {
      made = files_.OpenNew(channel_, path_, mode);
      if (made) published_ = PublishForRemoval(published);
    });
  }
}

TemporaryFile::~TemporaryFile() {
  if (!renamed_) files_.Discard(channel_);
  unpublish();
}

void TemporaryFile::setMode(Long mode) { files_.SetMode(channel_, mode); }

void TemporaryFile::sync() { files_.Sync(channel_); }

void TemporaryFile::renameTo(StringView destination) {
  files_.Rename(path_, destination);
  renamed_ = true;
  unpublish();
  files_.Close(channel_);
  files_.SyncFolder(folder_);
}

void TemporaryFile::unpublish() {
  if (!published_) return;
  WithdrawFromRemoval();
  published_ = false;
}

}  // namespace korvel
