/*
 * Manages a graphic's material, copies its look to another node and asks for redraws.
 */
#include "engine/ui/graphic.h"

#include <utility>

#include "engine/scene/node.h"
#include "engine/scene/screen.h"

namespace Brackenhold::inline Engine {

void Graphic::SetMaterial(std::optional<Material> material) {
  Change(_material, material ? std::make_shared<const Material>(std::move(*material)) : nullptr);
}

void Graphic::SetMaterialProperty(std::string_view name, Material::Value value) {
  if (!_material) return;
  // The material is const and may be shared with graphics made by `CopyTo`, so the change goes
  // into a new one.
  Material changed = *_material;
  changed.Set(name, std::move(value));
  SetMaterial(std::move(changed));
}

Graphic& Graphic::CopyTo(Node& node) const {
  Graphic& copy = AddCopy(node);
  copy._color = _color;
  copy._tint = _tint;
  copy._material = _material;
  copy._blocksTouch = false;
  return copy;
}

void Graphic::RequestRedraw() const {
  // Without a node, or in an inactive tree, there is nothing on screen to renew.
  if (HasNode() && GetNode().IsActiveInHierarchy()) Screen::RequestRedrawOfGraphic(*this);
}

}  // namespace Brackenhold::inline Engine
