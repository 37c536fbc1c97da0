/*
 * Loads and shows the game's own ads on the desktop and answers as a phone's plug-in would, with
 * JSON events. `Load` reads and checks a creative's files on a worker and keeps them undecoded;
 * `Show` decodes them on a worker and then builds a fullscreen ad or a banner. Numbers counted per
 * format let a result that arrives too late be dropped. While a fullscreen ad stands,
 * `HouseFullscreenAd` adds up its visible time, asks the shared lock policy whether it may close,
 * and reports the reward, clicks and close through callbacks that become events.
 */
#include "platform/desktop/ads/house_ad_player.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/core/service.h"
#include "engine/core/task.h"
#include "engine/core/time.h"
#include "engine/core/workers.h"
#include "engine/render/image.h"
#include "engine/scene/screen.h"
#include "engine/storage/files.h"
#include "engine/ui/button.h"
#include "engine/ui/fitters.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "platform/ads/banner_area.h"
#include "platform/desktop/screens/stand_in_card.h"
#include "platform/desktop/vendor_entry.h"
#include "platform/url_opener.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Platform::Desktop {

using namespace Ui::Kit;
using Ads::House::AdCreative;
using Ads::House::FullscreenShowOptions;
using Ads::House::NativeAdEvent;
using Ads::House::NativeAdEventType;
namespace Errors = Ads::House::NativeAdErrors;
namespace LockPolicy = Ads::House::FullscreenLockPolicy;

namespace {

constexpr Vendor kHouseAds{"houseAds"};
// Used when the vendor's settings give no `videoSeconds`. The length is never read from the video
// file.
constexpr double kDefaultVideoSeconds = 12;
/// A look just after a time, so that what the time brings has surely come.
constexpr double kJustAfter = 0.001;

// MP4 files carry "ftyp" in bytes 4 to 7, after a four-byte size. The length test comes first,
// because `substr` throws when it starts past the end.
bool IsVideoFile(std::string_view bytes) { return bytes.size() > 12 && bytes.substr(4, 4) == "ftyp"; }

/// A picture file's bytes, when they decode; none when the path is none, an error when it cannot be read.
std::string ReadPicture(const std::optional<std::string>& path, bool& unreadable) {
  if (!path || path->empty()) return {};
  std::optional<std::string> bytes = Files::TryRead(*path);
  // The decoded image is only a test and is thrown away; what is returned are the file's own
  // bytes. `unreadable` is set here and never cleared, so one bad file fails the whole creative.
  if (!bytes || !Image::Decode(*bytes)) {
    unreadable = true;
    return {};
  }
  return std::move(*bytes);
}

// No bytes give an empty sprite, which the screens test for before they draw it.
Sprite DecodePicture(const std::string& bytes) { return bytes.empty() ? Sprite() : Sprite::FromBytes(bytes); }

}  // namespace

// `error` is written only when the result is none.
std::optional<ReadHouseAd> ReadHouseAdFiles(const AdCreative& creative, std::string_view format, double videoSeconds,
                                            std::string& error) {
  ReadHouseAd ad{.creative = creative, .videoSeconds = videoSeconds};
  bool unreadable = false;
  if (creative.HasVideo()) {
    const std::optional<std::string> bytes = Files::TryRead(*creative.VideoPath);
    // The video's bytes are read for this check alone and then dropped: the ad keeps only the flag
    // and the length, as the desktop draws a play sign in the video's place.
    if (!bytes || !IsVideoFile(*bytes)) unreadable = true;
    ad.video = true;
  }
  ad.image = ReadPicture(creative.ImagePath, unreadable);
  ad.logo = ReadPicture(creative.LogoPath, unreadable);
  if (unreadable) {
    error = Errors::MediaUnreadable;
    return std::nullopt;
  }
  // A banner may do without an image or video if it has a logo and a title. The same creative in
  // any other format ends as `InvalidCreative`.
  const bool textBanner = format == Ads::House::AdFormats::Banner && !ad.logo.empty() && creative.Title;
  if (!ad.video && ad.image.empty() && !textBanner) {
    error = Errors::InvalidCreative;
    return std::nullopt;
  }
  return ad;
}

LoadedHouseAd DecodeHouseAd(const ReadHouseAd& ad) {
  return {.creative = ad.creative,
          .image = DecodePicture(ad.image),
          .logo = DecodePicture(ad.logo),
          .video = ad.video,
          .videoSeconds = ad.videoSeconds};
}

// Reads and decodes in one go on the calling thread, which waits for both. The player below runs
// the two halves on workers instead.
std::optional<LoadedHouseAd> LoadHouseAd(const AdCreative& creative, std::string_view format, double videoSeconds,
                                         std::string& error) {
  const std::optional<ReadHouseAd> read = ReadHouseAdFiles(creative, format, videoSeconds, error);
  if (!read) return std::nullopt;
  return DecodeHouseAd(*read);
}

// The fullscreen creative.

bool HouseFullscreenAd::IsUnlocked() const {
  // No video really plays, so the visible time serves as both time arguments, and the clip counts
  // as finished once that time reaches its length. `SecondsLeft` and `SecondsRemaining` pass the
  // same values and must go on doing so, or the count would disagree with the lock.
  const auto duration = static_cast<float>(_wiring.ad.videoSeconds);
  const auto visible = static_cast<float>(_visible);
  return LockPolicy::IsUnlocked(_wiring.options, _wiring.ad.video, duration, visible, visible, visible >= duration,
                                false);
}

float HouseFullscreenAd::SecondsLeft() const {
  const auto duration = static_cast<float>(_wiring.ad.videoSeconds);
  const auto visible = static_cast<float>(_visible);
  return LockPolicy::SecondsLeft(_wiring.options, _wiring.ad.video, duration, visible, visible, visible >= duration,
                                 false);
}

int HouseFullscreenAd::SecondsRemaining() const {
  const auto duration = static_cast<float>(_wiring.ad.videoSeconds);
  const auto visible = static_cast<float>(_visible);
  return LockPolicy::SecondsRemaining(_wiring.options, _wiring.ad.video, duration, visible, visible,
                                      visible >= duration, false);
}

void HouseFullscreenAd::OnStarted() {
  // Time is counted from here, so the first tick doesn't add what passed before the ad started.
  _countedAt = Time::UnscaledElapsed();
  Refresh();
  TickAgainIn(SecondsUntilItChanges());
}

void HouseFullscreenAd::Tick() {
  if (_closed) return;
  const double now = Time::UnscaledElapsed();
  // `exchange` hands back the previous time as it stores the new one: from 10.0 to 10.5 this
  // advances by 0.5. Ticks may be far apart, and none of the time between them is lost.
  Advance(now - std::exchange(_countedAt, now));
  TickAgainIn(SecondsUntilItChanges());
}

// The count shows the seconds left rounded up, so it turns as they reach the whole second below; it unlocks as they
// reach none. A video's bar grows a pixel at a time.
double HouseFullscreenAd::SecondsUntilItChanges() const {
  // Stays infinite when nothing is left to change: the ad is unlocked and there is no bar, or the
  // bar is full.
  double soonest = std::numeric_limits<double>::infinity();
  if (!IsUnlocked()) {
    const double left = SecondsLeft();
    // With 4.3 seconds left the count shows 5, and 4.3 - (5 - 1) = 0.3 seconds later it is due to
    // show 4. With exactly 4 left the wait is 1 second. The extra moment makes the tick land past
    // the turn and not just short of it.
    soonest = left - (std::ceil(left) - 1) + kJustAfter;
  }
  const double video = _wiring.ad.videoSeconds;
  if (_wiring.progress && video > 0 && _visible < video) {
    const Node& bar = *_wiring.progress;
    // The bar's width in its own units, times its scale in the world, times the pixels in a unit,
    // gives its width on the screen.
    const float pixels = bar.LocalRect().Width() * glm::length(bar.WorldTransform().xAxis) * Screen::PixelsPerUnit();
    // A 12-second video on a bar 600 pixels wide moves one pixel every 0.02 seconds. The lower
    // limit of 1 avoids a division by zero while the bar has no width.
    soonest = std::min(soonest, video / std::max(static_cast<double>(pixels), 1.0));
  }
  return soonest;
}

void HouseFullscreenAd::Advance(double seconds) {
  // The time goes in first, so that the lock, the reward and the display below are judged by the
  // same new total.
  _visible += seconds;
  // `_rewardSent` keeps this to one reward, since the ad stays unlocked and later ticks come here
  // again.
  if (IsUnlocked() && _wiring.rewarded && !_rewardSent) {
    // Before the close, as the player reports it.
    _rewardSent = true;
    if (_wiring.onRewarded) _wiring.onRewarded();
  }
  Refresh();
}

void HouseFullscreenAd::Refresh() {
  const bool locked = !IsUnlocked();
  // The icon and the count share the button, and exactly one of them is active.
  _wiring.closeIcon.SetActive(!locked);
  _wiring.closeCount.GetNode().SetActive(locked);
  // At least 1, so a locked ad never shows a 0 that looks as if it could be closed.
  if (locked) _wiring.closeCount.SetText(std::to_string(std::max(SecondsRemaining(), 1)));
  // Without a length there would be a division by zero below.
  if (_wiring.progress && _wiring.ad.videoSeconds > 0) {
    if (auto* bar = _wiring.progress->Get<Picture>()) {
      // Held at 1, because the ad may stay open long after its video's time is over.
      bar->SetFillAmount(static_cast<float>(std::min(_visible / _wiring.ad.videoSeconds, 1.0)));
    }
  }
}

// The player's way out, for the close button and the back key; it does nothing while the ad is
// locked. `Close` doesn't ask about the lock and serves `Hide`, by which the game takes the ad
// down.
void HouseFullscreenAd::TryClose() {
  if (IsUnlocked()) Close();
}

void HouseFullscreenAd::Close() {
  if (_closed) return;
  // Set first, so that `Tick`, `Click` and a second `Close` stop at once and `onClosed` is
  // reported a single time.
  _closed = true;
  GetNode().Destroy();
  if (_wiring.onClosed) _wiring.onClosed();
}

void HouseFullscreenAd::Click() const {
  if (!_closed && _wiring.onClicked) _wiring.onClicked();
}

namespace {

Label& AddLiteral(Node& parent, std::string name, const std::optional<std::string>& text, Type type) {
  Label& label = AddLabel(parent, std::move(name), {.type = type, .wrap = type == Type::Paragraph});
  label.SetText(text.value_or(""));
  // A missing or empty text still gets its node, but an inactive one.
  label.GetNode().SetActive(text && !text->empty());
  return label;
}

/// The ad's texts under its media: the logo, title, description and call to action.
void AddAdTexts(Node& card, const LoadedHouseAd& ad) {
  if (ad.logo) AddPicture(card, ad.logo, 128);
  AddLiteral(card, "AdTitle", ad.creative.Title, Type::Title);
  AddLiteral(card, "AdDescription", ad.creative.Description, Type::Paragraph);
  // The coloured card is made only when it has words, as it would otherwise stand there empty.
  if (ad.creative.CallToAction && !ad.creative.CallToAction->empty()) {
    Shape& action = AddCard(card, "AdCallToAction", Theme::kOrange);
    MakeRow(action.GetNode(), {.padding = Insets::All(Theme::kStep)});
    AddLiteral(action.GetNode(), "AdCallToActionText", ad.creative.CallToAction, Type::Action);
  }
}

/// The media area: the image, and for a video the sign that it plays.
void AddMedia(Node& area, const LoadedHouseAd& ad) {
  Node& media = area.AddChild("AdMedia").Stretch();
  if (ad.image) media.Add<Picture>({.sprite = ad.image, .keepAspect = true});
  if (ad.video) AddEmblem(media, Icon::kPlay, 220, Theme::kOrange);
}

/// The video's progress, on the card above its words.
Node& AddVideoProgress(Node& card) {
  // The track keeps a fixed height, and the fill stretches over it. The fill is what is returned,
  // since `Refresh` sets its amount and `SecondsUntilItChanges` measures its width.
  Node& track = FixHeight(card.AddChild("AdVideoTrack"), 24);
  track.Add<Shape>({.color = Theme::kWell, .corners = 12});
  Node& fill = track.AddChild("AdVideoProgress").Stretch();
  // A single green pixel drawn over the whole area. It is a `Picture` because `Refresh` looks for
  // one to set the fill amount.
  fill.Add<Picture>({.sprite = Sprite::FromImage(Image({1, 1}, Pixel::From(Theme::kGreen))), .fillAmount = 0});
  return fill;
}

}  // namespace

HouseFullscreenAd& ShowHouseFullscreenAd(const LoadedHouseAd& ad, const FullscreenShowOptions& options, bool rewarded,
                                         std::function<void()> onRewarded, std::function<void()> onClosed,
                                         std::function<void()> onClicked) {
  Node& root = AddPhoneScreen("HouseAd");
  root.AddChild("Backdrop").Stretch().Add<Shape>({.color = Theme::kDeep});
  Node& area = AddSafeArea(root, BannerRoom::No);
  // The media fills the screen; the ad's words stand on a card at its foot.
  Node& mediaRoom = area.AddChild("AdMediaRoom").Stretch();
  AddMedia(mediaRoom, ad);
  Node& card = Float(area.AddChild("Card").SetWidth(Theme::kDialogWidth))
                   .SetAnchors(Anchor::kBottom, Anchor::kBottom)
                   .SetPivot(Anchor::kBottom)
                   .SetPosition({0, 2 * Theme::kMargin});
  card.Add<Shape>({.color = Theme::kCream, .corners = Theme::kRadiusDialog, .lip = Theme::kLipDialog});
  MakeColumn(card, {.spacing = 2 * Theme::kStep, .padding = Insets::All(Theme::kDialogPadding)});
  card.Add<SizeFitter>({.height = true});
  // Null for an ad without video; the component tests for that before it touches the bar.
  Node* progress = ad.video ? &AddVideoProgress(card) : nullptr;
  AddAdTexts(card, ad);

  Pin(AddText(area, "Ads/Label", {.type = Type::Caption, .align = Side::Start}).GetNode(), Anchor::kTopLeft,
      {2 * Theme::kMargin, -2 * Theme::kMargin});
  const IconButtonParts close = AddIconButton(area, "CloseButton", Icon::kClose, {.color = Theme::kRose});
  Pin(close.node, Anchor::kTopRight, Vec2(-Theme::kMargin));
  Label& count = AddLabel(close.node, "CloseCount", {.type = Type::Heading, .latinDigits = false});
  // The count covers the close button, in the same place as the icon that replaces it.
  count.GetNode().Stretch();

  auto& shown = root.Add<HouseFullscreenAd>(HouseFullscreenAd::Wiring{.ad = ad,
                                                                      .options = options,
                                                                      .rewarded = rewarded,
                                                                      .closeCount = count,
                                                                      .closeIcon = close.icon.GetNode(),
                                                                      .progress = progress,
                                                                      .onRewarded = std::move(onRewarded),
                                                                      .onClosed = std::move(onClosed),
                                                                      .onClicked = std::move(onClicked)});
  // Connected from the start: presses during the lock arrive and are ignored by `TryClose`.
  close.button.onClick.Add({&shown, &HouseFullscreenAd::TryClose});
  // The media and the card both count as the ad, so a tap on either is a click.
  for (Node* tappable : {&mediaRoom, &card}) {
    CatchTouches(*tappable);
    tappable->Add<Button>().onClick.Add({&shown, &HouseFullscreenAd::Click});
  }
  HoldBackKey(root, [ad = Handle<HouseFullscreenAd>(shown)] {
    // The handle gives null once the ad is gone; until then the back key obeys the same lock as
    // the button.
    if (HouseFullscreenAd* live = ad.Get()) live->TryClose();
  });
  SpeakPhoneLanguage(root);
  return shown;
}

Node& ShowHouseBanner(const LoadedHouseAd& ad, std::string_view position, std::function<void()> onClicked) {
  Node& root = AddPhoneScreen("HouseBanner", PhoneScreen::Banner);
  Node& area = AddSafeArea(root, BannerRoom::No);
  Node& strip = area.AddChild("HouseBannerAd");
  // Any position other than "top" and "center" puts the banner at the bottom.
  if (position == "top") {
    DockTop(strip, Theme::kBannerHeight, 0, 0);
  } else if (position == "center") {
    Pin(FixHeight(strip, Theme::kBannerHeight), Anchor::kCenter);
    // Widens the pinned strip from the left edge to the right at half the height, so it must
    // follow `Pin`.
    strip.SetAnchors({0, 0.5f}, {1, 0.5f});
  } else {
    DockBottom(strip, Theme::kBannerHeight, 0, 0);
  }
  strip.Add<Shape>({.color = Theme::kCard});
  // An image fills the strip alone, even if the creative also has a logo and a title; they are the
  // fallback.
  if (ad.image) {
    strip.AddChild("AdMedia").Stretch().Add<Picture>({.sprite = ad.image, .keepAspect = true});
  } else {
    MakeRow(strip, {.spacing = 2 * Theme::kStep, .padding = Insets::All(Theme::kStep)});
    // The padding above and below is taken off, so the logo just fits the strip's height.
    AddPicture(strip, ad.logo, Theme::kBannerHeight - 2 * Theme::kStep);
    Grow(AddLiteral(strip, "AdTitle", ad.creative.Title, Type::Body).GetNode());
    AddText(strip, "Ads/Label", {.type = Type::Caption});
  }
  auto& button = strip.Add<Button>();
  // Called without a test, so `onClicked` must not be empty.
  button.onClick.Add(Delegate<>(&button, [click = std::move(onClicked)] { click(); }));
  SpeakPhoneLanguage(root);
  return root;
}

// The player.

namespace {

class HouseAdPlayer final : public IPelmAdsBridge, public std::enable_shared_from_this<HouseAdPlayer> {
 public:
  void Initialize(const std::string& receiverObject, const std::string& receiverMethod) override {
    if (kHouseAds.Receive("initialize", {{"receiverObject", receiverObject}, {"receiverMethod", receiverMethod}})) {
      return;
    }
    // `Answer` delivers to this object and method, and as long as the object's name is empty its
    // events are dropped.
    _object = receiverObject;
    _method = receiverMethod;
  }

  void Load(const std::string& format, const std::string& creativeJson) override {
    AdCreative creative = AdCreative::FromJson(creativeJson);
    if (kHouseAds.Receive("load", {{"format", format}, {"adId", creative.AdId.value_or("")}})) return;
    // Numbers start at 1 for each format. If a second load begins while the first still reads, the
    // latest is 2, and the first result, which carries 1, is ignored. A creative loaded earlier
    // stays in `_loaded` and can be shown until a new one replaces it.
    const int load = ++_latestLoads[format];
    // Tested after the number is taken, so that a reading already under way can't report success
    // after this failure.
    if (kHouseAds.Flag("unreadable", false))
      return Answer(format, NativeAdEventType::LoadFailed, Errors::MediaUnreadable);
    // The length is looked up here, before the work moves to the worker, and travels along as a
    // plain number.
    ReadOnWorker(weak_from_this(), format, std::move(creative), kHouseAds.Number("videoSeconds", kDefaultVideoSeconds),
                 load)
        .Forget();
  }

  void Show(const std::string& format, const std::string& optionsJson) override {
    if (kHouseAds.Receive("show", {{"format", format}})) return;
    const auto found = _loaded.find(format);
    if (found == _loaded.end()) return Answer(format, NativeAdEventType::ShowFailed, Errors::NotLoaded);
    const bool banner = format == Ads::House::AdFormats::Banner;
    // There is one fullscreen place for all such formats. An ad whose pictures are still being
    // decoded already holds it, or two quick shows would both get through.
    if (!banner && (_fullscreen.Get() || !_decodingFullscreen.empty())) {
      return Answer(format, NativeAdEventType::ShowFailed, Errors::AlreadyShowing);
    }
    // Copied before the erase, which ends the entry that `found` points to. A banner's entry
    // stays, so it can be hidden and shown again without a new load.
    ReadHouseAd ad = found->second;
    if (!banner) {
      _loaded.erase(found);  // A shown creative is used up; the client loads the next.
      _decodingFullscreen = format;
    }
    DecodeOnWorker(weak_from_this(), format, std::move(ad), optionsJson, ++_latestShows[format]).Forget();
  }

  void Hide(const std::string& format) override {
    if (kHouseAds.Receive("hide", {{"format", format}})) return;
    if (format == Ads::House::AdFormats::Banner) {
      ++_latestShows[format];  // A show still decoding its pictures is dropped.
      return HideBanner(true);
    }
    // Closes even a locked ad. Its `onClosed` callback sends the `Closed` event, so none is sent
    // here.
    if (HouseFullscreenAd* shown = _fullscreen.Get()) return shown->Close();
    if (_decodingFullscreen.empty()) return;
    // The ad waits for its pictures, so there is no screen to close. Raising the number makes
    // `Decoded` drop the result, and emptying the field in the next line frees the fullscreen
    // place. `Closed` is still answered, so the show that was asked for does get an end.
    ++_latestShows[_decodingFullscreen];
    Answer(std::exchange(_decodingFullscreen, {}), NativeAdEventType::Closed);
  }

  void Destroy(const std::string& format) override {
    if (kHouseAds.Receive("destroy", {{"format", format}})) return;
    ++_latestLoads[format];  // A load still reading its files is dropped with it.
    // Only the waiting creative goes. A fullscreen ad already on the screen stays until it is
    // closed.
    _loaded.erase(format);
    if (format != Ads::House::AdFormats::Banner) return;
    ++_latestShows[format];
    // Takes the banner down without a `Closed` event, unlike `Hide`.
    HideBanner(false);
  }

  bool OpenLink(const std::string& url) override {
    // False tells the caller that the link was not opened.
    if (kHouseAds.Receive("openLink", {{"url", url}})) return false;
    Service<IUrlOpener>().Open(url);
    return true;
  }

 private:
  struct Reading {
    std::optional<ReadHouseAd> ad;
    std::string error;
  };

  /// Decoding a creative's pictures would hold the frame for tens of milliseconds, so its files are read and checked
  /// on a worker; the answer comes when they are, unless the format was loaded again or destroyed meanwhile.
  static Task<> ReadOnWorker(std::weak_ptr<HouseAdPlayer> self, std::string format, AdCreative creative,
                             double videoSeconds, int load) {
    // The worker gets its own copies and never touches the player. `format` is copied and not
    // moved, because it is needed again after the wait.
    Reading read = co_await RunOnWorker([creative = std::move(creative), format, videoSeconds] {
      Reading reading;
      reading.ad = ReadHouseAdFiles(creative, format, videoSeconds, reading.error);
      return reading;
    });
    // The player may have gone during the reading; the result is then dropped.
    if (auto player = self.lock()) player->Loaded(format, load, std::move(read));
  }

  void Loaded(const std::string& format, int load, Reading read) {
    if (_latestLoads[format] != load) return;
    if (!read.ad) return Answer(format, NativeAdEventType::LoadFailed, read.error);
    // Takes the place of any creative that this format still had waiting.
    const ReadHouseAd& ad = _loaded[format] = std::move(*read.ad);
    // A video is named first even when it comes with an image. Only a text banner gets as far as
    // "logo".
    const std::string media = ad.video ? "video" : !ad.image.empty() ? "image" : "logo";
    // A 12-second video is reported as 12000; pictures have a length of 0.
    const auto durationMs = ad.video ? static_cast<std::int64_t>(ad.videoSeconds * 1000) : 0;
    Answer(format, NativeAdEventType::Loaded, {}, media, durationMs);
  }

  /// A creative waiting for its show keeps its pictures as their files hold them: a decoded poster would hold
  /// megabytes for as long as it waits. They are decoded on a worker when it is shown, and it shows once they are,
  /// unless it was hidden or shown again meanwhile.
  static Task<> DecodeOnWorker(std::weak_ptr<HouseAdPlayer> self, std::string format, ReadHouseAd read,
                               std::string optionsJson, int show) {
    const LoadedHouseAd ad = co_await RunOnWorker([read = std::move(read)] { return DecodeHouseAd(read); });
    if (auto player = self.lock()) player->Decoded(format, show, ad, optionsJson);
  }

  void Decoded(const std::string& format, int show, const LoadedHouseAd& ad, const std::string& optionsJson) {
    // A hide, a destroyed banner or a later show has raised the number since, so this result must
    // not appear.
    if (_latestShows[format] != show) return;
    if (format == Ads::House::AdFormats::Banner) return ShowBanner(ad, optionsJson);
    // From here `_fullscreen` marks the place as taken. Left filled, this would make each later
    // fullscreen show fail with `AlreadyShowing`.
    _decodingFullscreen.clear();
    const std::weak_ptr<HouseAdPlayer> self = weak_from_this();
    // Makes callbacks: `answer(type)` returns a function that sends that event for this format, if
    // the player still exists.
    const auto answer = [self, format](NativeAdEventType type) {
      return [self, format, type] {
        if (auto player = self.lock()) player->Answer(format, type);
      };
    };
    _fullscreen = &ShowHouseFullscreenAd(ad, FullscreenShowOptions::FromJson(optionsJson),
                                         format == Ads::House::AdFormats::Rewarded, answer(NativeAdEventType::Rewarded),
                                         answer(NativeAdEventType::Closed), [self, format, ad] {
                                           if (auto player = self.lock()) player->Clicked(format, ad.creative.ClickUrl);
                                         });
    // A fullscreen creative without video surely has an image, because `ReadHouseAdFiles` accepts
    // a logo alone only for banners.
    Answer(format, NativeAdEventType::Shown, {}, ad.video ? "video" : "image");
  }

  void ShowBanner(const LoadedHouseAd& ad, const std::string& optionsJson) {
    // Removes an earlier banner without a `Closed` event. It must come before `_bannerAtBottom` is
    // changed, as it uses the old value to decide whether to give back the banner area.
    HideBanner(false);
    const std::string position = Ads::House::BannerPositions::FromJson(optionsJson);
    const std::weak_ptr<HouseAdPlayer> self = weak_from_this();
    _banner = &ShowHouseBanner(ad, position, [self, url = ad.creative.ClickUrl] {
      if (auto player = self.lock()) player->Clicked(Ads::House::AdFormats::Banner, url);
    });
    _bannerAtBottom = position == Ads::House::BannerPositions::Bottom;
    // Only a banner at the bottom reports the area as taken; one at the top or in the centre
    // leaves it alone.
    if (_bannerAtBottom) BannerArea::SetShown(true);
    Answer(Ads::House::AdFormats::Banner, NativeAdEventType::Shown, {}, ad.image ? "image" : "logo");
  }

  void HideBanner(bool answer) {
    Node* banner = _banner.Get();
    // With no banner standing, nothing is answered, so a hide before a show or a second hide sends
    // no event.
    if (!banner) return;
    banner->Destroy();
    _banner = nullptr;
    if (_bannerAtBottom) BannerArea::SetShown(false);
    if (answer) Answer(Ads::House::AdFormats::Banner, NativeAdEventType::Closed);
  }

  void Clicked(std::string_view format, const std::optional<std::string>& url) {
    Journal::Record(kHouseAds.name, "click", {{"format", format}, {"url", url.value_or("")}});
    // A creative without a link still reports its click below; just nothing is opened.
    if (url && !url->empty()) {
      if (auto* opener = FindService<IUrlOpener>()) opener->Open(*url);
    }
    Answer(format, NativeAdEventType::Clicked);
  }

  /// Later, on the main thread, as a phone's plug-in answers.
  void Answer(std::string_view format, NativeAdEventType type, std::string_view error = {}, std::string_view media = {},
              std::int64_t durationMs = 0) {
    NativeAdEvent event{.Format = std::string(format), .Type = type, .DurationMs = durationMs};
    // The fields are set only when there is something to say, so an event without an error leaves
    // `Error` as it was made.
    if (!error.empty()) event.Error = std::string(error);
    if (!media.empty()) event.Media = std::string(media);
    // The receiver and the text are copied into the task, so the event arrives even if the player
    // is gone by then, and at the receiver that was set when it was made.
    PostToMainThread([object = _object, method = _method, text = event.ToJson()] {
      if (!object.empty()) NativeMessages::Deliver(object, method, text);
    });
  }

  std::string _object;
  std::string _method;
  std::map<std::string, ReadHouseAd, std::less<>> _loaded;
  /// Each format's last load: a reading that finishes after a later load or a destroy answers nothing.
  std::map<std::string, int, std::less<>> _latestLoads;
  /// Each format's last show, likewise for a decoding that finishes after a hide or a later show.
  std::map<std::string, int, std::less<>> _latestShows;
  /// The fullscreen format whose pictures are being decoded to show it, which counts as showing; empty when none.
  std::string _decodingFullscreen;
  // Never reset by hand: closing destroys the ad's node, the handle then gives null, and the
  // fullscreen place is free again.
  Handle<HouseFullscreenAd> _fullscreen;
  Handle<Node> _banner;
  // Describes the banner that `_banner` holds and means nothing without one.
  bool _bannerAtBottom = false;
};

}  // namespace

// Made as a `shared_ptr` because the player's tasks and callbacks reach it through
// `weak_from_this`.
std::shared_ptr<IPelmAdsBridge> MakeHouseAdPlayer() { return std::make_shared<HouseAdPlayer>(); }

}  // namespace Brackenhold::Platform::Desktop
