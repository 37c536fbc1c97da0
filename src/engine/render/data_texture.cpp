#include "engine/render/data_texture.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/texture_cache.h"
#include "engine/storage/files.h"

namespace Brackenhold::inline Engine {
namespace {

/// Where the size ends in a PNG's header, which its first chunk holds.
constexpr std::size_t kPngHeaderEnd = 24;

/// The size in a PNG's header, so that the pixels need not be decoded, nor the whole file read, to know it.
std::optional<PixelSize> SizeOfPng(std::string_view bytes) {
  constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  constexpr std::size_t kWidthAt = 16;
  if (bytes.size() < kPngHeaderEnd || !bytes.starts_with(kSignature) || bytes.substr(12, 4) != "IHDR") {
    return std::nullopt;
  }
  const auto bigEndian = [bytes](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
  };
  const std::uint32_t width = bigEndian(kWidthAt);
  const std::uint32_t height = bigEndian(kWidthAt + 4);
  if (width == 0 || height == 0 || width > kLargestTexture || height > kLargestTexture) return std::nullopt;
  return PixelSize(width, height);
}

}  // namespace

SharedTexture DataTexture::FromRows(Image rowsFromBottom, Sampling sampling) {
  return FromRows(std::make_shared<const Image>(std::move(rowsFromBottom)), sampling);
}

SharedTexture DataTexture::FromRows(std::shared_ptr<const Image> rowsFromBottom, Sampling sampling) {
  const PixelSize size = rowsFromBottom->Size();
  return std::make_shared<const Texture>(size, sampling, [rows = std::move(rowsFromBottom)] { return *rows; });
}

SharedTexture DataTexture::Load(std::string_view name, Sampling sampling) {
  const std::string key = fmt::format("data {} {}", name, static_cast<int>(sampling));
  SharedTexture texture = textureCache->Get(key, [&] { return Read(Files::Shipped(name), sampling); });
  if (!texture) Log::Error("Cannot read the data picture {}", name);
  return texture;
}

SharedTexture DataTexture::Read(Path file, Sampling sampling) {
  if (!file.has_extension()) file += ".png";
  const std::optional<PixelSize> size = SizeOfPng(Files::TryReadStart(file, kPngHeaderEnd).value_or(""));
  if (!size) return nullptr;
  // The file is read again at each paint: the pictures of a whole collection are known from the start, and their
  // bytes would stay in memory for as long as the game runs.
  return std::make_shared<const Texture>(*size, sampling, [file, size = *size] {
    Image image = Image::Decode(Files::TryRead(file).value_or("")).value_or(Image(size));
    image.FlipVertically();
    return image;
  });
}

}  // namespace Brackenhold::inline Engine
