/*
 * Keeps the bitmap as one row-major array sized at construction. pixel and setPixel check both
 * coordinates, since in a picture 10 wide (12, 0) would otherwise reach (2, 1).
 */
#include "korvel/platform/base/picture.h"

#include "korvel/platform/base/error.h"

namespace korvel {

Picture::Picture(Long widthPixels, Long heightPixels) : width_(widthPixels), height_(heightPixels) {
  // Must come before the allocation: a negative size cast to size_t would become huge.
  if (widthPixels < 0 || heightPixels < 0) raise(ErrorNumber::InvalidCall);
  pixels_.assign(std::size_t(widthPixels) * std::size_t(heightPixels), 0xFFFFFFu);
}

std::uint32_t Picture::pixel(Long x, Long y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) raise(ErrorNumber::SubscriptOutOfRange);
  return pixels_[std::size_t(y) * width_ + x];
}

void Picture::setPixel(Long x, Long y, std::uint32_t rgb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) raise(ErrorNumber::SubscriptOutOfRange);
  // Drops the top byte, so 0xFF102030 is stored as 0x102030.
  pixels_[std::size_t(y) * width_ + x] = rgb & 0xFFFFFFu;
}

Variant Picture::getProperty(StringView name) {
  if (name == u"Width") return Long(width_ * TwipsPerPixel);
  if (name == u"Height") return Long(height_ * TwipsPerPixel);
  return Object::getProperty(name);
}

}  // namespace korvel
