// Google profile pictures as avatars. A key that is such a picture's address is downloaded once a run, made round with
// a ring, kept for the rest of the run and handed to every image and callback that asked for it. Screens show the
// catalogue's picture for a key first, then ask here for the remote one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/task.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/ui/picture.h"

namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::Data {
struct LinkPostResponse;
}

namespace Brackenhold::Social::Friends::RemoteAvatars {

using Link = Pelm::Core::User::ThirdPartyAuthentication::Data::LinkPostResponse;
using OnLoaded = std::function<void(const Sprite&)>;
using FetchFunction = std::function<Task<Sprite>(std::string url)>;

inline constexpr std::size_t MaxKeyLength = 255;
inline constexpr int PictureSize = 256;
inline constexpr int MaxDownloadedSize = 1024;
inline constexpr double RetryAfterFailureSeconds = 60;
inline constexpr float RingWidth = 0.04f;
inline constexpr Pixel RingColor{201, 164, 84, 255};

/// An https address on a numbered Google profile-photo host, default port, no query or fragment, under "/a/" or
/// "/a-/", at most 255 characters.
bool IsRemote(std::string_view key);

/// The first link of a Google account; null without one.
const Link* GoogleLink(const std::vector<Link>* links);
bool IsGoogleLinked(const std::vector<Link>* links);
/// The linked Google account's picture when it is remote; none otherwise.
std::optional<std::string> GooglePicture(const std::vector<Link>* links);
/// A remote key while no Google account is linked.
bool IsOrphaned(std::string_view avatarKey, const std::vector<Link>* links);
/// The remote keys offered as extra avatars: the linked picture, then the current key when it is another remote one.
std::vector<std::string> GooglePictureChoices(std::string_view currentAvatarKey, const std::vector<Link>* links);

std::optional<Sprite> TryGetLoaded(std::string_view key);
/// Calls back at once or when the download ends, with an empty sprite for a key that is not remote or failed.
void Load(const std::string& url, OnLoaded onLoaded);
/// The image shows the key's remote picture once there is one, unless it has asked for another key since.
void Apply(Picture& image, const std::string& key);
/// The image shows `local` now, and the key's remote picture once there is one: how every avatar is shown.
void Show(Picture& image, const Sprite& local, const std::string& key);

/// The address asked of the photo server: the key with a 256-pixel square's options.
std::string DownloadUrl(std::string_view url);
/// Throws on any failure.
Task<Sprite> FetchFromGoogle(std::string url);
/// The same picture from the backend's stand-in of the photo server, for a desktop that reaches no photo server.
Task<Sprite> FetchFromBackend(std::string url);
/// The width and height that a PNG's or a JPEG's header gives; none for anything else.
std::optional<PixelSize> PictureSizeOf(std::string_view bytes);
/// The square of the middle, round, with the ring at its edge.
Image RoundPixels(const Image& source);
Sprite RoundSprite(const Image& source);

/// The desktop reaches no photo server: its stand-in answers instead.
void SetFetch(FetchFunction fetch);
/// Forgets every picture and failure, and fetches from Google again.
void Reset();

}  // namespace Brackenhold::Social::Friends::RemoteAvatars
