#include "engine/render/gl/gl_first_draws.h"

#include <filesystem>
#include <unordered_set>
#include <utility>

#include "engine/core/json_tree.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/draw_list.h"

namespace Brackenhold::inline Engine {
namespace {

constexpr int kFeatureBits = 3;
constexpr int kShapeBits = 4;
constexpr int kPictureShift = kFeatureBits;
constexpr int kMaskHasPictureBit = kPictureShift + kShapeBits;
constexpr int kMaskShift = kMaskHasPictureBit + 1;
constexpr unsigned kShapeMask = (1U << kShapeBits) - 1;
constexpr unsigned kFeatureMask = (1U << kFeatureBits) - 1;
static_assert(static_cast<unsigned>(Sampling::Nearest) < 4, "a shape holds the sampling in two bits");

bool IsPowerOfTwo(int length) { return length > 0 && (length & (length - 1)) == 0; }

unsigned BitsOf(const PictureShape& shape) {
  return static_cast<unsigned>(shape.sampling) | (shape.widthIsPowerOfTwo ? 4U : 0U) |
         (shape.heightIsPowerOfTwo ? 8U : 0U);
}

PictureShape ShapeOf(unsigned bits) {
  return {.sampling = static_cast<Sampling>(bits & 3U),
          .widthIsPowerOfTwo = (bits & 4U) != 0,
          .heightIsPowerOfTwo = (bits & 8U) != 0};
}

}  // namespace

PictureShape PictureShape::Of(const Texture& texture) {
  return {.sampling = texture.GetSampling(),
          .widthIsPowerOfTwo = IsPowerOfTwo(texture.Size().x),
          .heightIsPowerOfTwo = IsPowerOfTwo(texture.Size().y)};
}

PixelSize PictureShape::SmallestSize() const {
  // A side of one texel may be told apart from longer ones.
  return {widthIsPowerOfTwo ? 2 : 3, heightIsPowerOfTwo ? 2 : 3};
}

DrawKind KindOf(std::uint8_t features, const Texture* picture, const Texture* maskPicture) {
  unsigned bits = features & kFeatureMask;
  if ((features & kTextured) && picture) bits |= BitsOf(PictureShape::Of(*picture)) << kPictureShift;
  if ((features & kMasked) && maskPicture) {
    bits |= (1U << kMaskHasPictureBit) | (BitsOf(PictureShape::Of(*maskPicture)) << kMaskShift);
  }
  return static_cast<DrawKind>(bits);
}

std::uint8_t FeaturesOf(DrawKind kind) { return static_cast<std::uint8_t>(kind & kFeatureMask); }

PictureShape PictureOf(DrawKind kind) { return ShapeOf((kind >> kPictureShift) & kShapeMask); }

std::optional<PictureShape> MaskPictureOf(DrawKind kind) {
  if ((kind & (1U << kMaskHasPictureBit)) == 0) return std::nullopt;
  return ShapeOf((kind >> kMaskShift) & kShapeMask);
}

bool IsKind(int bits) {
  if (bits < 0 || bits >= (1 << (kMaskShift + kShapeBits))) return false;
  const auto kind = static_cast<DrawKind>(bits);
  const std::uint8_t features = FeaturesOf(kind);
  const bool hasMaskPicture = MaskPictureOf(kind).has_value();
  return ((features & kTextured) || ((kind >> kPictureShift) & kShapeMask) == 0) &&
         ((features & kMasked) || !hasMaskPicture) && (hasMaskPicture || (kind >> kMaskShift) == 0);
}

void FirstDraws::ReadKept(Path file) {
  _file = std::move(file);
  _kept.clear();
  const std::optional<Json> kept = Json::TryParse(Files::TryRead(_file).value_or(""));
  if (!kept || (*kept)["maker"].AsString() != _maker) return;
  std::unordered_set<int> seen;
  for (const Json& item : (*kept)["kinds"].Items()) {
    const std::optional<int> bits = item.AsInt();
    if (!bits || !IsKind(*bits) || !seen.insert(*bits).second) {
      _kept.clear();
      return;
    }
    _kept.push_back(static_cast<DrawKind>(*bits));
  }
}

void FirstDraws::FirstDrawn(DrawKind kind) {
  _drawn.set(kind);
  _made.set(kind);
  if (IsWithinFirstSeconds()) _firstDrawn.push_back(kind);
}

bool FirstDraws::IsWithinFirstSeconds() {
  const double now = Time::MonotonicSeconds();
  if (!_firstFrameAt) _firstFrameAt = now;
  return now - *_firstFrameAt <= kKeptSeconds;
}

std::optional<DrawKind> FirstDraws::NextToMake() {
  while (_nextKept < _kept.size() && _made.test(_kept[_nextKept])) ++_nextKept;
  if (_nextKept == _kept.size()) return std::nullopt;
  return _kept[_nextKept];
}

void FirstDraws::KeepWhenDue() {
  if (_isKeptAlready || !HasFile() || !_firstFrameAt || IsWithinFirstSeconds()) return;
  _isKeptAlready = true;
  if (_firstDrawn == _kept) return;
  Json kinds = Json::Array();
  for (const DrawKind kind : _firstDrawn) kinds.Push(kind);
  try {
    Files::Write(_file, Json::Object({{"maker", _maker}, {"kinds", std::move(kinds)}}).Dump());
  } catch (const std::filesystem::filesystem_error& error) {
    Log::Warning("The first frames' kinds of drawing were not kept: {}", error.what());
  }
}

}  // namespace Brackenhold::inline Engine
