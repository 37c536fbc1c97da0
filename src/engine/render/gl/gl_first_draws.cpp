/*
 * Packs what a batch draws with into a small integer, and carries the kinds met early in one run
 * over to the next through a JSON file. ReadKept fills the kept lists, and the two Next methods
 * walk them, passing over what the made sets already hold. Drawing marks a kind both drawn and
 * made, and while the first seconds last also records it in order. KeepWhenDue later writes those
 * records, if they differ from the kept ones. The clock starts at the first new kind or material
 * drawn, not when the object is built.
 */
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

// A kind holds the features in bits 0 to 2, the picture's shape in 3 to 6, whether the mask has a
// picture in 7, and that picture's shape in 8 to 11. These 12 bits give the 4096 values that the
// bitsets of FirstDraws have room for, so a wider layout needs a larger kKinds. The numbers also
// go into the file as they are, and reading checks only the maker and IsKind: a new layout would
// read old numbers with another meaning.
constexpr int kFeatureBits = 3;
constexpr int kShapeBits = 4;
constexpr int kPictureShift = kFeatureBits;
constexpr int kMaskHasPictureBit = kPictureShift + kShapeBits;
constexpr int kMaskShift = kMaskHasPictureBit + 1;
constexpr unsigned kShapeMask = (1U << kShapeBits) - 1;
constexpr unsigned kFeatureMask = (1U << kFeatureBits) - 1;
// Speaks for the whole of Sampling only as long as Nearest has its greatest value.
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

/// A picture property's shape sits above the index of its type.
constexpr int kPictureValue = 3;
// Two bits suit the four indices 0 to 3; IsPropertyShape and ToMaterial mask with a literal 3 that
// must change along with this.
constexpr int kValueBits = 2;

// An empty picture gets shape 0 but keeps its type's index. A picture with sampling value 0 and
// both sides powers of two gives 3 | (12 << 2) = 51.
int PropertyShapeOf(const Material::Value& value) {
  const auto* picture = std::get_if<SharedTexture>(&value);
  const unsigned shape = picture && *picture ? BitsOf(PictureShape::Of(**picture)) : 0;
  return static_cast<int>(value.index() | (shape << kValueBits));
}

// Shape bits may stand only above a picture's index: 51 passes, while 5, a vector with a shape,
// does not.
bool IsPropertyShape(int bits) {
  return bits >= 0 && bits < (1 << (kValueBits + kShapeBits)) && ((bits & 3) == kPictureValue || bits < 4);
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

// A 256 by 100 picture of sampling value 0 has shape 4, so a textured batch gives 2 | (4 << 3) =
// 34. Shape 0 is a valid shape too, which is why the mask has a bit of its own to tell that it has
// a picture.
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

MaterialDraw MaterialDraw::Of(DrawKind kind, const Material& material) {
  MaterialDraw draw{.kind = kind, .name = material.Name(), .code = material.Code()};
  for (const auto& [name, value] : material.GetProperties()) draw.properties.emplace_back(name, PropertyShapeOf(value));
  return draw;
}

// Only the types and the pictures' shapes survive the round trip, not the values.
Material MaterialDraw::ToMaterial(const std::function<SharedTexture(const PictureShape&)>& pictureOf) const {
  Material::Properties values;
  for (const auto& [property, bits] : properties) {
    switch (bits & 3) {
      case 0: values.emplace(property, 0.0f); break;
      case 1: values.emplace(property, Vec2(0)); break;
      case 2: values.emplace(property, Color{}); break;
      default: values.emplace(property, pictureOf(ShapeOf(static_cast<unsigned>(bits) >> kValueBits))); break;
    }
  }
  return {name, code, std::move(values)};
}

namespace {

// One bad property refuses the whole draw, and ReadKept then drops everything in the file. The
// code may be empty, the name may not.
std::optional<MaterialDraw> MaterialDrawOf(const Json& json) {
  const std::optional<int> kind = json["kind"].AsInt();
  const std::optional<std::string> name = json["name"].AsString();
  const std::optional<std::string> code = json["code"].AsString();
  if (!kind || !IsKind(*kind) || !name || name->empty() || !code) return std::nullopt;
  MaterialDraw draw{.kind = static_cast<DrawKind>(*kind), .name = *name, .code = *code};
  for (const Json& property : json["properties"].Items()) {
    const std::optional<std::string> propertyName = property[0].AsString();
    const std::optional<int> bits = property[1].AsInt();
    if (property.Size() != 2 || !propertyName || !bits || !IsPropertyShape(*bits)) return std::nullopt;
    draw.properties.emplace_back(*propertyName, *bits);
  }
  return draw;
}

Json JsonOf(const MaterialDraw& draw) {
  Json properties = Json::Array();
  for (const auto& [name, bits] : draw.properties) properties.Push(Json::Array({name, bits}));
  return Json::Object(
      {{"kind", draw.kind}, {"name", draw.name}, {"code", draw.code}, {"properties", std::move(properties)}});
}

}  // namespace

// Accepts just what KindOf can lay out: shape bits need their feature, and the mask's shape needs
// its picture bit. So 8 is refused, as it has a picture's shape without kTextured.
bool IsKind(int bits) {
  if (bits < 0 || bits >= (1 << (kMaskShift + kShapeBits))) return false;
  const auto kind = static_cast<DrawKind>(bits);
  const std::uint8_t features = FeaturesOf(kind);
  const bool hasMaskPicture = MaskPictureOf(kind).has_value();
  return ((features & kTextured) || ((kind >> kPictureShift) & kShapeMask) == 0) &&
         ((features & kMasked) || !hasMaskPicture) && (hasMaskPicture || (kind >> kMaskShift) == 0);
}

void FirstDraws::ReadKept(Path file) {
  // Set before anything can fail, so that KeepWhenDue has a place to write even when the contents
  // are refused.
  _file = std::move(file);
  const std::optional<Json> kept = Json::TryParse(Files::TryRead(_file).value_or(""));
  if (!kept || (*kept)["maker"].AsString() != _maker) return;
  std::vector<DrawKind> kinds;
  std::unordered_set<int> seen;
  for (const Json& item : (*kept)["kinds"].Items()) {
    const std::optional<int> bits = item.AsInt();
    // FirstDrawn records a kind once at most, so a repeated one means that the file is damaged.
    if (!bits || !IsKind(*bits) || !seen.insert(*bits).second) return;
    kinds.push_back(static_cast<DrawKind>(*bits));
  }
  std::vector<MaterialDraw> materials;
  for (const Json& item : (*kept)["materials"].Items()) {
    std::optional<MaterialDraw> draw = MaterialDrawOf(item);
    if (!draw) return;
    materials.push_back(std::move(*draw));
  }
  // Both lists are replaced only after the whole file has passed. The positions of the Next
  // methods are not reset, so this has to come before they move on.
  _kept = std::move(kinds);
  _keptMaterials = std::move(materials);
}

void FirstDraws::FirstDrawn(DrawKind kind) {
  _drawn.set(kind);
  _made.set(kind);
  if (IsWithinFirstSeconds()) _firstDrawn.push_back(kind);
}

void FirstDraws::Drawn(DrawKind kind, const Material& material) {
  // The key is the kind and the name alone: other code under the same name counts as already
  // drawn.
  if (_drawnMaterials.contains(std::pair<DrawKind, std::string_view>(kind, material.Name()))) return;
  _drawnMaterials.emplace(kind, material.Name());
  _madeMaterials.emplace(kind, material.Name());
  if (IsWithinFirstSeconds()) _firstDrawnMaterials.push_back(MaterialDraw::Of(kind, material));
}

bool FirstDraws::IsWithinFirstSeconds() {
  const double now = Time::MonotonicSeconds();
  // The first call starts the clock, and a draw exactly kKeptSeconds later still counts.
  if (!_firstFrameAt) _firstFrameAt = now;
  return now - *_firstFrameAt <= kKeptSeconds;
}

// Marks nothing itself, so it returns the same kind until Made or a draw sets its bit. Bits are
// never cleared, so the position need not go back.
std::optional<DrawKind> FirstDraws::NextToMake() {
  while (_nextKept < _kept.size() && _made.test(_kept[_nextKept])) ++_nextKept;
  if (_nextKept == _kept.size()) return std::nullopt;
  return _kept[_nextKept];
}

// The pointer leads into _keptMaterials and holds until ReadKept replaces that list. Whether all
// kinds are made is not checked here; that order is the caller's to keep.
const MaterialDraw* FirstDraws::NextMaterialToMake() {
  const auto isMade = [this](const MaterialDraw& draw) {
    return _madeMaterials.contains(std::pair<DrawKind, std::string_view>(draw.kind, draw.name));
  };
  while (_nextKeptMaterial < _keptMaterials.size() && isMade(_keptMaterials[_nextKeptMaterial])) ++_nextKeptMaterial;
  return _nextKeptMaterial < _keptMaterials.size() ? &_keptMaterials[_nextKeptMaterial] : nullptr;
}

void FirstDraws::KeepWhenDue() {
  // The test of _firstFrameAt must precede IsWithinFirstSeconds, which would otherwise start the
  // clock before anything was drawn.
  if (_isKeptAlready || !HasFile() || !_firstFrameAt || IsWithinFirstSeconds()) return;
  // Set before the comparison and the write, so a failed write is not tried again on each later
  // call.
  _isKeptAlready = true;
  // Order counts: the same kinds first drawn in another order are written anew, so the next run
  // makes them in the latest order.
  if (_firstDrawn == _kept && _firstDrawnMaterials == _keptMaterials) return;
  Json kinds = Json::Array();
  for (const DrawKind kind : _firstDrawn) kinds.Push(kind);
  Json materials = Json::Array();
  for (const MaterialDraw& draw : _firstDrawnMaterials) materials.Push(JsonOf(draw));
  try {
    Files::Write(
        _file,
        Json::Object({{"maker", _maker}, {"kinds", std::move(kinds)}, {"materials", std::move(materials)}}).Dump());
  } catch (const std::filesystem::filesystem_error& error) {
    Log::Warning("The first frames' kinds of drawing were not kept: {}", error.what());
  }
}

}  // namespace Brackenhold::inline Engine
