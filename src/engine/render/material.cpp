#include "engine/render/material.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace Brackenhold::inline Engine {

Material::Material(std::string name, std::string code, Properties properties)
    : _name(std::move(name)),
      _code(std::move(code)),
      _properties(std::move(properties)),
      _isAnimated(_code.find("_Time") != std::string::npos) {}

void Material::Set(std::string_view property, Value value) {
  const auto found = _properties.find(property);
  if (found == _properties.end() || found->second.index() != value.index()) {
    throw std::invalid_argument(fmt::format("Material {} has no property {} of that type", _name, property));
  }
  found->second = std::move(value);
}

}  // namespace Brackenhold::inline Engine
