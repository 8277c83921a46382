// Text widths from real font metrics: fontconfig picks the face for a font's
// name and style, FreeType gives hinted advances and kerning at 96 dpi.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/headless/form.h"

namespace korvel::headless {

namespace {

constexpr FT_UInt ScreenDpi = 96;

// 26.6 fixed point to whole pixels, rounding up so a text never measures
// narrower than it draws.
Long ceilPixels(FT_Pos v) { return Long((v + 63) / 64); }

// One face at one size, with what its glyphs measured so far. Labels measure
// a caption per cell, so the common characters and their pairs sit in flat
// tables and the rest in a map.
class SizedFace {
 public:
  SizedFace(FT_Library library, const std::string& file, int index, FT_F26Dot6 size, bool embolden)
      : embolden_(embolden) {
    if (FT_New_Face(library, file.c_str(), index, &face_) != 0)
      raise(ErrorNumber::InvalidCall, "FreeType cannot open the font file " + file);
    if (FT_Set_Char_Size(face_, 0, size, ScreenDpi, ScreenDpi) != 0) {
      FT_Done_Face(face_);
      raise(ErrorNumber::InvalidCall, "FreeType cannot scale the font file " + file);
    }
    lineHeight_ = ceilPixels(face_->size->metrics.height);
    if (FT_HAS_KERNING(face_)) pairs_.assign(std::size_t(PairTableSize) * PairTableSize, UnknownKerning);
  }
  ~SizedFace() { FT_Done_Face(face_); }
  SizedFace(const SizedFace&) = delete;
  SizedFace& operator=(const SizedFace&) = delete;

  // Over UTF-16 or Latin-1 text alike. Out of line: inlined into a large
  // caller, the running width and glyph pointer end up kept in memory.
  template <class Text>
  [[gnu::noinline]] Long widthPixels(Text text) {
    FT_Pos width = 0;
    char32_t previous = 0;
    const Glyph* previousGlyph = nullptr;
    const bool kerning = !pairs_.empty();
    for (std::size_t i = 0; i < text.size(); ++i) {
      char32_t c = codePointAt(text, i);
      const Glyph& g = glyph(c);
      if (kerning && previousGlyph) width += pairKerning(previous, *previousGlyph, c, g);
      width += g.advance;
      previous = c;
      previousGlyph = &g;
    }
    return width > 0 ? ceilPixels(width) : 0;
  }

  Long lineHeightPixels() const { return lineHeight_; }

 private:
  struct Glyph {
    FT_UInt index = 0;
    bool loaded = false;
    FT_Pos advance = 0;  // 26.6
  };

  // Latin letters and their accents, the bulk of what grids hold.
  static constexpr char32_t GlyphTableSize = 0x300;
  // Pairs of Latin-1 characters; 256 × 256 kerning values.
  static constexpr char32_t PairTableSize = 0x100;
  static constexpr std::int32_t UnknownKerning = std::numeric_limits<std::int32_t>::min();

  static char32_t codePointAt(Latin1View text, std::size_t& i) { return text[i]; }

  // Reads one character, joining a surrogate pair and stepping i past it.
  static char32_t codePointAt(StringView text, std::size_t& i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    return c;
  }

  const Glyph& glyph(char32_t c) {
    if (c < GlyphTableSize) {
      Glyph& g = table_[c];
      if (!g.loaded) g = load(c);
      return g;
    }
    auto it = others_.find(c);
    if (it != others_.end()) return it->second;
    return others_.emplace(c, load(c)).first->second;
  }

  Glyph load(char32_t c) {
    Glyph g;
    g.index = FT_Get_Char_Index(face_, c);
    g.loaded = true;
    if (FT_Load_Glyph(face_, g.index, FT_LOAD_DEFAULT) == 0) {
      if (embolden_) FT_GlyphSlot_Embolden(face_->glyph);
      g.advance = face_->glyph->advance.x;
    }
    return g;
  }

  FT_Pos pairKerning(char32_t left, const Glyph& leftGlyph, char32_t right, const Glyph& rightGlyph) {
    if (leftGlyph.index == 0 || rightGlyph.index == 0) return 0;
    if (left >= PairTableSize || right >= PairTableSize) return kerningOf(leftGlyph.index, rightGlyph.index);
    std::int32_t& cached = pairs_[left * PairTableSize + right];
    if (cached == UnknownKerning) cached = std::int32_t(kerningOf(leftGlyph.index, rightGlyph.index));
    return cached;
  }

  FT_Pos kerningOf(FT_UInt left, FT_UInt right) const {
    FT_Vector delta;
    return FT_Get_Kerning(face_, left, right, FT_KERNING_DEFAULT, &delta) == 0 ? delta.x : 0;
  }

  FT_Face face_ = nullptr;
  bool embolden_;
  Long lineHeight_ = 0;
  std::array<Glyph, GlyphTableSize> table_{};
  std::unordered_map<char32_t, Glyph> others_;
  std::vector<std::int32_t> pairs_;  // empty when the face has no kerning
};

// FreeType and fontconfig start at the first text measured, not with the
// form: loading fontconfig's configuration takes milliseconds, far more than
// a form that measures nothing (a tool that only exports) needs to start.
class FreeTypeMeasurer : public TextMeasurer {
 public:
  FreeTypeMeasurer() = default;
  FreeTypeMeasurer(const FreeTypeMeasurer&) = delete;
  FreeTypeMeasurer& operator=(const FreeTypeMeasurer&) = delete;
  ~FreeTypeMeasurer() override {
    faces_.clear();
    if (library_) FT_Done_FreeType(library_);
  }

  Single textWidth(StringView text, const Font& font) override { return measured(text, font); }
  Single latin1Width(Latin1View text, const Font& font) override { return measured(text, font); }

  Single lineHeight(const Font& font) override { return twipsOf(face(font).lineHeightPixels()); }

  // One face lookup for the pair.
  TextExtent textExtent(StringView text, const Font& font) override {
    SizedFace& sized = face(font);
    Single width = text.empty() ? 0 : twipsOf(sized.widthPixels(text));
    return {width, twipsOf(sized.lineHeightPixels())};
  }

 private:
  template <class Text>
  Single measured(Text text, const Font& font) {
    if (text.empty()) return 0;
    return twipsOf(face(font).widthPixels(text));
  }

  // In floating point: a very wide text has more twips than a Long holds.
  static Single twipsOf(Long pixels) { return Single(Double(pixels) * TwipsPerPixel); }

  // The attributes that choose a face; the rest of a Font does not change
  // a width. Sizes that round to the same 26.6 value measure alike, so
  // keeping them apart costs only a second copy of the face.
  struct CachedFace {
    String name;
    Single size;
    bool bold, italic;
    std::unique_ptr<SizedFace> face;

    // std::equal compares the names as memory; u16string's == walks them
    // a character at a time, which showed in the lookup.
    bool serves(const Font& font) const {
      return size == font.Size && bold == bool(font.Bold) && italic == bool(font.Italic) &&
             std::equal(name.begin(), name.end(), font.Name.begin(), font.Name.end());
    }
  };

  // Compares attributes rather than building a key: a grid measures one
  // font thousands of times in a row, so the last face used comes first.
  // Only positive sizes are ever cached, so a hit needs no size check.
  SizedFace& face(const Font& font) {
    if (last_ < faces_.size() && faces_[last_].serves(font)) return *faces_[last_].face;
    for (std::size_t i = 0; i < faces_.size(); ++i)
      if (faces_[i].serves(font)) {
        last_ = i;
        return *faces_[i].face;
      }
    if (!(font.Size > 0)) raise(ErrorNumber::InvalidPropertyValue, "Font size must be positive");
    start();
    bool bold = bool(font.Bold), italic = bool(font.Italic);
    auto sized = match(toUtf8(font.Name), bold, italic, FT_F26Dot6(std::lround(double(font.Size) * 64)));
    faces_.push_back(CachedFace{font.Name, font.Size, bold, italic, std::move(sized)});
    last_ = faces_.size() - 1;
    return *faces_.back().face;
  }

  // fontconfig's own default configuration, loaded once for the process.
  void start() {
    if (library_) return;
    if (!FcInit()) raise(ErrorNumber::InvalidCall, "fontconfig cannot load its configuration");
    if (FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      raise(ErrorNumber::InvalidCall, "FreeType cannot start");
    }
  }

  // Asks fontconfig for the family, falling back to its sans-serif face;
  // the runtime's default "MS Sans Serif" lands there on a free system.
  std::unique_ptr<SizedFace> match(const std::string& family, bool bold, bool italic, FT_F26Dot6 size) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* file = nullptr;
    if (!found || FcPatternGetString(found, FC_FILE, 0, &file) != FcResultMatch) {
      if (found) FcPatternDestroy(found);
      raise(ErrorNumber::InvalidCall, "fontconfig finds no face for " + family);
    }
    int index = 0;
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
    FcBool embolden = FcFalse;
    FcPatternGetBool(found, FC_EMBOLDEN, 0, &embolden);
    std::string path = reinterpret_cast<const char*>(file);
    FcPatternDestroy(found);
    return std::make_unique<SizedFace>(library_, path, index, size, embolden == FcTrue);
  }

  FT_Library library_ = nullptr;  // null until the first face is needed
  std::vector<CachedFace> faces_;
  std::size_t last_ = 0;
};

}  // namespace

std::unique_ptr<TextMeasurer> NewFreeTypeMeasurer() { return std::make_unique<FreeTypeMeasurer>(); }

}  // namespace korvel::headless
