#include "engine/render/sprite.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/render/texture_cache.h"
#include "engine/storage/files.h"

namespace Brackenhold::inline Engine {

/// Either a document or an image.
struct Sprite::Source {
  PixelSize size{0};
  std::size_t contentHash = 0;
  std::string document;
  Image image;
  std::string name;
};

namespace {

PerRun<std::map<std::string, Sprite, std::less<>>> shippedSprites;

/// The document drawn over the whole of `size`, its view box stretched to the size's proportions. A size in whole
/// pixels has other proportions than the drawing, most for a thin one (a frame's side 36 units thick drawn 12 pixels
/// thick): drawn at one scale, as large as fits, it would leave a strip of its texture empty, and the picture would
/// stand short of its rectangle. A document without a view box is left as it is.
std::string StretchedOver(const std::string& document, PixelSize size) {
  const std::size_t root = document.find("<svg");
  std::size_t end = root == std::string::npos ? root : document.find('>', root);
  if (end == std::string::npos || document.substr(root, end - root).find("viewBox") == std::string::npos) {
    return document;
  }
  if (document[end - 1] == '/') --end;
  // The library takes the last of an attribute given twice.
  return fmt::format(R"({} width="{}" height="{}" preserveAspectRatio="none"{})", document.substr(0, end), size.x,
                     size.y, document.substr(end));
}

}  // namespace

Sprite::Sprite(Source source) : _source(std::make_shared<Source>(std::move(source))) {}

Sprite Sprite::Load(std::string_view name) {
  if (const auto known = shippedSprites->find(name); known != shippedSprites->end()) return known->second;
  const std::string bytes = Files::TryRead(Files::Shipped(name)).value_or("");
  Sprite sprite = name.ends_with(".svg") ? FromSvg(bytes) : FromBytes(bytes);
  if (sprite) {
    sprite._source->name = name;
  } else {
    Log::Error("Cannot read the picture {}", name);
  }
  shippedSprites->emplace(name, sprite);
  return sprite;
}

Sprite Sprite::FromBytes(std::string_view bytes) { return FromImage(Image::Decode(bytes).value_or(Image())); }

Sprite Sprite::FromSvg(std::string document) {
  const std::optional<PixelSize> size = Image::SizeOfSvg(document);
  if (!size) return {};
  const std::size_t hash = std::hash<std::string>()(document);
  return Sprite({.size = *size, .contentHash = hash, .document = std::move(document)});
}

Sprite Sprite::FromImage(Image image) {
  const PixelSize size = image.Size();
  if (size.x == 0 || size.y == 0) return {};
  image.Premultiply();
  const std::string_view bytes(reinterpret_cast<const char*>(image.Data()), sizeof(Pixel) * size.x * size.y);
  const std::size_t hash = std::hash<std::string_view>()(bytes);
  return Sprite({.size = size, .contentHash = hash, .image = std::move(image)});
}

std::string_view Sprite::Name() const { return _source ? _source->name : std::string_view(); }

Vec2 Sprite::Size() const { return _source ? Vec2(_source->size) : Vec2(0); }

bool Sprite::IsDrawing() const { return _source && !_source->document.empty(); }

SharedTexture Sprite::GetTexture(float scale, bool repeats) const {
  if (!_source) return nullptr;
  scale = IsDrawing() ? std::min(scale, kLargestTexture / std::max(Size().x, Size().y)) : 1;
  const PixelSize size = glm::max(glm::round(Size() * scale), 1.0f);
  const Sampling sampling = repeats ? Sampling::Repeating : IsDrawing() ? Sampling::Smooth : Sampling::Mipmapped;
  return textureCache->Get(fmt::format("sprite {} {}x{} {}", _source->contentHash, size.x, size.y, repeats), [&] {
    return std::make_shared<const Texture>(size, sampling, [source = _source, size] {
      if (source->document.empty()) return source->image;
      Image image = Image::FromSvg(StretchedOver(source->document, size), size).value_or(Image(size));
      image.Premultiply();
      return image;
    });
  });
}

}  // namespace Brackenhold::inline Engine
