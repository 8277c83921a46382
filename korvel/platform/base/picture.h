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
  // A picture of that size in pixels, all white; a negative size raises 5.
  Picture(Long widthPixels, Long heightPixels);

  // Its size in pixels.
  Long widthPixels() const { return width_; }
  Long heightPixels() const { return height_; }
  // 0x00RRGGBB per pixel, row by row from the top.
  std::uint32_t pixel(Long x, Long y) const;
  void setPixel(Long x, Long y, std::uint32_t rgb);

  // Width and Height in twips, as the runtime reports them.
  Variant getProperty(StringView name) override;

 private:
  Long width_;
  Long height_;
  std::vector<std::uint32_t> pixels_;
};

// A counted reference to a picture; empty is Nothing.
using PictureRef = std::shared_ptr<Picture>;

}  // namespace korvel
