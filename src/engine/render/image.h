// Pixels in memory, and the file formats they come from and go to.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Brackenhold::inline Engine {

using PixelSize = glm::ivec2;

struct Pixel {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  static Pixel From(Color color) {
    const auto byte = [](float channel) { return static_cast<std::uint8_t>(Clamp01(channel) * 255 + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
  }
  /// The form that blending wants: colour already multiplied by alpha.
  static Pixel Premultiplied(Color color) {
    const float alpha = Clamp01(color.a);
    return From({color.r * alpha, color.g * alpha, color.b * alpha, alpha});
  }
  bool operator==(const Pixel&) const = default;
};

/// Rows run from the top down. Alpha is straight unless the image went through `Premultiply`.
class Image {
 public:
  Image() = default;
  explicit Image(PixelSize size, Pixel fill = {});

  /// Reads PNG or JPEG; nothing when the bytes are neither, or are damaged.
  static std::optional<Image> Decode(std::string_view bytes);
  /// Draws an SVG document as large as fits `size`. Paths, shapes, transforms and gradients are understood.
  static std::optional<Image> FromSvg(std::string_view document, PixelSize size);
  /// The size that an SVG document gives itself; nothing when it is not one.
  static std::optional<PixelSize> SizeOfSvg(std::string_view document);

  PixelSize Size() const { return _size; }
  Pixel& At(int x, int y) { return _pixels[Index(x, y)]; }
  const Pixel& At(int x, int y) const { return _pixels[Index(x, y)]; }
  Pixel* Data() { return _pixels.data(); }
  const Pixel* Data() const { return _pixels.data(); }

  void Premultiply();
  void FlipVertically();

  /// The bytes of a PNG file. Both throw std::runtime_error when they fail.
  std::string EncodePng() const;
  /// Written as `Files::Write` writes.
  void WritePng(const std::filesystem::path& file) const;

  bool operator==(const Image&) const = default;

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * _size.x + x; }

  PixelSize _size{0};
  std::vector<Pixel> _pixels;
};

}  // namespace Brackenhold::inline Engine
