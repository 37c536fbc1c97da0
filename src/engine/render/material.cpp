/*
 * Pairs shipped shader code, found by name, with a caller's properties, and reads a file only when
 * the shared map has no entry for its name. Setting a property later replaces its value alone.
 */
#include "engine/render/material.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "engine/core/per_run.h"
#include "engine/storage/files.h"

namespace Brackenhold::inline Engine {
namespace {

// An empty optional records a shader that could not be read, so `Find` does not try its file
// again.
PerRun<std::map<std::string, std::optional<std::string>, std::less<>>> shippedShaders;

}  // namespace

// `_isAnimated` searches the member, as the parameter is moved from by then, so `_code` must stay
// declared before it.
Material::Material(std::string name, std::string code, Properties properties)
    : _name(std::move(name)),
      _code(std::move(code)),
      _properties(std::move(properties)),
      _isAnimated(_code.find("_Time") != std::string::npos) {}

std::optional<Material> Material::Find(std::string_view name, Properties properties) {
  auto known = shippedShaders->find(name);
  if (known == shippedShaders->end()) {
    known = shippedShaders->emplace(name, Files::TryRead(Files::Shipped(fmt::format("shaders/{}.glsl", name)))).first;
  }
  if (!known->second) return std::nullopt;
  return Material(std::string(name), *known->second, std::move(properties));
}

void Material::Set(std::string_view property, Value value) {
  const auto found = _properties.find(property);
  // Comparing the variants' indices keeps a float property from becoming a colour.
  if (found == _properties.end() || found->second.index() != value.index()) {
    throw std::invalid_argument(fmt::format("Material {} has no property {} of that type", _name, property));
  }
  found->second = std::move(value);
}

}  // namespace Brackenhold::inline Engine
