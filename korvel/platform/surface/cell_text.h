// The text of one grid cell in 16 bytes: short Latin-1 text lives inline, any
// other text in one heap block of UTF-16, so a grid of a million cells stays small.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "korvel/platform/base/text.h"
#include "korvel/platform/base/types.h"

namespace korvel {

// One cell's text, inline or on the heap; moved, never copied.
class CellText {
 public:
  // Longest text kept inline; it must also have every character below 256.
  static constexpr std::size_t InlineCapacity = 15;

  // Empty, or holding text (OutOfMemory as assign); a move leaves the other empty.
  CellText() noexcept { setInlineSize(0); }
  explicit CellText(StringView text) : CellText() { assign(text); }
  CellText(CellText&& other) noexcept;
  CellText& operator=(CellText&& other) noexcept;
  CellText(const CellText&) = delete;
  CellText& operator=(const CellText&) = delete;
  ~CellText() { release(); }

  // Raises OutOfMemory (7) for a text there is no memory to keep, and leaves the cell as it was.
  void assign(StringView text);
  void clear() noexcept;

  // The text as a string.
  String text() const;
  // Appends the text in the system's ANSI code page.
  void appendAnsi(std::string& out, UnassignedBytes unassigned = UnassignedBytes::Kept) const;
  std::size_t size() const noexcept;
  bool empty() const noexcept { return size() == 0; }

  // Inline text is one byte per character (the character's code); heap text is UTF-16.
  bool isNarrow() const noexcept { return raw_[TagByte] != HeapTag; }
  const unsigned char* narrowData() const noexcept { return raw_; }
  const char16_t* wideData() const noexcept;
  // Hands the text to reader as it is kept, a Latin1View or a StringView,
  // so a reader of many cells widens nothing.
  template <class Reader>
  decltype(auto) read(Reader&& reader) const {
    if (isNarrow()) return reader(Latin1View(raw_, raw_[TagByte]));
    return reader(StringView(wideData(), size()));
  }

 private:
  static constexpr std::size_t TagByte = 15;
  static constexpr unsigned char HeapTag = 0xFF;

  void setInlineSize(std::size_t n) noexcept { raw_[TagByte] = static_cast<unsigned char>(n); }
  void release() noexcept;

  // Inline: characters in bytes 0..14, their count in byte 15.
  // Heap: the block's pointer in bytes 0..7, its length in 8..11, HeapTag in 15.
  alignas(8) unsigned char raw_[16];
};

static_assert(sizeof(CellText) == 16);

}  // namespace korvel
