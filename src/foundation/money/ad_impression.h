// What attribution and the acquisition milestones need to know of one shown ad.
#pragma once

#include <optional>
#include <string>

namespace Brackenhold::inline Foundation {

struct AdImpression {
  std::string adNetwork;
  std::string adUnitName;
  /// The name of the ad's format.
  std::string adType;
  std::optional<double> revenue;
  std::string currency;
  /// False when the network keeps the accuracy of the price to itself.
  bool isPriceDisclosed = true;
};

}  // namespace Brackenhold::inline Foundation
