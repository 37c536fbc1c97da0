// What the desktop's ad network and consent platform show over the game.
#include "gallery/exhibit.h"
#include "platform/ads/banner_area.h"
#include "platform/desktop/ads/ad_screens.h"

namespace Brackenhold::Gallery {
namespace {

void RewardedAd(Studio& studio) {
  Platform::Desktop::ShowFullScreenAd(true, 5, {}, {});
  studio.Wait(2.2);
}

void InterstitialAd(Studio& studio) {
  Platform::Desktop::ShowFullScreenAd(false, 5, {}, {});
  studio.Wait(6);
}

void ConsentForm(Studio& studio) {
  Platform::Desktop::ShowConsentForm([](bool /*accepted*/) {});
  studio.Wait(0.5);
}

/// The menu of a player who sees ads, once the banner has loaded.
void MenuWithBanner(Studio& studio) {
  studio.PlayToMenu();
  studio.Until([] { return Platform::BannerArea::IsShown(); }, "the banner");
  studio.Wait(1);
}

const Exhibits kAds{
    {"RewardedAd", &RewardedAd},
    {"InterstitialAd", &InterstitialAd},
    {"ConsentForm", &ConsentForm},
    {"MenuWithBanner", &MenuWithBanner},
};

}  // namespace
}  // namespace Brackenhold::Gallery
