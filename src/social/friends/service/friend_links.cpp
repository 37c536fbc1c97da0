/*
 * Turns friend codes into web links and back, and holds the newest code until someone takes it.
 * Links come in from the platform through OnLink and from the backend's handler through
 * OnPelmLink. Both end in Offer, which parses, drops repeats, stores the code in the shared
 * per-run state and raises the queued event.
 */
#include "social/friends/service/friend_links.h"

#include "backend/core/deep_link_handler.h"
#include "duels/links/duel_links.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/net/url.h"
#include "platform/deep_links.h"
#include "social/friends/player_code.h"

namespace Brackenhold::Social::Friends::FriendLinks {
namespace {

constexpr double kDuplicateSeconds = 5;

struct LinkState {
  // A newer link overwrites a code that nobody has taken yet.
  std::optional<std::string> pending;
  std::optional<std::string> last;
  double lastAt = 0;
  // The engine's last friend link and its code; other links change engineCurrent alone.
  std::optional<std::string> engineUrl;
  std::optional<std::string> engineId;
  /// The link the engine last gave, whatever it was.
  std::optional<std::string> engineCurrent;
  Event<> queued;
};

PerRun<LinkState> links;

void OnLink(const std::string& url) {
  links->engineCurrent = url;
  Offer(url, false);
}
void OnPelmLink(const std::string& url) { Offer(url, true); }

}  // namespace

std::optional<std::string> Link(std::string_view publicId) {
  if (Text::IsBlank(publicId)) return std::nullopt;
  return "https://" + Duels::DuelLinks::ShareHost() + "/" + std::string(Duels::DuelLinks::FriendPath) + "/" +
         EscapeUrlData(Text::Trim(publicId));
}

std::optional<std::string> Parse(std::string_view url) {
  if (Text::IsBlank(url)) return std::nullopt;
  const std::optional<Url> parsed = Url::Parse(Text::Trim(url));
  if (!parsed) return std::nullopt;
  const std::optional<std::string> raw = Duels::DuelLinks::CodeUnder(*parsed, Duels::DuelLinks::FriendPath);
  return raw ? PlayerCode::Normalize(*raw) : std::nullopt;
}

bool HasPending() { return links->pending.has_value(); }

std::optional<std::string> Take() { return std::exchange(links->pending, std::nullopt); }

bool Offer(std::string_view url, bool fromPelm) {
  const std::optional<std::string> code = Parse(url);
  if (!code) return false;
  LinkState& state = *links;
  if (!fromPelm) {
    state.engineUrl = std::string(url);
    // If the engine later gives a link of another kind, engineCurrent differs from engineUrl, and
    // the same code from the other side counts as new.
    state.engineId = code;
  } else if (code == state.engineId && state.engineCurrent == state.engineUrl) {
    return true;  // The same link came through the engine already.
  }
  const double now = Time::RealtimeSinceStartup();
  // Take leaves `last` in place, so a repeat 3 seconds later is not queued again even when the
  // first was taken.
  if (code == state.last && now - state.lastAt < kDuplicateSeconds) return true;
  state.last = state.pending = code;
  state.lastAt = now;
  // Raised after the code is stored, so that a listener can call Take at once.
  state.queued.Raise();
  return true;
}

Event<>& Queued() { return links->queued; }

void Listen() {
  // Removing first keeps a second Listen from subscribing twice.
  Platform::DeepLinks::Activated().Remove(&OnLink);
  Platform::DeepLinks::Activated().Add(&OnLink);
  Pelm::Core::DeepLinkHandler::OnDeepLinkActivated->Remove(&OnPelmLink);
  Pelm::Core::DeepLinkHandler::OnDeepLinkActivated->Add(&OnPelmLink);
  if (!Platform::DeepLinks::LaunchUrl().empty()) OnLink(Platform::DeepLinks::LaunchUrl());
}

void ResetStatics() {
  Platform::DeepLinks::Activated().Remove(&OnLink);
  Pelm::Core::DeepLinkHandler::OnDeepLinkActivated->Remove(&OnPelmLink);
  *links = LinkState();
}

}  // namespace Brackenhold::Social::Friends::FriendLinks
