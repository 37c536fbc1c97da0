/*
 * Builds the creative to show from a list of local assets, converts creatives and show options to
 * and from JSON, and works out how long a fullscreen ad stays locked. Build picks a video first,
 * then an image and a logo that preferably belong to the same ad, and takes the texts from the
 * chosen media. The lock functions are pure: they derive everything from the options and the
 * playback values passed in, and the unlock test and the countdown share the same two limits.
 */
#include "ads/house/logic/ad_creative.h"

#include <algorithm>
#include <cmath>

#include "ads/house/logic/ad_link_policy.h"
#include "ads/house/logic/ad_player.h"
#include "engine/core/json_tree.h"
#include "engine/core/text.h"

namespace Brackenhold::Ads::House {

namespace {

// Drives both ToJson and FromJson, so an entry added here is written and read alike. The video,
// image and logo asset ids are not listed and therefore do not survive a round trip.
constexpr std::pair<const char*, std::optional<std::string> AdCreative::*> kCreativeMembers[] = {
    {"adId", &AdCreative::AdId},
    {"videoPath", &AdCreative::VideoPath},
    {"imagePath", &AdCreative::ImagePath},
    {"logoPath", &AdCreative::LogoPath},
    {"title", &AdCreative::Title},
    {"description", &AdCreative::Description},
    {"callToAction", &AdCreative::CallToAction},
    {"clickUrl", &AdCreative::ClickUrl},
};

// Blank text counts as missing; other text is returned untrimmed.
std::optional<std::string> NullIfEmpty(const std::optional<std::string>& text) {
  if (!text || Text::IsBlank(*text)) return std::nullopt;
  return text;
}

using Assets = std::vector<const CreativeAssetInfo*>;

// Keeps the input order, which is what makes "first of its kind" mean first in the caller's list.
Assets OfKind(const Assets& assets, CreativeAssetKind kind) {
  Assets found;
  std::ranges::copy_if(assets, std::back_inserter(found), [&](const auto* asset) { return asset->Kind == kind; });
  return found;
}

const CreativeAssetInfo* SameAd(const Assets& candidates, const CreativeAssetInfo* anchor) {
  // Without this check, an anchor lacking an ad id would match any candidate that also lacks one.
  if (!anchor || !anchor->AdId || anchor->AdId->empty()) return nullptr;
  const auto found = std::ranges::find_if(candidates, [&](const auto* asset) { return asset->AdId == anchor->AdId; });
  return found == candidates.end() ? nullptr : *found;
}

// The asset of the anchor's ad, else the first of its kind.
const CreativeAssetInfo* SameAdOrFirst(const Assets& candidates, const CreativeAssetInfo* anchor) {
  if (const auto* same = SameAd(candidates, anchor)) return same;
  return candidates.empty() ? nullptr : candidates.front();
}

// Accepts a null asset, so Build can read from a video, image or logo that was not found.
std::optional<std::string> Field(const CreativeAssetInfo* asset,
                                 std::optional<std::string> CreativeAssetInfo::* field) {
  return asset ? asset->*field : std::nullopt;
}

// The shown media's own link wins. Otherwise the first kept asset, in input order, whose link
// passes the policy supplies it.
std::optional<std::string> ClickLink(const CreativeAssetInfo* media, const Assets& kept) {
  if (media) {
    if (auto link = AdLinkPolicy::Sanitize(media->ClickUrl)) return link;
  }
  for (const auto* asset : kept) {
    if (auto link = AdLinkPolicy::Sanitize(asset->ClickUrl)) return link;
  }
  return std::nullopt;
}

// A member that is absent or not a string reads as no value.
std::optional<std::string> TextOf(const Json& json, std::string_view name) {
  const Json* member = json.Find(name);
  return member && member->IsString() ? member->AsString() : std::nullopt;
}

}  // namespace

std::string AdCreative::ToJson() const {
  Json json = Json::Object();
  for (const auto& [name, field] : kCreativeMembers) {
    // Empty members are left out rather than written as null; a present but empty string is still
    // written.
    if (this->*field) json.Set(name, *(this->*field));
  }
  return json.Dump();
}

AdCreative AdCreative::FromJson(std::string_view json) {
  const Json object = Json::TryParse(json).value_or(Json());
  AdCreative creative;
  for (const auto& [name, field] : kCreativeMembers) creative.*field = TextOf(object, name);
  return creative;
}

// Sets error on every path: to None on success, otherwise together with an empty result.
std::optional<AdCreative> AdCreativeBuilder::Build(std::string_view format,
                                                   const std::vector<CreativeAssetInfo>& assets,
                                                   AdCreativeError& error) {
  // Holds pointers into the caller's vector, valid only during this call; the creative gets copies
  // of the fields.
  Assets kept;
  for (const auto& asset : assets) {
    if (asset.LocalPath && !asset.LocalPath->empty()) kept.push_back(&asset);
  }
  if (kept.empty()) {
    error = AdCreativeError::NoAssets;
    return std::nullopt;
  }
  const bool banner = format == AdFormats::Banner;
  const Assets videos = OfKind(kept, CreativeAssetKind::Video);
  // A banner ignores videos, so its image becomes the media.
  const CreativeAssetInfo* video = banner || videos.empty() ? nullptr : videos.front();
  // Ties the image to the video's ad. With a video of ad B and images of ads A and B, in that
  // order, B's image is chosen; with no video the first image is.
  const CreativeAssetInfo* image = SameAdOrFirst(OfKind(kept, CreativeAssetKind::Image), video);
  const CreativeAssetInfo* media = video ? video : image;
  const CreativeAssetInfo* logo = SameAdOrFirst(OfKind(kept, CreativeAssetKind::Logo), media);
  // Texts and ad id come from one asset, so they are not mixed between ads. The logo is the source
  // only when there is no media.
  const CreativeAssetInfo* source = media ? media : logo;
  const std::optional<std::string> title = NullIfEmpty(Field(source, &CreativeAssetInfo::TitleText));
  // A banner can do without an image if it has a title, which at this point can only be the
  // logo's. Other formats need a video or an image.
  if (!media && !(banner && title)) {
    error = AdCreativeError::NoMedia;
    return std::nullopt;
  }
  error = AdCreativeError::None;
  AdCreative creative{
      .AdId = Field(source, &CreativeAssetInfo::AdId),
      .VideoPath = Field(video, &CreativeAssetInfo::LocalPath),
      .ImagePath = Field(image, &CreativeAssetInfo::LocalPath),
      .LogoPath = Field(logo, &CreativeAssetInfo::LocalPath),
      .Title = title,
      .Description = NullIfEmpty(Field(source, &CreativeAssetInfo::DescriptionText)),
      .CallToAction = NullIfEmpty(Field(source, &CreativeAssetInfo::CallToActionText)),
      .ClickUrl = ClickLink(media, kept),
      .VideoAssetId = Field(video, &CreativeAssetInfo::Id),
      .ImageAssetId = Field(image, &CreativeAssetInfo::Id),
      .LogoAssetId = Field(logo, &CreativeAssetInfo::Id),
  };
  // When the source carries no ad id, an asset id stands in: the media's first, then the logo's.
  if (!creative.AdId) creative.AdId = media ? media->Id : std::nullopt;
  if (!creative.AdId) creative.AdId = Field(logo, &CreativeAssetInfo::Id);
  return creative;
}

FullscreenShowOptions FullscreenShowOptions::InterstitialDefaults() { return {}; }

// A 30 second video locks for its full 30 seconds. For a 10 second one the video limit is 10 and
// the screen limit 20, and whichever is reached first unlocks. The zero maximum means no cap.
FullscreenShowOptions FullscreenShowOptions::RewardedDefaults() {
  return {.ImageLockSeconds = 20.0f,
          .VideoLockFraction = 1.0f,
          .MinVideoLockSeconds = 0.0f,
          .StartMuted = false,
          .MaxLockSeconds = 0.0f};
}

// Any format other than rewarded, unknown ones included, gets the interstitial values.
FullscreenShowOptions FullscreenShowOptions::DefaultsFor(std::string_view format) {
  return format == AdFormats::Rewarded ? RewardedDefaults() : InterstitialDefaults();
}

std::string FullscreenShowOptions::ToJson() const {
  return Json::Object({{"imageLockSeconds", ImageLockSeconds},
                       {"videoLockFraction", VideoLockFraction},
                       {"minVideoLockSeconds", MinVideoLockSeconds},
                       {"startMuted", StartMuted},
                       {"maxLockSeconds", MaxLockSeconds}})
      .Dump();
}

FullscreenShowOptions FullscreenShowOptions::FromJson(std::string_view json) {
  const Json object = Json::TryParse(json).value_or(Json());
  FullscreenShowOptions options;
  auto seconds = [&](std::string_view name, float& field) {
    // A missing or non-numeric value leaves the member's default in place.
    if (const auto value = object[name].AsDouble()) field = static_cast<float>(*value);
  };
  seconds("imageLockSeconds", options.ImageLockSeconds);
  seconds("videoLockFraction", options.VideoLockFraction);
  seconds("minVideoLockSeconds", options.MinVideoLockSeconds);
  seconds("maxLockSeconds", options.MaxLockSeconds);
  options.StartMuted = object["startMuted"].AsBool().value_or(false);
  return options;
}

// Writes the position unchecked; unknown names are turned into the bottom position on reading.
std::string BannerPositions::ToJson(std::optional<std::string_view> position) {
  return Json::Object({{"position", position.value_or(Bottom)}}).Dump();
}

std::string BannerPositions::FromJson(std::string_view json) {
  const Json object = Json::TryParse(json).value_or(Json());
  const std::string position = object["position"].AsString().value_or("");
  return position == Top || position == Center ? position : std::string(Bottom);
}

namespace FullscreenLockPolicy {

// A maximum of zero or less means no cap, not a lock of zero seconds.
float Capped(const FullscreenShowOptions& options, float seconds) {
  return options.MaxLockSeconds > 0 ? std::min(seconds, options.MaxLockSeconds) : seconds;
}

// Playback needed to unlock. With a fraction of 0.5, a minimum of 5 and no cap, a 30 second video
// needs 15 seconds and a 6 second one needs 5, since half would be 3. A negative duration counts
// as zero.
float VideoLockSeconds(const FullscreenShowOptions& options, float duration) {
  return Capped(options, std::max(0.0f, std::max(options.MinVideoLockSeconds,
                                                 std::max(0.0f, duration) * options.VideoLockFraction)));
}

// Time on screen that unlocks regardless of playback. For a video it is at least the video limit,
// so it acts as the fallback when playback stalls.
float ScreenLockSeconds(const FullscreenShowOptions& options, bool isVideo, float duration) {
  if (!isVideo) return Capped(options, options.ImageLockSeconds);
  return Capped(options, std::max(VideoLockSeconds(options, duration), options.ImageLockSeconds));
}

// An ended video counts as fully watched even if the last reported position fell short of its
// duration; otherwise a fraction of 1 might not be reached by position.
float Progress(float duration, float visible, float position, bool videoEnded) {
  return videoEnded ? std::max(duration, visible) : position;
}

// A video with no known positive duration, or one that failed, is timed by the screen limit alone.
bool PlaysVideo(bool isVideo, float duration, bool videoFailed) { return isVideo && duration > 0 && !videoFailed; }

// Either limit is enough: time on screen, or progress through a playable video.
bool IsUnlocked(const FullscreenShowOptions& options, bool isVideo, float duration, float visible, float position,
                bool videoEnded, bool videoFailed) {
  if (visible >= ScreenLockSeconds(options, isVideo, duration)) return true;
  if (!PlaysVideo(isVideo, duration, videoFailed)) return false;
  return Progress(duration, visible, position, videoEnded) >= VideoLockSeconds(options, duration);
}

float SecondsLeft(const FullscreenShowOptions& options, bool isVideo, float duration, float visible, float position,
                  bool videoEnded, bool videoFailed) {
  const float left = ScreenLockSeconds(options, isVideo, duration) - visible;
  if (!PlaysVideo(isVideo, duration, videoFailed)) return left;
  // The smaller remainder mirrors the either-or test in IsUnlocked, so change the two together.
  // The result turns negative once a limit has been passed.
  return std::min(left, VideoLockSeconds(options, duration) - Progress(duration, visible, position, videoEnded));
}

int SecondsRemaining(const FullscreenShowOptions& options, bool isVideo, float duration, float visible, float position,
                     bool videoEnded, bool videoFailed) {
  // Rounds up so that 0.2 seconds left still shows 1 and zero appears only once the lock is over;
  // the maximum hides negative remainders.
  return std::max(
      0,
      static_cast<int>(std::ceil(SecondsLeft(options, isVideo, duration, visible, position, videoEnded, videoFailed))));
}

}  // namespace FullscreenLockPolicy

}  // namespace Brackenhold::Ads::House
