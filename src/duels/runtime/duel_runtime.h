// The duels' runtime: it starts itself with the app, installs the duel service in the hub and follows the signed-in
// account, refreshes the lobby every 10 s, polls watched matches, turns pushes and links into routes or polls, follows
// the remote switch, and sends moves until the server answers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/user/user_info.h"
#include "backend/matches/matches.h"
#include "backend/push/logic/push_types.h"
#include "duels/core/duel_records.h"
#include "duels/core/duel_session.h"
#include "duels/links/duel_routes.h"
#include "duels/runtime/duel_push_stop.h"
#include "engine/scene/component.h"

namespace Brackenhold::Duels::DuelRuntime {

inline constexpr double LobbySeconds = 10.0;

/// Ticks the lobby refresher when its next read is due, and pauses the polls with the app.
class Runner final : public Component {
 public:
  void OnActivated() override;
  void OnDeactivated() override;
  void Tick() override;
  void OnAppPaused(bool isPaused) override;
  /// The refresher was replaced, or its next read may have come sooner.
  void LookAgain() { SetTicking(true); }
};

bool SwitchedOn();
/// Switched on, and the hub has a service that said nothing against it.
bool Enabled();
bool BoostersEnabled();
Pelm::Matches::Logic::MatchesDelay& ResendDelay();

// The start-up entries, in this order: the earliest phase, before the first scene, after it.
void ResetStatics();
void ListenForLinks();
void Start();
bool Started();

void SetLobbyShown(bool shown);
/// None before the start or for an empty id. The poller stops with its owner.
std::shared_ptr<Pelm::Matches::Logic::MatchPoller> Watch(const std::string& matchId,
                                                         std::optional<Core::DuelPresence> presence,
                                                         const Object* owner);
void PollNow(const std::string& matchId);
const std::vector<std::shared_ptr<Pelm::Matches::Logic::MatchPoller>>& Pollers();

/// A push the player opened: true when it was a duel's.
bool OnPushOpened(const Pelm::Push::Logic::PushMessage* message);
/// The toast for a push that arrived while the game is in front, if any.
std::optional<std::string_view> ForegroundToast(const Pelm::Push::Logic::PushMessage& message,
                                                const std::string& matchOnScreen);
/// A deep link from either of the two sources; the backend's may repeat the engine's.
void OnDeepLink(const std::string& link);
bool IsEngineLinkAgain(const std::string& link, const std::string& engineLink, const std::string& launchUrl);
void OnRemoteConfigFilled();
void OnServicesReady();
/// The backend registered a new player: when it replaces the one that the duels belonged to (that player was
/// deleted), the old player's duels are dropped at once rather than when the new player's record arrives, which may
/// take minutes, so that nothing is asked or shown of them for the new player meanwhile.
void OnPlayerRegistered();
/// The signed-in account's uuid, or empty while the backend's record cannot be read: such an account is not recorded.
std::string SafeAccount();

/// One poll of a watched match, for its poller.
Task<Pelm::Matches::Logic::MatchPoll> PollOnce(Pelm::Matches::Logic::MatchPollRequest request,
                                               CancellationToken cancellation);

namespace Detail {
Pelm::Matches::Logic::ResendAdvice Resend(const Core::DuelResult& result);
std::shared_ptr<Pelm::Matches::Logic::ResendOptions> Options(std::function<bool()> wanted,
                                                             std::function<void(bool)> sending,
                                                             std::shared_ptr<Core::DuelMovePatience> patience);

/// One send, with what it taught the patience.
template <class T>
Task<T> Tried(std::function<Task<T>()> send, std::shared_ptr<Core::DuelMovePatience> patience) {
  const double started = patience ? patience->Now() : 0;
  T result = co_await send();
  if (patience) patience->Saw(&result, patience->Now() - started);
  co_return result;
}
}  // namespace Detail

/// Sends a move until the server answers it, or the caller stops wanting it, or the patience runs out; answers the
/// last result, which may still be Offline.
template <class T>
Task<T> SendUntilAnswered(std::function<Task<T>()> send, std::function<bool()> wanted = nullptr,
                          std::function<void(bool)> sending = nullptr,
                          std::shared_ptr<Core::DuelMovePatience> patience = nullptr) {
  using namespace Pelm::Matches::Logic;
  const std::pair<T, int> answer = co_await MatchResend::SendAsync<T>(
      [send, patience](CancellationToken) { return Detail::Tried<T>(send, patience); },
      [](const T& result) { return Detail::Resend(result); }, nullptr,
      Detail::Options(std::move(wanted), std::move(sending), patience), {});
  co_return answer.first;
}

}  // namespace Brackenhold::Duels::DuelRuntime

namespace Brackenhold::Duels::DuelSelf {

/// The backend's record of the signed-in player, or none while it cannot be read.
const Pelm::Core::UserInfo* UserInfo();

/// My name and avatar in a match: the backend's fresher values for my own seat, else the seat's.
std::optional<std::string> Name(const Core::DuelMatch& match);
std::optional<std::string> AvatarAsset(const Core::DuelMatch& match);

}  // namespace Brackenhold::Duels::DuelSelf
