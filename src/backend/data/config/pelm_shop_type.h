// A remote switch of the shop that is plain text rather than JSON.
#pragma once

#include <string>
#include <string_view>

namespace Brackenhold::Pelm::Config {

inline constexpr std::string_view PelmShopTypeRemoteConfigKey = "pelm_shop_type";

namespace PelmShopTypePrefs {

inline constexpr std::string_view kOne = "one";
inline constexpr std::string_view kTwo = "two";

std::string CurrentValue();
/// Stores the text trimmed, and a blank one as `kTwo`.
void Save(std::string_view type);

}  // namespace PelmShopTypePrefs

}  // namespace Brackenhold::Pelm::Config
