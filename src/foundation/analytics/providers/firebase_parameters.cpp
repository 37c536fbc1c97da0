/*
 * Turns each custom field into one parameter, in order; the two conversions differ only for
 * `float` values.
 */
#include "foundation/analytics/providers/firebase_parameters.h"

namespace Brackenhold::inline Foundation {
namespace {

Platform::FirebaseParameter ToParameter(const CustomFields::Field& field) {
  if (const auto* whole = field.value.As<std::int64_t>()) return {field.name, *whole};
  if (const auto* fraction = field.value.As<double>()) return {field.name, *fraction};
  // Flags, floats and enum names leave here as text, and a field without a value as an empty text.
  return {field.name, field.value.ToString()};
}

}  // namespace

Platform::FirebaseParameters MakeParameters(const CustomFields& customFields) {
  Platform::FirebaseParameters parameters;
  for (const auto& field : customFields) {
    const auto* single = field.value.As<float>();
    // Floats are widened before ToParameter would turn them to text; 0.5f goes as the number 0.5.
    parameters.push_back(single ? Platform::FirebaseParameter{field.name, double{*single}} : ToParameter(field));
  }
  return parameters;
}

Platform::FirebaseParameters ConvertToFirebaseParameters(const CustomFields& fields) {
  Platform::FirebaseParameters parameters;
  for (const auto& field : fields) parameters.push_back(ToParameter(field));
  return parameters;
}

}  // namespace Brackenhold::inline Foundation
