#include "meta/shop/services/pages/shop_view_in_game.h"
#include "meta/shop/services/views/claim_reward_view.h"
#include "meta/shop/services/views/daily_reward_view.h"
#include "meta/shop/services/views/special_offer_popup.h"
#include "scenes/screens/screen_table.h"

namespace Brackenhold {

void AddShopScreens(Ui::ScreenTable& screens) {
  // Built for each show and not kept: every show lays out its days afresh.
  screens.panels.Add(LurbinPanelIds::DAILYREWARD, Meta::Shop::BuildDailyRewardView);
  // Not kept either: an occasional prize left unclaimed is paid when its panel goes.
  screens.panels.Add(LurbinPanelIds::CLAIMREWARDVIEW, Meta::Shop::BuildClaimRewardView);
  screens.panels.Add(LurbinPanelIds::SPECIALOFFERPOPUP, Meta::Shop::BuildSpecialOfferPopup);
  // Built at each showing, so that its cards are made anew.
  screens.panels.Add(LurbinPanelIds::SHOPINGAMEVIEW, Meta::Shop::BuildShopViewInGame);
}

}  // namespace Brackenhold
