// The kinds of drawing that a run met in its first seconds, kept in the data folder so that the next run can make
// them ahead, in the spare time of the frames before its menu. A driver that draws on the processor makes machine
// code the first time it draws with a program, and again for each kind of picture that the program reads, which
// costs it milliseconds apiece: all of it would otherwise fall on the frame that first shows the menu.
#pragma once

#include <bitset>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/storage/files.h"

namespace Brackenhold::inline Engine {

/// A batch's program and the sampling of the pictures it reads: what such a driver makes its code for. The bits hold
/// the shader features, the picture's shape when it is textured, and the mask's picture, if any, when it is masked.
using DrawKind = std::uint16_t;

/// How a driver may tell pictures apart: their sampling, and whether each side is a power of two.
struct PictureShape {
  Sampling sampling = Sampling::Smooth;
  bool widthIsPowerOfTwo = false;
  bool heightIsPowerOfTwo = false;

  static PictureShape Of(const Texture& texture);
  auto operator<=>(const PictureShape&) const = default;
  /// The smallest size of this shape.
  PixelSize SmallestSize() const;
};

/// For a batch with a material, the pictures among the material's properties are not in its kind (MaterialDraw).
DrawKind KindOf(std::uint8_t features, const Texture* picture, const Texture* maskPicture);
std::uint8_t FeaturesOf(DrawKind kind);
/// For a textured kind.
PictureShape PictureOf(DrawKind kind);
/// For a masked kind whose mask has a picture.
std::optional<PictureShape> MaskPictureOf(DrawKind kind);
bool IsKind(int bits);

/// A batch with a material: its kind, and the material's code with what each property holds, a number, a vector, a
/// colour or a picture of a shape. The code is the game's: it is kept so that the next run can make the program
/// before the game brings its material, and one that is no longer the game's is made again when the game brings it.
struct MaterialDraw {
  DrawKind kind = 0;
  std::string name;
  std::string code;
  /// Each property's name, and the index of its value's type in `Material::Value`, with a picture's shape bits above.
  std::vector<std::pair<std::string, int>> properties;

  static MaterialDraw Of(DrawKind kind, const Material& material);
  /// With numbers of nought, and pictures from `pictureOf`.
  Material ToMaterial(const std::function<SharedTexture(const PictureShape&)>& pictureOf) const;
  bool operator==(const MaterialDraw&) const = default;
};

class FirstDraws {
 public:
  /// The kinds first drawn in this many seconds from the first frame are kept for the next run.
  static constexpr double kKeptSeconds = 3;

  /// For kinds made by that `maker` (the driver).
  explicit FirstDraws(std::string maker) : _maker(std::move(maker)) {}

  /// Reads the kinds that the last run kept in `file`, where this run keeps its own. A file that is damaged, or of
  /// another maker, is left out, and replaced in due time.
  void ReadKept(Path file);
  bool HasFile() const { return !_file.empty(); }
  /// For each batch that a frame draws, at a bit's cost.
  void Drawn(DrawKind kind) {
    if (!_drawn.test(kind)) FirstDrawn(kind);
  }
  /// For each batch with a material.
  void Drawn(DrawKind kind, const Material& material);
  /// The next of the last run's kinds that this run has neither drawn nor made yet.
  std::optional<DrawKind> NextToMake();
  void Made(DrawKind kind) { _made.set(kind); }
  /// Once every kind is made, the next of the last run's batches with a material alike.
  const MaterialDraw* NextMaterialToMake();
  void Made(const MaterialDraw& draw) { _madeMaterials.emplace(draw.kind, draw.name); }
  /// Once the first seconds are over, keeps what they drew in the file where it differs. Once a run.
  void KeepWhenDue();

 private:
  static constexpr std::size_t kKinds = 1 << 12;

  void FirstDrawn(DrawKind kind);
  bool IsWithinFirstSeconds();

  Path _file;
  std::string _maker;
  std::vector<DrawKind> _kept;
  std::size_t _nextKept = 0;
  std::vector<DrawKind> _firstDrawn;
  std::vector<MaterialDraw> _keptMaterials;
  std::size_t _nextKeptMaterial = 0;
  std::vector<MaterialDraw> _firstDrawnMaterials;
  /// Looked up by a material's name without a copy of it.
  struct ByKindAndName {
    using is_transparent = void;
    template <class One, class Other>
    bool operator()(const One& one, const Other& other) const {
      return std::pair<DrawKind, std::string_view>(one.first, one.second) <
             std::pair<DrawKind, std::string_view>(other.first, other.second);
    }
  };
  std::set<std::pair<DrawKind, std::string>, ByKindAndName> _drawnMaterials;
  std::set<std::pair<DrawKind, std::string>, ByKindAndName> _madeMaterials;
  std::bitset<kKinds> _drawn;
  std::bitset<kKinds> _made;
  std::optional<double> _firstFrameAt;
  bool _isKeptAlready = false;
};

}  // namespace Brackenhold::inline Engine
