// An .xlsx package read back for the checks: its parts out of the zip (stored
// or deflated, found through the central directory), each part parsed by
// expat as XML 1.0, and a worksheet's cells with their values as written.
#pragma once

#include <expat.h>
#include <zlib.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace korvel::fuzz {

inline std::uint32_t littleEndian(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | std::uint8_t(bytes[at + std::size_t(i)]);
  return value;
}

inline std::optional<std::string> inflated(std::string_view packed, std::size_t size) {
  std::string out(size, '\0');
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = uInt(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = uInt(out.size());
  const int result = inflate(&stream, Z_FINISH);
  const bool whole = result == Z_STREAM_END && stream.total_out == size;
  inflateEnd(&stream);
  if (!whole) return std::nullopt;
  return out;
}

// Every part by its name, or none when the zip does not read as one.
inline std::optional<std::map<std::string, std::string>> zipParts(std::string_view zip) {
  constexpr std::uint32_t kEnd = 0x06054b50, kCentral = 0x02014b50, kLocal = 0x04034b50;
  constexpr std::size_t kEndSize = 22, kCentralSize = 46, kLocalSize = 30;
  if (zip.size() < kEndSize) return std::nullopt;
  std::size_t end = zip.size() - kEndSize;
  while (littleEndian(zip, end, 4) != kEnd) {
    if (end == 0) return std::nullopt;
    --end;
  }
  const std::uint32_t count = littleEndian(zip, end + 10, 2);
  std::size_t at = littleEndian(zip, end + 16, 4);
  std::map<std::string, std::string> parts;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (at + kCentralSize > zip.size() || littleEndian(zip, at, 4) != kCentral) return std::nullopt;
    const std::uint32_t method = littleEndian(zip, at + 10, 2), packedSize = littleEndian(zip, at + 20, 4),
                        size = littleEndian(zip, at + 24, 4), nameSize = littleEndian(zip, at + 28, 2),
                        local = littleEndian(zip, at + 42, 4);
    const std::size_t skip = nameSize + littleEndian(zip, at + 30, 2) + littleEndian(zip, at + 32, 2);
    if (at + kCentralSize + nameSize > zip.size()) return std::nullopt;
    std::string name(zip.substr(at + kCentralSize, nameSize));
    at += kCentralSize + skip;
    if (local + kLocalSize > zip.size() || littleEndian(zip, local, 4) != kLocal) return std::nullopt;
    const std::size_t data = local + kLocalSize + littleEndian(zip, local + 26, 2) + littleEndian(zip, local + 28, 2);
    if (data + packedSize > zip.size()) return std::nullopt;
    const std::string_view packed = zip.substr(data, packedSize);
    std::optional<std::string> bytes;
    if (method == 0 && packedSize == size) bytes = std::string(packed);
    if (method == Z_DEFLATED) bytes = inflated(packed, size);
    if (!bytes) return std::nullopt;
    parts[std::move(name)] = std::move(*bytes);
  }
  return parts;
}

// A worksheet cell as written: its type attribute ("" for a number) and its
// value, the number's text or the inline string's, still escaped.
struct SheetCell {
  std::string type;
  std::string value;
};
using SheetCells = std::map<std::pair<long, long>, SheetCell>;

// Parses the part as XML 1.0 and, for a worksheet, gathers its cells by
// 0-based (row, column); an error names what expat found wrong.
class XmlPart {
 public:
  std::optional<std::string> parse(std::string_view xml) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &XmlPart::opened, &XmlPart::closed);
    XML_SetCharacterDataHandler(parser, &XmlPart::characters);
    std::optional<std::string> error;
    if (XML_Parse(parser, xml.data(), int(xml.size()), XML_TRUE) != XML_STATUS_OK)
      error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at byte " +
              std::to_string(XML_GetCurrentByteIndex(parser));
    XML_ParserFree(parser);
    if (!error && broken_) error = "a cell without a readable place: " + place_;
    return error;
  }

  SheetCells cells;

 private:
  // "C12" as (11, 2): letters for the column, digits for the row, both from 1.
  static std::optional<std::pair<long, long>> placeOf(std::string_view r) {
    long row = 0, col = 0;
    std::size_t i = 0;
    for (; i < r.size() && r[i] >= 'A' && r[i] <= 'Z'; ++i) col = col * 26 + (r[i] - 'A' + 1);
    if (i == 0 || i == r.size()) return std::nullopt;
    for (; i < r.size(); ++i) {
      if (r[i] < '0' || r[i] > '9') return std::nullopt;
      row = row * 10 + (r[i] - '0');
    }
    return std::pair(row - 1, col - 1);
  }

  static void opened(void* self, const XML_Char* name, const XML_Char** attributes) {
    auto& part = *static_cast<XmlPart*>(self);
    const std::string_view element(name);
    if (element == "c") {
      part.cell_ = SheetCell{};
      part.place_.clear();
      for (const XML_Char** a = attributes; *a; a += 2) {
        if (std::string_view(a[0]) == "r") part.place_ = a[1];
        if (std::string_view(a[0]) == "t") part.cell_.type = a[1];
      }
    }
    part.inValue_ = element == "v" || element == "t";
  }

  static void closed(void* self, const XML_Char* name) {
    auto& part = *static_cast<XmlPart*>(self);
    part.inValue_ = false;
    if (std::string_view(name) != "c") return;
    auto place = placeOf(part.place_);
    if (!place || part.cells.count(*place)) {
      part.broken_ = true;
      return;
    }
    part.cells[*place] = std::move(part.cell_);
  }

  static void characters(void* self, const XML_Char* text, int size) {
    auto& part = *static_cast<XmlPart*>(self);
    if (part.inValue_) part.cell_.value.append(text, std::size_t(size));
  }

  SheetCell cell_;
  std::string place_;
  bool inValue_ = false;
  bool broken_ = false;
};

}  // namespace korvel::fuzz
