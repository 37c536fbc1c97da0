#include "meta/shop/catalog/product_model.h"

#include "engine/core/text.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Meta::Shop {

const Localozation* ProductTexts::Find(std::string_view id, const std::vector<Localozation>& localizations,
                                       std::string_view code, std::string_view argumentName) {
  if (code.empty() || localizations.empty()) return nullptr;
  for (const Localozation& texts : localizations) {
    if (texts.language == code) return &texts;
  }
  MyDebug::LogWarning("Bundle '{}' has no localization for {} '{}', using first available localization.", id,
                      argumentName, code);
  return &localizations.front();
}

double ProductTexts::ReadPrice(std::string_view price, std::string_view owner, std::string_view id) {
  // No group separators: "1,000" is no price.
  if (const std::optional<double> value = Text::ParseDouble(price)) return *value;
  MyDebug::LogError("Invalid price '{}' for {} '{}', defaulting to 0.", price, owner, id);
  return 0;
}

double ProductModel::PriceValue() const { return ProductTexts::ReadPrice(price, "product", id); }

std::string ProductModel::GetLocalizationTitle(std::string_view language) const {
  const Localozation* texts = ProductTexts::Find(id, localizations, language, "language");
  return texts ? texts->title : title;
}

std::string ProductModel::GetLocalizationDescription(std::string_view language) const {
  const Localozation* texts = ProductTexts::Find(id, localizations, language, "language");
  return texts ? texts->description : description;
}

std::string ProductModel::GetLocalizationProductPromotion(std::string_view language) const {
  const Localozation* texts = ProductTexts::Find(id, localizations, language, "language");
  return texts ? texts->productPromotion : "";
}

}  // namespace Brackenhold::Meta::Shop
