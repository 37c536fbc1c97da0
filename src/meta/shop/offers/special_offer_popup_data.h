// What the special offer's popup is opened with.
#pragma once

#include "meta/shop/catalog/bundle_model.h"

namespace Brackenhold::Meta::Shop {

struct SpecialOfferPopupData {
  /// The offer, as the shop shows it.
  BundleModel ProductModel;
};

}  // namespace Brackenhold::Meta::Shop
