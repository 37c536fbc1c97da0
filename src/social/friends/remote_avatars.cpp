/*
 * Loads players' Google pictures as round sprites and puts them on images, keeping what it has
 * loaded in memory. Load answers at once from the loaded sprites or a recent failure, and
 * otherwise joins or starts the one download of that address; Download then records the outcome
 * and answers everyone waiting. Apply sits on top of Load and remembers the last key each image
 * asked for, so that a late answer cannot replace a newer choice. The fetch itself can be swapped,
 * and all of this shares one State per run.
 */
#include "social/friends/remote_avatars.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "backend/core/hosts/api_host.h"
#include "backend/core/third_party/linking_data.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/regex.h"
#include "engine/core/time.h"
#include "engine/net/http.h"
#include "engine/net/url.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Social::Friends::RemoteAvatars {
namespace {

namespace Data = Pelm::Core::User::ThirdPartyAuthentication::Data;

struct State {
  // Holds only pictures that arrived; a failed download leaves its mark in `failedAt` instead.
  // Entries stay until Reset.
  std::map<std::string, Sprite, std::less<>> loaded;
  // An entry means that a download is under way, and lists who waits for it.
  std::map<std::string, std::vector<OnLoaded>, std::less<>> pending;
  std::map<std::string, double, std::less<>> failedAt;
  /// The remote key that each image asked for last.
  std::map<const Picture*, std::string> wanted;
  FetchFunction fetch = &FetchFromGoogle;
};

PerRun<State> state;

/// lh3.googleusercontent.com and its numbered siblings, whole and in any case.
const Regex& GooglePhotoHost() {
  static const Regex pattern("(?i)lh[0-9]+\\.googleusercontent\\.com");
  return pattern;
}

// Runs one download to its end; a fetch that throws and one that returns an empty sprite both
// count as a failure.
Task<> Download(std::string url) {
  Sprite picture;
  try {
    picture = co_await state->fetch(url);
  } catch (const std::exception& error) {
    MyDebug::Verbose("[RemoteAvatars] Download failed for {}: {}", url, error.what());
  }
  // The outcome is recorded before the callbacks run, so a callback that calls Load for the same
  // address is answered at once and starts no second download.
  if (picture) {
    state->loaded[url] = picture;
    state->failedAt.erase(url);
  } else {
    state->failedAt[url] = Time::RealtimeSinceStartup();
  }
  const auto waiting = state->pending.find(url);
  // Reset drops the waiting lists, so a download that ends after it may find nobody to answer.
  if (waiting == state->pending.end()) co_return;
  // The list is moved out and its entry erased first, because a callback may call Load and change
  // the map during the loop.
  const std::vector<OnLoaded> callbacks = std::move(waiting->second);
  state->pending.erase(waiting);
  for (const OnLoaded& callback : callbacks) {
    if (!callback) continue;
    // One callback that throws must not keep the others from their answer.
    try {
      callback(picture);
    } catch (const std::exception& error) {
      Log::Warning("[RemoteAvatars] Callback failed: {}", error.what());
    }
  }
}

// The caller must make sure that `count` bytes exist from `at` on. Bytes 0x01 0x2C give 1 * 256 +
// 44 = 300; the cast keeps a byte of 0x80 or more from being extended as a negative number.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

std::optional<PixelSize> JpegSize(std::string_view bytes) {
  // Skips the two bytes of the start marker; from here on, each turn stands on a segment's 0xFF.
  std::size_t at = 2;
  while (at + 9 < bytes.size()) {
    if (static_cast<std::uint8_t>(bytes[at]) != 0xFF) return std::nullopt;
    const auto marker = static_cast<std::uint8_t>(bytes[at + 1]);
    // The frame headers, which hold the size, are C0 to CF but for C4, C8 and CC.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      // The header stores the height before the width, hence 7 for x and 5 for y. The loop's bound
      // of 9 covers both reads.
      return PixelSize(BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2));
    }
    // A segment's length counts its own two bytes but not the marker's: a length of 16 at offset 2
    // leads to 2 + 2 + 16 = 20.
    at += 2 + BigEndian(bytes, at + 2, 2);
  }
  return std::nullopt;
}

}  // namespace

bool IsRemote(std::string_view key) {
  if (key.empty() || key.size() > MaxKeyLength) return false;
  const std::optional<Url> url = Url::Parse(key);
  if (!url || url->scheme != "https" || (url->port && *url->port != 443)) return false;
  // The raw key is searched as well, since a bare ? or # at the end leaves the parsed part empty.
  if (!url->query.empty() || !url->fragment.empty() || key.find_first_of("?#") != std::string_view::npos) return false;
  if (!GooglePhotoHost().Matches(url->host)) return false;
  return url->path.starts_with("/a/") || url->path.starts_with("/a-/");
}

// The result points into the caller's list, so it holds only while that list is unchanged.
const Link* GoogleLink(const std::vector<Link>* links) {
  if (!links) return nullptr;
  const auto found = std::ranges::find_if(*links, [](const Link& link) {
    return link.detail && link.detail->app_party && link.detail->app_party->party == Data::ThirdParty::google;
  });
  return found == links->end() ? nullptr : &*found;
}

bool IsGoogleLinked(const std::vector<Link>* links) { return GoogleLink(links) != nullptr; }

std::optional<std::string> GooglePicture(const std::vector<Link>* links) {
  const Link* link = GoogleLink(links);
  if (!link || !link->social_account_info || !IsRemote(link->social_account_info->profile_picture)) return std::nullopt;
  return link->social_account_info->profile_picture;
}

// A null list counts as not linked, so any remote key is then orphaned.
bool IsOrphaned(std::string_view avatarKey, const std::vector<Link>* links) {
  return IsRemote(avatarKey) && !IsGoogleLinked(links);
}

std::vector<std::string> GooglePictureChoices(std::string_view currentAvatarKey, const std::vector<Link>* links) {
  std::vector<std::string> choices;
  if (!IsGoogleLinked(links)) return choices;
  const std::optional<std::string> picture = GooglePicture(links);
  if (picture) choices.push_back(*picture);
  // With A as the linked picture, a current key B gives A, B, while a current key A gives A alone.
  if (IsRemote(currentAvatarKey) && currentAvatarKey != picture.value_or("")) choices.emplace_back(currentAvatarKey);
  return choices;
}

std::optional<Sprite> TryGetLoaded(std::string_view key) {
  if (key.empty()) return std::nullopt;
  const auto found = state->loaded.find(key);
  return found == state->loaded.end() ? std::nullopt : std::optional(found->second);
}

void Load(const std::string& url, OnLoaded onLoaded) {
  const auto answer = [&onLoaded](const Sprite& picture) {
    if (onLoaded) onLoaded(picture);
  };
  if (!IsRemote(url)) return answer({});
  if (const std::optional<Sprite> loaded = TryGetLoaded(url)) return answer(*loaded);
  // After a failure the address is answered with an empty sprite until RetryAfterFailureSeconds
  // have passed; the next Load then tries again.
  if (const auto failed = state->failedAt.find(url);
      failed != state->failedAt.end() && Time::RealtimeSinceStartup() - failed->second < RetryAfterFailureSeconds) {
    return answer({});
  }
  if (const auto waiting = state->pending.find(url); waiting != state->pending.end()) {
    waiting->second.push_back(std::move(onLoaded));
    return;
  }
  // The entry must exist before the download starts, as Download answers only those it finds there
  // and later calls join it.
  state->pending[url].push_back(std::move(onLoaded));
  Download(url).Forget();
}

void Apply(Picture& image, const std::string& key) {
  if (!IsRemote(key)) {
    // Forgetting the wish makes a download still under way for this image leave it alone.
    state->wanted.erase(&image);
    return;
  }
  if (const std::optional<Sprite> loaded = TryGetLoaded(key)) {
    state->wanted.erase(&image);
    image.SetSprite(*loaded);
    return;
  }
  // Set before Load, which may answer at once after a recent failure; the callback must find the
  // entry to clear it.
  state->wanted[&image] = key;
  // The raw pointer serves only as the map's key; the image is touched through the handle, as it
  // may be gone when the answer comes.
  Load(key, [handle = Handle<Picture>(&image), raw = &image, key](const Sprite& picture) {
    const auto entry = state->wanted.find(raw);
    // If the image asked for A and then B, the answer for A finds B here and does nothing.
    if (entry == state->wanted.end() || entry->second != key) return;
    state->wanted.erase(entry);
    if (picture && handle) handle->SetSprite(picture);
  });
}

void Show(Picture& image, const Sprite& local, const std::string& key) {
  // Comes second, so that a loaded picture replaces the local one, which otherwise stays during
  // the download and after a failure.
  image.SetSprite(local);
  Apply(image, key);
}

std::string DownloadUrl(std::string_view url) {
  const std::size_t slash = url.rfind('/');
  // The search starts at the last slash, so only options on the final part are cut: /a/abc=s96-c
  // keeps /a/abc. Without an equals sign the whole address is kept.
  const std::size_t options = url.find('=', slash == std::string_view::npos ? 0 : slash);
  return fmt::format("{}=s{}-c", url.substr(0, options), PictureSize);
}

std::optional<PixelSize> PictureSizeOf(std::string_view bytes) {
  if (bytes.size() >= 24 && bytes.starts_with("\x89PNG\r\n\x1a\n")) {
    // The width follows the 8 signature bytes and the first chunk's 4 of length and 4 of type, so
    // it starts at 16.
    return PixelSize(BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4));
  }
  if (bytes.size() >= 4 && bytes.starts_with("\xFF\xD8")) return JpegSize(bytes);
  return std::nullopt;
}

namespace {

/// Downloads a picture from that address and makes it round; throws on any failure.
Task<Sprite> FetchPicture(std::string address) {
  const HttpResponse response = co_await Http::Send({.url = std::move(address), .timeoutSeconds = 10});
  if (!response.IsOk()) throw std::runtime_error(fmt::format("HTTP {} {}", response.status, response.error));
  // The size comes from the header, so that a huge picture is never decoded.
  const std::optional<PixelSize> size = PictureSizeOf(response.body);
  if (!size) throw std::invalid_argument("not a picture");
  if (size->x > MaxDownloadedSize || size->y > MaxDownloadedSize) {
    throw std::invalid_argument(fmt::format("{}x{} is too large for an avatar", size->x, size->y));
  }
  std::optional<Image> image = Image::Decode(response.body);
  if (!image) throw std::invalid_argument("the picture cannot be read");
  co_return RoundSprite(*image);
}

}  // namespace

Task<Sprite> FetchFromGoogle(std::string url) { return FetchPicture(DownloadUrl(url)); }

// Asks the backend's host for the same path under /photos, with the size option still at its end.
Task<Sprite> FetchFromBackend(std::string url) {
  const std::optional<Url> address = Url::Parse(DownloadUrl(url));
  if (!address) throw std::invalid_argument("not an address");
  return FetchPicture(fmt::format("https://{}/photos{}", Pelm::Core::ApiHost::CurrentHost(), address->path));
}

// Cuts the centred square, so 120 by 100 loses 10 columns on each side, then draws a ring along
// the edge and clears what lies outside the circle.
Image RoundPixels(const Image& source) {
  const int size = std::min(source.Size().x, source.Size().y);
  const int left = (source.Size().x - size) / 2;
  const int top = (source.Size().y - size) / 2;
  const float r = static_cast<float>(size) / 2;
  const float ring = std::max(static_cast<float>(size) * RingWidth, 1.f);
  Image round({size, size});
  const auto blend = [](std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(static_cast<float>(from) + static_cast<float>(to - from) * t);
  };
  for (int i = 0; i < size; ++i) {
    for (int j = 0; j < size; ++j) {
      const Pixel& s = source.At(left + j, top + i);
      // The half pixel measures from the pixel's centre rather than its corner.
      const float d = std::hypot(static_cast<float>(j) + 0.5f - r, static_cast<float>(i) + 0.5f - r);
      // Goes from 0 to 1 across one pixel at the ring's inner edge, which smooths the step from
      // picture to ring.
      const float t = std::clamp(d - (r - ring) + 0.5f, 0.f, 1.f);
      // Fades the outer edge likewise: with r = 50, a distance of 49.5 gives 1, 50 gives 0.5 and
      // 50.5 gives 0.
      const float k = std::clamp(r - d + 0.5f, 0.f, 1.f);
      Pixel& out = round.At(j, i);
      out = {blend(s.r, RingColor.r, t), blend(s.g, RingColor.g, t), blend(s.b, RingColor.b, t),
             blend(s.a, RingColor.a, t)};
      out.a = static_cast<std::uint8_t>(static_cast<float>(out.a) * k);
    }
  }
  return round;
}

Sprite RoundSprite(const Image& source) { return Sprite::FromImage(RoundPixels(source)); }

void SetFetch(FetchFunction fetch) { state->fetch = std::move(fetch); }

void Reset() { *state = State{}; }

}  // namespace Brackenhold::Social::Friends::RemoteAvatars
