/*
 * Shrinks pictures and lays them out on one sheet, by direct work on pixel rows.
 */
#include "gallery/contact_sheet.h"

#include <algorithm>

namespace Brackenhold::Gallery {

Image Halved(const Image& image) {
  // Integer division drops an odd last column or row: 5 by 5 becomes 2 by 2.
  Image half(image.Size() / 2);
  const int width = image.Size().x;
  const PixelSize size = half.Size();
  for (int y = 0; y < size.y; ++y) {
    Pixel* to = &half.At(0, y);
    const Pixel* from = &image.At(0, 2 * y);
    for (int x = 0; x < size.x; ++x, from += 2) {
      const auto mean = [=](std::uint8_t Pixel::* part) {
        // The sum is taken as int, so it can't overflow a byte; the division rounds down.
        return static_cast<std::uint8_t>((from[0].*part + from[1].*part + from[width].*part + from[width + 1].*part) /
                                         4);
      };
      to[x] = {mean(&Pixel::r), mean(&Pixel::g), mean(&Pixel::b), 255};
    }
  }
  return half;
}

Image ContactSheet(std::span<const Image> pictures, int columns) {
  constexpr int kGap = 16;
  constexpr Pixel kPaper{231, 234, 244, 255};
  const int count = static_cast<int>(pictures.size());
  PixelSize cell(0);
  // Each cell includes one gap.
  for (const Image& picture : pictures) cell = glm::max(cell, picture.Size() + kGap);

  // Rows round up: 5 pictures in 3 columns take 3 by 2 cells. The extra gap closes the right and
  // bottom edges. Columns must be above 0.
  Image sheet(cell * PixelSize(std::min(count, columns), (count + columns - 1) / columns) + kGap, kPaper);
  for (int i = 0; i < count; ++i) {
    const Image& picture = pictures[i];
    const PixelSize corner = cell * PixelSize(i % columns, i / columns) + kGap;
    for (int y = 0; y < picture.Size().y; ++y) {
      std::copy_n(&picture.At(0, y), picture.Size().x, &sheet.At(corner.x, corner.y + y));
    }
  }
  return sheet;
}

}  // namespace Brackenhold::Gallery
