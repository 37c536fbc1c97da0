/*
 * Keeps the switch in the prefs and reads it as `kTwo` when nothing is stored. Other non-blank
 * text is stored without a check against the known values.
 */
#include "backend/data/config/pelm_shop_type.h"

#include "backend/data/config/config_cache.h"
#include "engine/core/text.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Pelm::Config {

std::string PelmShopTypePrefs::CurrentValue() { return Prefs::GetString(PrefsKey(PelmShopTypeRemoteConfigKey), kTwo); }

void PelmShopTypePrefs::Save(std::string_view type) {
  Prefs::SetString(PrefsKey(PelmShopTypeRemoteConfigKey), Text::IsBlank(type) ? kTwo : Text::Trim(type));
}

}  // namespace Brackenhold::Pelm::Config
