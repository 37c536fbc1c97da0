// What the stand-in for the house ads' player shows over the game: a fullscreen creative while its close is locked
// and once it unlocks, a video's card, and the banners.
#include <stdexcept>

#include "engine/core/json_tree.h"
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

/// The first image or video ad of that shipped group, as the cache hands it to the player: its texts as served and
/// its files on disk.
AdCreative ShippedCreative(std::string_view groupId) {
  const Json groups = Json::Parse(Files::Read(Shipped("groups.json")))["groups"];
  for (const Json& group : groups.Items()) {
    if (group["id"].AsString() != groupId) continue;
    for (const char* list : {"image_ads", "video_ads"}) {
      for (const Json& ad : group[list].Items()) {
        const auto text = [&ad](const char* asset) { return ad[asset]["text_content"].AsString(); };
        const auto file = [&ad](const char* asset) -> std::optional<std::string> {
          const std::optional<std::string> url = ad[asset]["url"].AsString();
          return url ? std::optional(Shipped(*url)) : std::nullopt;
        };
        return {.AdId = ad["id"].AsString(),
                .VideoPath = file("main_video"),
                .ImagePath = file("main_image"),
                .LogoPath = file("logo"),
                .Title = text("main_header"),
                .Description = text("description"),
                .CallToAction = text("action_button")};
      }
    }
  }
  throw std::runtime_error("No shipped house ad group " + std::string(groupId));
}

/// One of the shipped campaigns' creatives, in the gallery's language.
LoadedHouseAd Creative(std::string_view format, const AdCreative& creative) {
  std::string error;
  return Platform::Desktop::LoadHouseAd(creative, format, 12, error).value_or(LoadedHouseAd{});
}

/// The first interstitial that each language's player is served.
LoadedHouseAd Interstitial(Studio& studio) {
  return Creative("interstitial", ShippedCreative(studio.Pick("g-words-int", "g-kashi-int")));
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
  ShowFullscreen(studio, Creative("rewarded", ShippedCreative(studio.Pick("g-words-rw", "g-words-rw-fa"))), true, 4);
}

void ShowBanner(Studio& studio, const LoadedHouseAd& ad) {
  studio.PlayToMenu();
  studio.SpeakOnThePhone();
  Platform::Desktop::ShowHouseBanner(ad, "bottom", {});
  Platform::BannerArea::SetShown(true);
  studio.Wait(0.5);
}

void HouseBannerImage(Studio& studio) {
  ShowBanner(studio, Creative("banner", ShippedCreative(studio.Pick("g-banner-image", "g-banner-image-fa"))));
}

void HouseBannerText(Studio& studio) {
  ShowBanner(studio, Creative("banner", ShippedCreative(studio.Pick("g-banner-text-en", "g-banner-text"))));
}

const Exhibits kHouseAds{
    {"HouseAdLocked", &HouseAdLocked},       {"HouseAdUnlocked", &HouseAdUnlocked}, {"HouseAdVideo", &HouseAdVideo},
    {"HouseBannerImage", &HouseBannerImage}, {"HouseBannerText", &HouseBannerText},
};

}  // namespace
}  // namespace Brackenhold::Gallery
