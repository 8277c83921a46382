// Text widths from real font metrics: fontconfig picks the face for a font's
// name and style, FreeType gives hinted advances and kerning at 96 dpi.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/error.h"
#include "platform/headless/form.h"
#include "platform/text.h"

namespace korvel::headless {

namespace {

constexpr FT_UInt ScreenDpi = 96;

// 26.6 fixed point to whole pixels, rounding up so a text never measures
// narrower than it draws.
Long ceilPixels(FT_Pos v) { return Long((v + 63) / 64); }

// One face at one size, with the advances of the glyphs measured so far.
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
  }
  ~SizedFace() { FT_Done_Face(face_); }
  SizedFace(const SizedFace&) = delete;
  SizedFace& operator=(const SizedFace&) = delete;

  Long widthPixels(StringView text) {
    FT_Pos width = 0;
    FT_UInt previous = 0;
    bool kerning = FT_HAS_KERNING(face_);
    for (std::size_t i = 0; i < text.size(); ++i) {
      const Glyph& g = glyph(codePointAt(text, i));
      if (kerning && previous != 0 && g.index != 0) {
        FT_Vector delta;
        if (FT_Get_Kerning(face_, previous, g.index, FT_KERNING_DEFAULT, &delta) == 0) width += delta.x;
      }
      width += g.advance;
      previous = g.index;
    }
    return width > 0 ? ceilPixels(width) : 0;
  }

  Long lineHeightPixels() const { return ceilPixels(face_->size->metrics.height); }

 private:
  struct Glyph {
    FT_UInt index;
    FT_Pos advance;  // 26.6
  };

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
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return it->second;
    FT_UInt index = FT_Get_Char_Index(face_, c);
    FT_Pos advance = 0;
    if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) == 0) {
      if (embolden_) FT_GlyphSlot_Embolden(face_->glyph);
      advance = face_->glyph->advance.x;
    }
    return glyphs_.emplace(c, Glyph{index, advance}).first->second;
  }

  FT_Face face_ = nullptr;
  bool embolden_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

class FreeTypeMeasurer : public TextMeasurer {
 public:
  FreeTypeMeasurer() {
    if (FT_Init_FreeType(&library_) != 0) raise(ErrorNumber::InvalidCall, "FreeType cannot start");
    // fontconfig's own default configuration: loading it takes milliseconds
    // the first time and nothing after, so every form can have a measurer.
    if (!FcInit()) {
      FT_Done_FreeType(library_);
      raise(ErrorNumber::InvalidCall, "fontconfig cannot load its configuration");
    }
  }
  ~FreeTypeMeasurer() override {
    faces_.clear();
    FT_Done_FreeType(library_);
  }

  Single textWidth(StringView text, const Font& font) override {
    if (text.empty()) return 0;
    return Single(face(font).widthPixels(text) * TwipsPerPixel);
  }

  Single lineHeight(const Font& font) override { return Single(face(font).lineHeightPixels() * TwipsPerPixel); }

 private:
  SizedFace& face(const Font& font) {
    if (!(font.Size > 0)) raise(ErrorNumber::InvalidPropertyValue, "Font size must be positive");
    auto size = FT_F26Dot6(std::lround(double(font.Size) * 64));
    std::string family = toUtf8(font.Name);
    bool bold = bool(font.Bold), italic = bool(font.Italic);
    std::string key = family + '\n' + (bold ? 'B' : '-') + (italic ? 'I' : '-') + std::to_string(size);
    auto it = faces_.find(key);
    if (it != faces_.end()) return *it->second;
    return *faces_.emplace(key, match(family, bold, italic, size)).first->second;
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

  FT_Library library_ = nullptr;
  std::unordered_map<std::string, std::unique_ptr<SizedFace>> faces_;
};

}  // namespace

std::unique_ptr<TextMeasurer> NewFreeTypeMeasurer() { return std::make_unique<FreeTypeMeasurer>(); }

}  // namespace korvel::headless
