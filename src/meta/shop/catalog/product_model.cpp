/*
 * Looks up a product's texts by language and reads its price, logging a message and falling back
 * where either fails. The shared functions take the message pattern as a parameter, so each caller
 * can name its own kind of item in the log.
 */
#include "meta/shop/catalog/product_model.h"

#include <fmt/format.h>

#include "engine/core/text.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Meta::Shop {

// The result points into `localizations` and is valid only while that vector stays unchanged.
// Codes must match exactly: "EN" does not find "en".
const Localozation* ProductTexts::Find(std::string_view id, const std::vector<Localozation>& localizations,
                                       std::string_view code, std::string_view warning) {
  if (code.empty() || localizations.empty()) return nullptr;
  for (const Localozation& texts : localizations) {
    if (texts.language == code) return &texts;
  }
  // The pattern is known only at run time, hence fmt::runtime. The finished text is then logged
  // through "{}", so braces in an id are not read as placeholders.
  MyDebug::LogWarning("{}", fmt::format(fmt::runtime(warning), id, code));
  return &localizations.front();
}

double ProductTexts::ReadPrice(std::string_view price, std::string_view id, std::string_view error) {
  // No group separators: "1,000" is no price.
  if (const std::optional<double> value = Text::ParseDouble(price)) return *value;
  // The price fills the first placeholder and the id the second, whereas Find passes the id first.
  MyDebug::LogError("{}", fmt::format(fmt::runtime(error), price, id));
  return 0;
}

namespace {

constexpr auto kUnknownLanguage =
    "Bundle '{}' has no localization for language '{}', using first available localization.";

}  // namespace

double ProductModel::PriceValue() const {
  return ProductTexts::ReadPrice(price, id, "Invalid price '{}' for product '{}', defaulting to 0.");
}

std::string ProductModel::GetLocalizationTitle(std::string_view language) const {
  const Localozation* texts = ProductTexts::Find(id, localizations, language, kUnknownLanguage);
  return texts ? texts->title : title;
}

std::string ProductModel::GetLocalizationDescription(std::string_view language) const {
  const Localozation* texts = ProductTexts::Find(id, localizations, language, kUnknownLanguage);
  return texts ? texts->description : description;
}

std::string ProductModel::GetLocalizationProductPromotion(std::string_view language) const {
  const Localozation* texts = ProductTexts::Find(id, localizations, language, kUnknownLanguage);
  // A promotion has no plain field to fall back on, so it is empty without texts.
  return texts ? texts->productPromotion : "";
}

}  // namespace Brackenhold::Meta::Shop
