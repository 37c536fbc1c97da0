// What the desktop's ad network and consent platform show over the game.
#include "ads/ad_event_records.h"
#include "gallery/exhibit.h"
#include "platform/ads/banner_area.h"
#include "platform/desktop/ads/ad_screens.h"

namespace Brackenhold::Gallery {
namespace {

void RewardedAd(Studio& studio) {
  studio.SpeakOnThePhone();
  Platform::Desktop::ShowFullScreenAd(true, 5, {}, {});
  studio.Wait(2.2);
}

void RewardedAdEarned(Studio& studio) {
  studio.SpeakOnThePhone();
  Platform::Desktop::ShowFullScreenAd(true, 5, {}, {});
  studio.Wait(6);
}

void InterstitialAd(Studio& studio) {
  studio.SpeakOnThePhone();
  Platform::Desktop::ShowFullScreenAd(false, 5, {}, {});
  studio.Wait(6);
}

void ConsentForm(Studio& studio) {
  studio.SpeakOnThePhone();
  Platform::Desktop::ShowConsentForm([](bool /*accepted*/) {});
  studio.Wait(0.5);
}

/// The menu of a player who sees ads, once the banner has loaded.
void MenuWithBanner(Studio& studio) {
  studio.PlayToMenu();
  studio.Until([] { return Platform::BannerArea::IsShown(); }, "the banner");
  studio.Wait(1);
}

/// The menu's native ad card, filled from an ad's data, as a network that leaves the drawing to the game hands it over.
void NativeBannerView(Studio& studio) {
  studio.ShowPanel(LurbinPanelIds::NATIVEBANNERVIEW,
                   Ads::NativeBannerAdData(
                       nullptr, studio.Pick("Treasure Garden", "باغ گنج"),
                       studio.Pick("Dig up a new chest every day, and trade its jewels with friends. Free to play.",
                                   "هر روز یک صندوق تازه پیدا کن و جواهرهایش را با دوستانت عوض کن. بازی رایگان است."),
                       studio.Pick("Install", "نصب کنید"), Sprite::Load("art/gift.svg"),
                       Sprite::Load("art/chest_open.svg"), "default"));
  studio.Wait(0.5);
}

const Exhibits kAds{
    {"NativeBannerView", &NativeBannerView}, {"RewardedAd", &RewardedAd},   {"RewardedAdEarned", &RewardedAdEarned},
    {"InterstitialAd", &InterstitialAd},     {"ConsentForm", &ConsentForm}, {"MenuWithBanner", &MenuWithBanner},
};

}  // namespace
}  // namespace Brackenhold::Gallery
