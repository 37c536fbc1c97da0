// A named piece of shader code with properties, which changes how a graphic is coloured.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace Brackenhold::inline Engine {

/// A value: copy it to give one graphic properties of its own.
///
///   Material("Fade", "vec4 Shade(vec4 color, vec2 place) { return color * mix(1.0, place.x, _Strength); }",
///            {{"_Strength", 0.5f}});
///
/// `Shade` gets the graphic's premultiplied colour and the place in its rectangle, (0, 0) at the lower left, and
/// returns a premultiplied colour. Each property is a uniform of its name. Code that reads `_Time` (seconds) is
/// redrawn every frame.
class Material {
 public:
  using Value = std::variant<float, Vec2, Color, SharedTexture>;
  using Properties = std::map<std::string, Value, std::less<>>;

  /// Materials of one name must have the same code: it is compiled once per name.
  Material(std::string name, std::string code, Properties properties = {});
  /// The shipped shader of that name, "shaders/NAME.glsl", which holds its `Shade` and reads these properties. It is
  /// read once a run; nothing when it does not exist.
  static std::optional<Material> Find(std::string_view name, Properties properties);

  const std::string& Name() const { return _name; }
  const std::string& Code() const { return _code; }
  const Properties& GetProperties() const { return _properties; }
  bool IsAnimated() const { return _isAnimated; }

  bool Has(std::string_view property) const { return _properties.contains(property); }
  /// Throws std::invalid_argument unless the material has that property with that type.
  void Set(std::string_view property, Value value);

 private:
  std::string _name;
  std::string _code;
  Properties _properties;
  bool _isAnimated;
};

}  // namespace Brackenhold::inline Engine
