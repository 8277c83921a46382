// Picture objects (the picture dispatch interface): an RGB bitmap in pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvel/platform/base/object.h"

namespace korvel {

// An RGB bitmap handed around by reference, as picture objects are.
class Picture : public Object {
 public:
  // What a picture stands for, where a view may draw that its own way: a
  // check box is drawn as the platform's style draws one, its bitmap elsewhere.
  enum class Meaning : std::uint8_t { Bitmap, UncheckedBox, CheckedBox };

  // A picture of that size in pixels, all white; a negative size raises 5.
  Picture(Long widthPixels, Long heightPixels);

  // Its size in pixels.
  Long widthPixels() const { return width_; }
  Long heightPixels() const { return height_; }
  // 0x00RRGGBB per pixel, row by row from the top.
  std::uint32_t pixel(Long x, Long y) const;
  void setPixel(Long x, Long y, std::uint32_t rgb);

  // What the picture stands for; a bitmap unless said otherwise.
  Meaning meaning() const { return meaning_; }
  void setMeaning(Meaning meaning) { meaning_ = meaning; }

  // Width and Height in twips, as the runtime reports them.
  Variant getProperty(StringView name) override;

 private:
  Long width_;
  Long height_;
  std::vector<std::uint32_t> pixels_;
  Meaning meaning_ = Meaning::Bitmap;
};

// A counted reference to a picture; empty is Nothing.
using PictureRef = std::shared_ptr<Picture>;

}  // namespace korvel
