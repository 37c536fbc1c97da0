// What a picture shows: an SVG drawing or a grid of pixels.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace Brackenhold::inline Engine {

/// A cheap value; copies share their pixels. The default one is empty and tests as false.
class Sprite {
 public:
  Sprite() = default;

  /// A shipped SVG, PNG or JPEG, such as "art/coin.svg", read once a run. A bad name logs an error and gives none.
  static Sprite Load(std::string_view name);
  /// PNG or JPEG, as a download holds them; empty when the bytes are neither.
  static Sprite FromBytes(std::string_view bytes);
  static Sprite FromSvg(std::string document);
  static Sprite FromImage(Image image);

  explicit operator bool() const { return _source != nullptr; }
  bool operator==(const Sprite&) const = default;

  /// The name it was loaded by; empty for others.
  std::string_view Name() const;
  /// In its own pixels, which count as canvas units where a natural size is needed.
  Vec2 Size() const;
  bool IsDrawing() const;

  /// A drawing is rasterised at `scale` times its size; pixels are used as they are.
  SharedTexture GetTexture(float scale, bool repeats = false) const;

 private:
  struct Source;

  explicit Sprite(Source source);

  std::shared_ptr<Source> _source;
};

}  // namespace Brackenhold::inline Engine
