#include "korvel/platform/surface/cell_text.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"

namespace korvel {

namespace {

bool fitsInline(StringView text) {
  return text.size() <= CellText::InlineCapacity &&
         std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x100; });
}

}  // namespace

CellText::CellText(CellText&& other) noexcept {
  std::memcpy(raw_, other.raw_, sizeof raw_);
  other.setInlineSize(0);
}

CellText& CellText::operator=(CellText&& other) noexcept {
  if (this != &other) {
    release();
    std::memcpy(raw_, other.raw_, sizeof raw_);
    other.setInlineSize(0);
  }
  return *this;
}

void CellText::assign(StringView text) {
  // Both forms copy before releasing, so text may view this cell's own block.
  if (fitsInline(text)) {
    unsigned char chars[InlineCapacity];
    for (std::size_t i = 0; i < text.size(); ++i) chars[i] = static_cast<unsigned char>(text[i]);
    release();
    std::memcpy(raw_, chars, text.size());
    setInlineSize(text.size());
    return;
  }
  // A cell's one allocation raises 7 itself, so setting a text needs no
  // handler around it to turn std::bad_alloc into the error.
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) raiseOutOfMemory();
  auto* block = new (std::nothrow) char16_t[text.size()];
  if (!block) raiseOutOfMemory();
  std::copy(text.begin(), text.end(), block);
  release();
  auto length = static_cast<std::uint32_t>(text.size());
  std::memcpy(raw_, &block, sizeof block);
  std::memcpy(raw_ + 8, &length, sizeof length);
  raw_[TagByte] = HeapTag;
}

void CellText::clear() noexcept {
  release();
  setInlineSize(0);
}

String CellText::text() const {
  return read([](auto kept) { return String(kept.begin(), kept.end()); });
}

void CellText::appendAnsi(std::string& out, UnassignedBytes unassigned) const {
  if (isNarrow())
    appendAnsiFromLatin1(std::string_view(reinterpret_cast<const char*>(raw_), size()), out, unassigned);
  else
    korvel::appendAnsi(StringView(wideData(), size()), out, unassigned);
}

std::size_t CellText::size() const noexcept {
  if (isNarrow()) return raw_[TagByte];
  std::uint32_t length;
  std::memcpy(&length, raw_ + 8, sizeof length);
  return length;
}

const char16_t* CellText::wideData() const noexcept {
  char16_t* block;
  std::memcpy(&block, raw_, sizeof block);
  return block;
}

void CellText::release() noexcept {
  if (!isNarrow()) delete[] wideData();
}

}  // namespace korvel
