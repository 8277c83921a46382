// Picture objects (the picture dispatch interface): an RGB bitmap in pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvel/platform/base/object.h"

namespace korvel {

class Picture : public Object {
 public:
  Picture(Long widthPixels, Long heightPixels);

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

using PictureRef = std::shared_ptr<Picture>;

}  // namespace korvel
