/*
 * Keeps named values in the order they were first added, with one entry per name, and converts
 * them to text or JSON. Writes go through `Set`, which preserves that rule.
 */
#include "foundation/analytics/custom_fields.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/format.h"
#include "engine/core/json_tree.h"

namespace Brackenhold::inline Foundation {
namespace {

// Joins several lambdas into one visitor. For an empty value the exact `std::monostate` case wins
// over the generic one.
template <class... Cases>
struct Overloads : Cases... {
  using Cases::operator()...;
};

}  // namespace

std::string FieldValue::ToString() const {
  return std::visit(
      Overloads{[](std::monostate) { return std::string(); }, [](const auto& value) { return ToText(value); }},
      _content);
}

Json FieldValue::ToJson() const {
  return std::visit(Overloads{[](std::monostate) { return Json(); }, [](const auto& value) { return Json(value); }},
                    _content);
}

// A name listed twice keeps its first position and takes the last value.
CustomFields::CustomFields(std::initializer_list<Field> fields) {
  for (const auto& [name, value] : fields) Set(name, value);
}

// Replaces in place: setting a, b and then a again leaves the order a, b.
void CustomFields::Set(std::string_view name, FieldValue value) {
  const auto found = std::ranges::find(_fields, name, &Field::name);
  if (found == _fields.end()) {
    _fields.push_back({std::string(name), std::move(value)});
  } else {
    found->value = std::move(value);
  }
}

// The strict form of `Set`: a taken name throws and leaves the fields unchanged.
void CustomFields::Add(std::string_view name, FieldValue value) {
  if (Find(name)) throw std::invalid_argument(fmt::format("There already is a field named {}", name));
  Set(name, std::move(value));
}

CustomFields CustomFields::With(std::string_view name, FieldValue value) const {
  CustomFields copy = *this;
  copy.Set(name, std::move(value));
  return copy;
}

// On a shared name the value from `other` wins.
void CustomFields::Merge(const CustomFields& other) {
  for (const auto& [name, value] : other) Set(name, value);
}

// The pointer refers to this object's own storage, so it must not outlive the object.
const FieldValue* CustomFields::Find(std::string_view name) const {
  const auto found = std::ranges::find(_fields, name, &Field::name);
  return found == _fields.end() ? nullptr : &found->value;
}

// A field with an empty value is still written, holding a default `Json`.
Json CustomFields::ToJson() const {
  Json object = Json::Object();
  for (const auto& [name, value] : _fields) object.Set(name, value.ToJson());
  return object;
}

}  // namespace Brackenhold::inline Foundation
