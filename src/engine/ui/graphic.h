// The base of every component that is drawn and can be touched.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace Brackenhold::inline Engine {

class Painter;
struct ClipShape;

/// It fills its node's rectangle, behind the node's children. A disabled graphic is neither drawn nor touched; a
/// transparent one still blocks touches.
class Graphic : public Component {
 public:
  static constexpr ComponentRole kRole = ComponentRole::Graphic;
  ComponentRole Role() const final { return kRole; }

  Color GetColor() const { return _color; }
  void SetColor(Color color) { Change(_color, color); }
  float Alpha() const { return _color.a; }
  void SetAlpha(float alpha) { SetColor(_color.WithAlpha(alpha)); }

  /// Multiplies all that is drawn and leaves the colour alone: for a control's pressed and disabled looks.
  Color Tint() const { return _tint; }
  void SetTint(Color tint) { Change(_tint, tint); }

  bool BlocksTouch() const { return _blocksTouch; }
  void SetBlocksTouch(bool blocksTouch) { _blocksTouch = blocksTouch; }

  /// Null for the plain look.
  const std::shared_ptr<const Material>& GetMaterial() const { return _material; }
  void SetMaterial(std::optional<Material> material);
  /// Changes this graphic's own copy of its material. Does nothing without one.
  void SetMaterialProperty(std::string_view name, Material::Value value);

  /// For the renderer.
  virtual void Draw(Painter& painter) = 0;
  /// What a shaped mask on the same node cuts to; `shape` comes as the plain rectangle.
  virtual void ShapeMask(const Painter& /*painter*/, ClipShape& /*shape*/) {}
  /// Adds a graphic to `node` that looks like this one and takes no touches.
  Graphic& CopyTo(Node& node) const;

 protected:
  Graphic(Color color, bool blocksTouch) : _color(color), _blocksTouch(blocksTouch) {}

  virtual Graphic& AddCopy(Node& node) const = 0;

  void RequestRedraw() const;

  /// Assigns, and asks for a new picture if that changed anything, which it also returns.
  template <class T>
  bool Change(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    RequestRedraw();
    return true;
  }

 private:
  Color _color;
  Color _tint;
  bool _blocksTouch;
  std::shared_ptr<const Material> _material;
};

}  // namespace Brackenhold::inline Engine
