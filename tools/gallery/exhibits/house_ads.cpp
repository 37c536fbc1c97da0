// What the stand-in for the house ads' player shows over the game: a fullscreen creative while its close is locked
// and once it unlocks, a video's card, and the banners.
#include "engine/storage/files.h"
#include "gallery/exhibit.h"
#include "platform/ads/banner_area.h"
#include "platform/desktop/ads/house_ad_player.h"

namespace Brackenhold::Gallery {
namespace {

using Ads::House::AdCreative;
using Platform::Desktop::LoadedHouseAd;

std::string Shipped(std::string_view name) {
  return Files::Shipped("local_backend/house_ads/" + std::string(name)).string();
}

/// One of the shipped campaigns' creatives, in the gallery's language.
LoadedHouseAd Creative(std::string_view format, const AdCreative& creative) {
  std::string error;
  return Platform::Desktop::LoadHouseAd(creative, format, 12, error).value_or(LoadedHouseAd{});
}

LoadedHouseAd Interstitial(Studio& studio) {
  const bool persian = studio.IsPersian();
  return Creative("interstitial", {.AdId = "ad",
                                   .ImagePath = Shipped(persian ? "kashi_interstitial.png" : "words_interstitial.png"),
                                   .LogoPath = Shipped(persian ? "kashi_logo.png" : "words_logo.png"),
                                   .Title = studio.Pick("A new word every day", "کاشی‌های تازه رسید"),
                                   .Description = studio.Pick(
                                       "Play today's Lurbin challenge and keep your streak.",
                                       "موزاییک لوربین را با ستاره‌هایت کامل کن."),
                                   .CallToAction = studio.Pick("Play now", "بازی کن")});
}

void ShowFullscreen(Studio& studio, const LoadedHouseAd& ad, bool rewarded, double seconds) {
  studio.SpeakOnThePhone();
  const auto options = rewarded ? Ads::House::FullscreenShowOptions::RewardedDefaults()
                                : Ads::House::FullscreenShowOptions::InterstitialDefaults();
  Platform::Desktop::ShowHouseFullscreenAd(ad, options, rewarded, {}, {}, {});
  studio.Wait(seconds);
}

void HouseAdLocked(Studio& studio) { ShowFullscreen(studio, Interstitial(studio), false, 2.2); }

void HouseAdUnlocked(Studio& studio) { ShowFullscreen(studio, Interstitial(studio), false, 6); }

void HouseAdVideo(Studio& studio) {
  const LoadedHouseAd video = Creative("rewarded", {.AdId = "ad",
                                                    .VideoPath = Shipped("words_rewarded.mp4"),
                                                    .ImagePath = Shipped("words_rewarded_poster.png"),
                                                    .LogoPath = Shipped("words_logo.png"),
                                                    .Title = studio.Pick("Race a friend", "با یک دوست مسابقه بده"),
                                                    .Description = studio.Pick("Challenge a friend to a Lurbin duel.",
                                                                               "دوستت را به یک دوئل لوربین دعوت کن."),
                                                    .CallToAction = studio.Pick("Start a duel", "شروع دوئل")});
  ShowFullscreen(studio, video, true, 4);
}

void ShowBanner(Studio& studio, const LoadedHouseAd& ad) {
  studio.PlayToMenu();
  studio.SpeakOnThePhone();
  Platform::Desktop::ShowHouseBanner(ad, "bottom", {});
  Platform::BannerArea::SetShown(true);
  studio.Wait(0.5);
}

void HouseBannerImage(Studio& studio) {
  ShowBanner(studio, Creative("banner", {.AdId = "ad", .ImagePath = Shipped("banner_image.png"), .Title = "Lurbin"}));
}

void HouseBannerText(Studio& studio) {
  ShowBanner(studio,
             Creative("banner", {.AdId = "ad",
                                 .LogoPath = Shipped("banner_logo.png"),
                                 .Title = studio.Pick("New words in Lurbin every week",
                                                      "هر هفته واژه‌های تازه در لوربین")}));
}

const Exhibits kHouseAds{
    {"HouseAdLocked", &HouseAdLocked},       {"HouseAdUnlocked", &HouseAdUnlocked}, {"HouseAdVideo", &HouseAdVideo},
    {"HouseBannerImage", &HouseBannerImage}, {"HouseBannerText", &HouseBannerText},
};

}  // namespace
}  // namespace Brackenhold::Gallery
