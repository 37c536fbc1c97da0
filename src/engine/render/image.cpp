#include "engine/render/image.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/storage/files.h"

namespace Brackenhold::inline Engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;
using Stream = std::unique_ptr<SDL_RWops, decltype([](SDL_RWops* stream) { SDL_RWclose(stream); })>;

Stream Reading(std::string_view bytes) {
  return Stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

/// Copies the top left `size` pixels of a surface, or all of it when `size` is zero.
std::optional<Image> ToImage(const Surface& loaded, PixelSize size) {
  const Surface surface(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
  if (!surface || surface->w == 0 || surface->h == 0) return std::nullopt;
  Image image(size.x > 0 ? size : PixelSize(surface->w, surface->h));
  const PixelSize shared = glm::min(image.Size(), PixelSize(surface->w, surface->h));
  const auto* row = static_cast<const char*>(surface->pixels);
  for (int y = 0; y < shared.y; ++y, row += surface->pitch) {
    std::copy_n(reinterpret_cast<const Pixel*>(row), shared.x, &image.At(0, y));
  }
  return image;
}

/// An attribute of the root element given in plain pixels, as width="512" or "512px"; none for other units, and 0 for
/// a length that no picture can have (not above zero, or beyond any texture's side).
std::optional<float> PlainLength(std::string_view rootTag, std::string_view attribute) {
  const std::string name = fmt::format("{}=", attribute);
  std::size_t at = rootTag.find(name);
  // Skips names that only end in it, such as stroke-width.
  while (at != std::string_view::npos && (at == 0 || !std::isspace(static_cast<unsigned char>(rootTag[at - 1])))) {
    at = rootTag.find(name, at + 1);
  }
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t start = at + name.size() + 1;
  if (start > rootTag.size() || (rootTag[start - 1] != '"' && rootTag[start - 1] != '\'')) return std::nullopt;
  const std::size_t end = rootTag.find(rootTag[start - 1], start);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view value = rootTag.substr(start, end - start);
  if (value.ends_with("px")) value.remove_suffix(2);
  float length = 0;
  const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), length);
  if (error != std::errc() || rest != value.data() + value.size()) return std::nullopt;
  constexpr float kLongestSide = 1 << 16;
  return length > 0 && length <= kLongestSide ? length : 0;
}

}  // namespace

Image::Image(PixelSize size, Pixel fill) : _size(glm::max(size, 0)), _pixels(Index(0, _size.y), fill) {}

std::optional<Image> Image::Decode(std::string_view bytes) {
  const Stream stream = Reading(bytes);
  if (!stream || !(IMG_isPNG(stream.get()) || IMG_isJPG(stream.get()))) return std::nullopt;
  return ToImage(Surface(IMG_Load_RW(stream.get(), 0)), {0, 0});
}

std::optional<Image> Image::FromSvg(std::string_view document, PixelSize size) {
  const Stream stream = Reading(document);
  if (!stream) return std::nullopt;
  return ToImage(Surface(IMG_LoadSizedSVG_RW(stream.get(), size.x, size.y)), size);
}

std::optional<PixelSize> Image::SizeOfSvg(std::string_view document) {
  const std::size_t rootEnd = document.find('>', document.find("<svg"));
  if (rootEnd == std::string_view::npos) return std::nullopt;
  const std::string_view rootTag = document.substr(0, rootEnd);
  const std::string_view rootAttributes = rootTag.substr(rootTag.find("<svg"));
  const std::optional<float> width = PlainLength(rootAttributes, "width");
  const std::optional<float> height = PlainLength(rootAttributes, "height");
  // A size that no picture can have is refused here: the library leaks on some such roots.
  if ((width && *width == 0) || (height && *height == 0)) return std::nullopt;
  if (width && height) return PixelSize(static_cast<int>(std::ceil(*width)), static_cast<int>(std::ceil(*height)));
  // The library only tells other sizes by drawing, which takes a millisecond for a large picture, so it is given
  // the root element without its content.
  const std::string root = fmt::format("{}></svg>", rootTag);
  const Surface empty(IMG_LoadSVG_RW(Reading(root).get()));
  return empty ? std::optional(PixelSize(empty->w, empty->h)) : std::nullopt;
}

void Image::Premultiply() {
  for (Pixel& pixel : _pixels) {
    for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) {
      *channel = static_cast<std::uint8_t>((*channel * pixel.a + 127) / 255);
    }
  }
}

void Image::FlipVertically() {
  for (int y = 0; y < _size.y / 2; ++y) std::swap_ranges(&At(0, y), &At(0, y) + _size.x, &At(0, _size.y - 1 - y));
}

std::string Image::EncodePng() const {
  // Room for pixels that do not compress at all, a filter byte per row and the chunks' headers.
  std::string bytes(_pixels.size() * 5 + 1024, '\0');
  const Stream stream(SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size())));
  const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(Data()), _size.x, _size.y, 32,
                                                           _size.x * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface || IMG_SavePNG_RW(surface.get(), stream.get(), 0) != 0) {
    throw std::runtime_error(fmt::format("Cannot encode a PNG: {}", SDL_GetError()));
  }
  bytes.resize(static_cast<std::size_t>(SDL_RWtell(stream.get())));
  return bytes;
}

void Image::WritePng(const std::filesystem::path& file) const { Files::Write(file, EncodePng()); }

}  // namespace Brackenhold::inline Engine
