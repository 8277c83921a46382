// Column layout files: each column's width as the first 4 bytes (little-endian)
// of a 128-byte record, record k for column k-1. Saving never shortens a file.
#include <algorithm>

#include "korvel/grid/VerazerOvoz.h"
#include "korvel/platform/services/replace_file.h"
#include "korvel/platform/services/scoped_channel.h"

namespace korvel {

namespace {

constexpr Long kRecordLength = 128;
constexpr Long kWidthBytes = 4;

std::string widthRecord(Long width) {
  std::string record(kRecordLength, '\0');
  auto u = static_cast<std::uint32_t>(width);
  for (int i = 0; i < kWidthBytes; ++i) record[i] = char((u >> (8 * i)) & 0xFF);
  return record;
}

Long widthOf(const char* record) {
  std::uint32_t u = 0;
  for (int i = 0; i < kWidthBytes; ++i) u |= std::uint32_t(static_cast<unsigned char>(record[i])) << (8 * i);
  return static_cast<Long>(u);
}

// The layout file, open on the next free channel for the length of one call.
class LayoutFile {
 public:
  LayoutFile(FileChannels& files, StringView path) : files_(files), channel_(files, path, kRecordLength) {}
  // Closes on the normal path, where a failure to close must reach the caller.
  void close() { channel_.close(); }

  void write(Long record, Long width) { files_.PutRecord(channel_.number(), record, widthRecord(width)); }

  // Reads the widths of records 1, 2, ... while visit(record, width) asks for
  // more, up to the end of the file: the file only is read here, so its length
  // is taken once. A trailing fragment too short to hold a width is not a record.
  template <class Visit>
  void readWidths(Visit&& visit) {
    const LongLong length = files_.Lof(channel_.number());
    const LongLong records = length < kWidthBytes ? 0 : (length - kWidthBytes) / kRecordLength + 1;
    // Read in runs of records: a layout can hold as many as the grid has columns.
    constexpr Long kRun = 512;
    std::string widths;
    for (LongLong first = 1; first <= records; first += kRun) {
      Long count = Long(std::min<LongLong>(kRun, records - first + 1));
      files_.GetRecords(channel_.number(), Long(first), count, kWidthBytes, widths);
      for (Long i = 0; i < count; ++i)
        if (!visit(Long(first) + i, widthOf(widths.data() + std::size_t(i) * kWidthBytes))) return;
    }
  }
 private:
  FileChannels& files_;
  ScopedChannel channel_;
};

}  // namespace

void VerazerOvoz::SaveColLayout(const String& FileName) {
  // The records go over a copy of the file, which then takes its place, so a
  // save that fails part-way leaves the earlier layout whole.
  FileChannels& files = site().files();
  UpdateFile(files, FileName, [&](StringView copy) {
    LayoutFile file(files, copy);
    const Long cols = MSHFlexGrid1.get_Cols();
    for (Long i = 0; i < cols; ++i) file.write(i + 1, MSHFlexGrid1.get_ColWidth(i));
    file.close();
  });
}

void VerazerOvoz::RestoreColLayout(const String& FileName) {
  LayoutFile file(site().files(), FileName);
  file.readWidths([&](Long k, Long width) {
    if (MSHFlexGrid1.get_Cols() < k) return false;
    MSHFlexGrid1.put_ColWidth(k - 1, width);
    return true;
  });
  file.close();
}

Boolean VerazerOvoz::LayoutChanged(const String& FileName) {
  LayoutFile file(site().files(), FileName);
  Boolean changed = False;
  file.readWidths([&](Long k, Long width) {
    if (MSHFlexGrid1.get_Cols() < k) return false;
    if (MSHFlexGrid1.get_ColWidth(k - 1) == width) return true;
    changed = True;
    return false;
  });
  file.close();
  return changed;
}

}  // namespace korvel
