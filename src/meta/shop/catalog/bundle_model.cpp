/*
 * Turns store products into the bundles that the shop's cards read. The constructor copies the
 * product's fields and takes the icon; what a product does not carry, such as the card kind or the
 * expiry, keeps its default until it is set. Price and texts go through ProductTexts, so a bundle
 * falls back as a product does.
 */
#include "meta/shop/catalog/bundle_model.h"

namespace Brackenhold::Meta::Shop {

BundleModel::BundleModel(const ProductModel& product, Sprite bundleIcon)
    : id(product.id),
      title(product.title),
      description(product.description),
      localizations(product.localizations),
      price(product.price),
      currency(product.currency),
      isAvailable(product.isAvailable),
      type(product.type),
      payouts(product.payouts),
      icon(std::move(bundleIcon)) {}

namespace {

constexpr auto kUnknownLocale = "Bundle '{}' has no localization for locale '{}', using first available localization.";

}  // namespace

double BundleModel::PriceValue() const {
  return ProductTexts::ReadPrice(price, id, "Invalid price '{}' for bundle '{}', defaulting to 0.");
}

std::string BundleModel::GetLocalizationTitle(std::string_view locale) const {
  // With texts for "en" and then "fa", asking for "de" logs a warning and gives the "en" title.
  // The plain title serves only when the locale is empty or there are no texts.
  const Localozation* texts = ProductTexts::Find(id, localizations, locale, kUnknownLocale);
  return texts ? texts->title : title;
}

std::string BundleModel::GetLocalizationDescription(std::string_view locale) const {
  const Localozation* texts = ProductTexts::Find(id, localizations, locale, kUnknownLocale);
  return texts ? texts->description : description;
}

std::string BundleModel::GetLocalizationProductPromotion(std::string_view locale) const {
  const Localozation* texts = ProductTexts::Find(id, localizations, locale, kUnknownLocale);
  return texts ? texts->productPromotion : "";
}

std::vector<BundleModel> ProductModelAdopter::Adopt(const std::vector<ProductModel>& productModels) {
  std::vector<BundleModel> bundles;
  bundles.reserve(productModels.size());
  for (const ProductModel& product : productModels) bundles.emplace_back(product, Sprite());
  return bundles;
}

}  // namespace Brackenhold::Meta::Shop
