// File channels: numbered open files with binary or 128-byte record access, as
// the runtime offers them. Every failure raises the runtime's file error number.
#pragma once

#include <memory>
#include <string>

#include "platform/base/types.h"

namespace korvel {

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

  virtual bool FileExists(StringView path) = 0;
  virtual void Kill(StringView path) = 0;  // FileNotFound (53) when absent
};

// Channels on the real file system.
std::unique_ptr<FileChannels> NewPosixFileChannels();

}  // namespace korvel
