// File channels: numbered open files with binary or 128-byte record access, as
// the runtime offers them, and the few questions about paths that replacing a
// file whole asks of the system. Every failure raises the runtime's file error
// number. The exports, the layout files and replace-when-complete reach the
// file system through nothing else.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "korvel/platform/base/types.h"

namespace korvel {

// What a name leads to, the last symbolic link in it not followed.
struct PathDescription {
  // The kinds of thing a name can lead to.
  enum class Kind {
    Absent,       // nothing there, or a folder on the way is missing or no folder
    Folder,
    RegularFile,
    Device,       // anything else that is no link: a device, a pipe, a terminal, a socket
    Link,         // a symbolic link, whose text names what it leads to
    SystemLink,   // a link the system keeps for something open (procfs): its text names no file
  };
  // What is there.
  Kind kind = Kind::Absent;
  Long mode = 0;  // the access bits, 07777 at most

  // Whether anything is there.
  bool exists() const { return kind != Kind::Absent; }
};

// The runtime's numbered file channels and the path questions exports ask: one narrow seam to the file
// system, which a test double wraps to fail any one call.
class FileChannels {
 public:
  virtual ~FileChannels() = default;

  // The lowest channel number not in use (1..511); TooManyFiles (67) when none is free.
  virtual Integer FreeFile() = 0;
  // Opens for reading and writing, creating an absent file, never truncating.
  // recordLength 0 is binary access; otherwise record access with that length.
  // Errors: BadFileNameOrNumber (52) for a channel out of range, FileAlreadyOpen (55)
  // for one in use, PathNotFound (76), PermissionDenied (70), PathFileAccessError (75)
  // for a directory.
  virtual void Open(Integer channel, StringView path, Long recordLength = 0) = 0;
  virtual void Close(Integer channel) = 0;  // 52 for a channel not open

  // Binary access: writes bytes at the 1-based byte position, or at the current one.
  virtual void Put(Integer channel, Long position, const std::string& bytes) = 0;
  virtual void Put(Integer channel, const std::string& bytes) = 0;
  // Record access: writes or reads record number (1-based) of the channel's length;
  // a short final record reads zero-filled, a read past the end sets EOF.
  virtual void PutRecord(Integer channel, Long record, const std::string& bytes) = 0;
  virtual std::string GetRecord(Integer channel, Long record) = 0;
  // The first length bytes of a record into a caller's buffer, as the
  // runtime's Get of a fixed-size variable reads them (a Long: 4 bytes);
  // BadRecordLength (59) unless 0 < length <= the record length.
  virtual void GetRecord(Integer channel, Long record, std::string& into, Long length);
  // The same for count records from firstRecord on, one after another in
  // into (count × length bytes): readers of a whole file of records.
  virtual void GetRecords(Integer channel, Long firstRecord, Long count, Long length, std::string& into);
  // Binary access: reads count bytes at the current position.
  virtual std::string Get(Integer channel, Long count) = 0;
  // True once a read has reached the end of the file (record access), or when
  // the current position is at the end (binary access).
  virtual bool Eof(Integer channel) = 0;
  virtual LongLong Lof(Integer channel) = 0;  // length in bytes

  virtual bool FileExists(StringView path) = 0;  // whether anything is there
  virtual void Kill(StringView path) = 0;  // FileNotFound (53) when absent

  // A file replaced whole is made beside its target on a channel of its own,
  // which holds it and its lock while a writer fills it through channels
  // opened with Open. Such a channel serves SetMode, Sync, Discard and Close
  // alone; any other call on it is BadFileMode (54).

  // Makes a new file at path with mode (less the umask), never through a
  // link, and holds it on channel under an exclusive lock that
  // RemoveIfUnlocked respects, until the channel closes. False, with nothing
  // held, when the name is taken: by a file already there, or by another
  // replacement's clean-up before the lock was held.
  virtual bool OpenNew(Integer channel, StringView path, Long mode) = 0;
  // Gives the file held on channel the access bits mode.
  virtual void SetMode(Integer channel, Long mode) = 0;
  // Brings the contents of the file held on channel to the disk.
  virtual void Sync(Integer channel) = 0;
  // Removes the file OpenNew made on channel and closes the channel. Beyond
  // 52 and 54 for a channel OpenNew did not open, nothing raises: a file is
  // given up because an error is on its way, and that error is the one to report.
  virtual void Discard(Integer channel) = 0;
  // Removes the regular file at path unless an open file holds its lock
  // (OpenNew's). Raises nothing: a file that will not go stays.
  virtual void RemoveIfUnlocked(StringView path) = 0;

  // Opens what path leads to for writing through: one of this process's own
  // open descriptors (a link of /proc/self/fd), written at its own position
  // and left open by Close, or else the device, pipe or terminal there,
  // appended to. Put(channel, bytes) hands the bytes on in order, as a pipe
  // takes them; any other call but Close is BadFileMode (54).
  virtual void OpenThrough(Integer channel, StringView path) = 0;

  // What is at path, its last symbolic link not followed.
  virtual PathDescription Describe(StringView path) = 0;
  // The text of the symbolic link at path, as it stands: one step, relative or absolute.
  virtual String ReadLink(StringView path) = 0;
  // Raises unless this process may write the file at path: PermissionDenied (70) for one it may only read.
  virtual void CheckWritable(StringView path) = 0;
  // Gives the file at from the name to, on the same file system, in one step:
  // whoever opens to meanwhile finds the file it named before or this one.
  virtual void Rename(StringView from, StringView to) = 0;
  // Brings folder's record of its names to the disk, so that a rename in it
  // lasts. A folder that may not be read, or a file system that cannot sync
  // one, is no failure.
  virtual void SyncFolder(StringView folder) = 0;
  // The names in folder but "." and ".."; none when it may not be read, as a
  // folder may be written without.
  virtual std::vector<String> ListFolder(StringView folder) = 0;
  // The folder for temporary files: TMPDIR when set and not empty, otherwise /tmp.
  virtual String TemporaryFolder() = 0;
};

// Channels on the real file system.
std::unique_ptr<FileChannels> NewPosixFileChannels();

}  // namespace korvel
