/*
 * Registers the native banner's builder in the screen table under its panel id.
 */
#include "ads/native/native_banner_view.h"
#include "scenes/screens/screen_table.h"

namespace Brackenhold {

void AddAdsScreens(Ui::ScreenTable& screens) {
  screens.panels.Add(LurbinPanelIds::NATIVEBANNERVIEW, Ads::BuildNativeBannerView);
}

}  // namespace Brackenhold
