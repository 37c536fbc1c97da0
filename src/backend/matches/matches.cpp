/*
 * Gives the game one shared entry to the matches client: it builds the client on first use, runs
 * match operations on it through Call, and keeps the polling loops, invite links and push settings
 * around it. All of this hangs on one State, whose session number tells a running loop whether it
 * still belongs to the present state. Boot subscribes to pushes and user changes once per state. A
 * match push goes to the client, and a changed user stops the loops and makes the client forget.
 * Start puts a poller or refresher in its list, and Drive ticks it until it stops and then takes
 * it out. Whether pushes are wanted is also kept in Prefs, so that choice outlives a reset or a
 * restart.
 */
#include "backend/matches/matches.h"

#include <algorithm>

#include "backend/core/pelm_services.h"
#include "backend/core/user/user_api_handler.h"
#include "backend/matches/engine_matches_transport.h"
#include "backend/push/logic/push_protocol.h"
#include "backend/push/push.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/net/http.h"
#include "engine/storage/prefs.h"
#include "foundation/build_data/build_data.h"
#include "foundation/logging/my_debug.h"
#include "platform/device.h"

namespace Brackenhold::Pelm::Matches::Matches {
namespace {

// Both the tick of Drive and the step of WaitOrOnline. It caps a poller or refresher at about four
// updates a second, whatever schedule it keeps itself.
constexpr double kWatchSeconds = 0.25;

// What the functions here share. ResetState replaces it whole, so a field added here is cleared
// with the rest unless ResetState carries it over, as it does for the session.
struct State {
  std::shared_ptr<MatchesClient> client;
  // Grows by one with each ResetState. Drive and Unlist compare it with the number they started
  // under.
  int session = 0;
  bool booted = false;
  // Follows PushesStoppedKey only once NewClient has read the key or StopPushes has set both.
  // Before that it can be false while the key is set.
  bool pushesStopped = false;
  std::optional<std::string> inviteLinkBase;
  // May hold a stopped poller for up to one tick, since the poller's own Drive loop does the
  // removing.
  std::vector<std::shared_ptr<MatchPoller>> pollers;
  std::vector<std::shared_ptr<LobbyRefresher>> refreshers;
};

PerRun<State> state;

// The pointer must not be null, because std::rethrow_exception requires a real exception.
// Rethrowing is the way to reach the message of an exception held by pointer.
std::string MessageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return "unknown error";
  }
}

void LogError(const std::exception_ptr& error) { Detail::LogWarning(MessageOf(error)); }

// A key that was never written reads as 0 and so counts as not set.
bool KeyIsSet(std::string_view key) { return Prefs::GetInt(key, 0) == 1; }

// Undoes StopPushes at the first successful call of the client: playing matches again brings the
// pushes back. While pushes are not stopped it returns at once, so the usual call costs no Prefs
// access.
void OnCallSucceeded() {
  if (!state->pushesStopped) return;
  state->pushesStopped = false;
  Prefs::DeleteKey(PushesStoppedKey);
  UsePushes();
}

std::shared_ptr<MatchesClient> NewClient() {
  // A stop from an earlier launch lives only in Prefs, so it is read before the choice on the next
  // line. Without it, merely creating a client would join the push group again against the
  // player's stop.
  state->pushesStopped = state->pushesStopped || KeyIsSet(PushesStoppedKey);
  if (!state->pushesStopped) UsePushes();
  auto client = std::make_shared<MatchesClient>(std::make_shared<EngineMatchesTransport>(), &Delay, GameBuild());
  client->HandlerError = &LogError;
  client->Warning = [](const std::string& text) { Detail::LogWarning(text); };
  client->SetFeeStore(std::make_shared<PrefsFeeStore>());
  return client;
}

// Takes null as well, so SetClient can clear the client; the next Client() then builds a new one.
std::shared_ptr<MatchesClient> Attach(std::shared_ptr<MatchesClient> client) {
  if (client) client->CallSucceeded.Add(&OnCallSucceeded);
  return client;
}

void OnPushReceived(const Push::Logic::PushMessage& message) { HandlePush(&message); }

// Awaits the handling only to log its failure, since HandlePush drops the task and nobody else
// would see the error.
Task<> ForgetPushFailure(Task<bool> handling) {
  try {
    co_await handling;
  } catch (const std::exception& failure) {
    Detail::LogWarning(failure.what());
  }
}

/// Ticks one poller or refresher until it stops, its owner goes, or the facade resets.
Task<> Drive(std::function<bool()> update, std::function<bool()> stopped, std::shared_ptr<const Life> owner,
             std::function<void()> stop, std::function<void()> done) {
  // Remembered before the first wait, so a reset during that wait is noticed too.
  const int session = state->session;
  try {
    // The first update comes a frame later, which lets the caller of Start add handlers to the
    // returned object before anything is polled.
    co_await NextFrame();
    while (!stopped()) {
      // A null owner means no owner: the loop then ends only by a stop or a reset. After a reset,
      // a loop of session 3 finds 4 here and stops its poller, which the new state no longer
      // lists.
      if (state->session != session || (owner && !owner->alive)) {
        stop();
        break;
      }
      // A throwing update is logged and the loop goes on, so one bad tick does not end the
      // watching. The wait stands after the handler because co_await is not allowed inside a catch
      // block.
      try {
        update();
      } catch (...) {
        LogError(std::current_exception());
      }
      co_await DelayRealtime(kWatchSeconds);
    }
  } catch (...) {
    // A wait that throws must also take the item off its list, or it would stay there with no loop
    // to drive it.
    done();
    throw;
  }
  done();
}

std::shared_ptr<const Life> LifeOf(const Object* owner) { return owner ? owner->GetLife() : nullptr; }

// Compares addresses only and never reads through the item.
template <class T>
void Unlist(std::vector<std::shared_ptr<T>>& list, const T* item, int session) {
  if (state->session != session) return;  // The reset emptied the list already.
  std::erase_if(list, [item](const std::shared_ptr<T>& listed) { return listed.get() == item; });
}

}  // namespace

// State.

bool Ready() { return Core::PelmServices::Ready(); }
const std::optional<std::string>& InviteLinkBase() { return state->inviteLinkBase; }
void SetInviteLinkBase(std::optional<std::string> base) { state->inviteLinkBase = std::move(base); }

// Creating the client has side effects: NewClient may join the push group and write Prefs. Code
// that must not cause this looks at state->client directly, as OnUserFilled does.
const std::shared_ptr<MatchesClient>& Client() {
  if (!state->client) state->client = Attach(NewClient());
  return state->client;
}

// The given client gets only the CallSucceeded handler. The error and warning handlers and the fee
// store of NewClient are not added, and pollers already running are not moved to it.
void SetClient(std::shared_ptr<MatchesClient> client) { state->client = Attach(std::move(client)); }

// The event belongs to the client of this moment. Handlers added here stay with that client, so
// they have to be added again after SetClient or ResetState.
Event<std::shared_ptr<Match>>& OnMatchChanged() { return Client()->MatchChanged; }
Event<MatchPushHint>& OnMatchPush() { return Client()->PushReceived; }

std::shared_ptr<Match> Latest(std::string_view matchId) { return Client()->Latest(matchId); }
void FeePaid(std::string_view matchId) { Client()->FeePaid(matchId); }
void FeeSettled(std::string_view matchId) { Client()->FeeSettled(matchId); }

// Operations.

Task<MatchListResult> ListAsync(std::string ruleset, std::string etag, std::string pool,
                                CancellationToken cancellation) {
  // The operations share this shape: a closure that Call runs with the client, under the
  // operation's name. It captures by copy, so it stays valid even if it runs after this function
  // has returned and its parameters are gone.
  return Call<MatchListResult>(MatchesOperation::List, [=](MatchesClient& client) {
    return client.ListAsync(ruleset, etag, pool, cancellation);
  });
}

Task<MatchSummaryResult> SummaryAsync(std::string ruleset, std::string language, std::string pool,
                                      CancellationToken cancellation) {
  return Call<MatchSummaryResult>(MatchesOperation::Summary, [=](MatchesClient& client) {
    return client.SummaryAsync(ruleset, language, pool, cancellation);
  });
}

Task<MatchResult> CreateWithFriendAsync(std::string friendId, std::string ruleset, std::optional<std::string> language,
                                        std::optional<int> seats, std::string pool, std::string rulesVersion,
                                        CancellationToken cancellation) {
  return Call<MatchResult>(MatchesOperation::Create, [=](MatchesClient& client) {
    return client.CreateWithFriendAsync(friendId, ruleset, language, seats, pool, rulesVersion, cancellation);
  });
}

Task<MatchResult> CreateWithFriendsAsync(std::vector<std::string> friends, std::string ruleset,
                                         std::optional<std::string> language, std::optional<int> seats,
                                         std::string pool, std::string rulesVersion, CancellationToken cancellation) {
  return Call<MatchResult>(MatchesOperation::Create, [=](MatchesClient& client) {
    return client.CreateWithFriendsAsync(friends, ruleset, language, seats, pool, rulesVersion, cancellation);
  });
}

Task<MatchResult> CreateRandomAsync(std::string ruleset, std::optional<std::string> language, std::optional<int> seats,
                                    std::string pool, bool allowBots, std::string rulesVersion,
                                    CancellationToken cancellation) {
  return Call<MatchResult>(MatchesOperation::Create, [=](MatchesClient& client) {
    return client.CreateRandomAsync(ruleset, language, seats, pool, allowBots, rulesVersion, cancellation);
  });
}

Task<MatchResult> CreateRoomAsync(std::string ruleset, int seats, std::optional<std::string> language, std::string pool,
                                  std::string rulesVersion, CancellationToken cancellation) {
  // The client takes the language before the seats, the reverse of the order in this function.
  return Call<MatchResult>(MatchesOperation::Create, [=](MatchesClient& client) {
    return client.CreateRoomAsync(ruleset, language, seats, pool, rulesVersion, cancellation);
  });
}

Task<MatchResult> AcceptInviteAsync(std::string inviterPublicId, std::string token, std::string ruleset,
                                    std::optional<std::string> language, std::optional<std::string> matchId,
                                    std::string rulesVersion, CancellationToken cancellation) {
  return Call<MatchResult>(MatchesOperation::AcceptInvite, [=](MatchesClient& client) {
    return client.AcceptInviteAsync(inviterPublicId, token, ruleset, language, matchId, rulesVersion, cancellation);
  });
}

Task<MatchResult> AcceptInviteAsync(std::optional<MatchInvite> invite, std::string ruleset,
                                    std::optional<std::string> language, std::string rulesVersion,
                                    CancellationToken cancellation) {
  // With no invite, the inviter and token go on as empty strings and the match id as nullopt;
  // nothing is thrown here, so the refusal is left to the call itself.
  const std::string inviter = invite ? invite->Inviter : std::string();
  const std::string token = invite ? invite->Token.value_or("") : std::string();
  const std::optional<std::string> matchId = invite ? invite->MatchId : std::nullopt;
  return AcceptInviteAsync(inviter, token, std::move(ruleset), std::move(language), matchId, std::move(rulesVersion),
                           cancellation);
}

Task<MatchResult> GetAsync(std::string matchId, std::optional<int> knownVersion, MatchPresence presence,
                           CancellationToken cancellation) {
  return Call<MatchResult>(MatchesOperation::Get, [=](MatchesClient& client) {
    return client.GetAsync(matchId, knownVersion, presence, cancellation);
  });
}

Task<MatchResult> CommitTurnAsync(std::string matchId, int expectedVersion, std::optional<TurnCommit> commit,
                                  CancellationToken cancellation) {
  return Call<MatchResult>(MatchesOperation::CommitTurn, [=](MatchesClient& client) {
    return client.CommitTurnAsync(matchId, expectedVersion, commit, cancellation);
  });
}

Task<MatchResult> ResignAsync(std::string matchId, CancellationToken cancellation) {
  return Call<MatchResult>(MatchesOperation::Resign,
                           [=](MatchesClient& client) { return client.ResignAsync(matchId, cancellation); });
}

Task<MatchResult> CreateRematchAsync(std::string finishedMatchId, std::string rulesVersion,
                                     CancellationToken cancellation) {
  return Call<MatchResult>(MatchesOperation::Rematch, [=](MatchesClient& client) {
    return client.CreateRematchAsync(finishedMatchId, rulesVersion, cancellation);
  });
}

Task<MatchesResult> SeenAsync(std::string matchId, int version, CancellationToken cancellation) {
  return Call<MatchesResult>(MatchesOperation::Seen,
                             [=](MatchesClient& client) { return client.SeenAsync(matchId, version, cancellation); });
}

Task<MatchNudgeResult> NudgeAsync(std::string matchId, CancellationToken cancellation) {
  return Call<MatchNudgeResult>(MatchesOperation::Nudge,
                                [=](MatchesClient& client) { return client.NudgeAsync(matchId, cancellation); });
}

Task<MatchResult> DeclineAsync(std::string matchId, CancellationToken cancellation) {
  return Call<MatchResult>(MatchesOperation::Decline,
                           [=](MatchesClient& client) { return client.DeclineAsync(matchId, cancellation); });
}

Task<MatchesResult> ReportAsync(std::string matchId, MatchReportReason reason, std::optional<std::string> note,
                                std::string player, CancellationToken cancellation) {
  return Call<MatchesResult>(MatchesOperation::Report, [=](MatchesClient& client) {
    return client.ReportAsync(matchId, reason, note, player, cancellation);
  });
}

// The text form leaves room for reasons a ruleset defines itself, such as "word" from
// WordDuelNames::ReportWord.
Task<MatchesResult> ReportAsync(std::string matchId, std::string reason, std::optional<std::string> note,
                                std::string player, CancellationToken cancellation) {
  return Call<MatchesResult>(MatchesOperation::Report, [=](MatchesClient& client) {
    return client.ReportAsync(matchId, reason, note, player, cancellation);
  });
}

Task<MatchResult> DeleteAsync(std::string matchId, CancellationToken cancellation) {
  return Call<MatchResult>(MatchesOperation::Delete,
                           [=](MatchesClient& client) { return client.DeleteAsync(matchId, cancellation); });
}

// Leaving is the same request as deleting, so it also runs under MatchesOperation::Delete.
Task<MatchResult> LeaveAsync(std::string matchId, CancellationToken cancellation) {
  return DeleteAsync(std::move(matchId), cancellation);
}

namespace {

// Checks the root and the ids before asking for an invite, so none is created for which no link
// could be built. As this is a coroutine, the exceptions surface when the task is awaited, not at
// the call. Its parameters are values because they must survive the wait.
Task<MatchInviteResult> InviteWithLink(std::shared_ptr<MatchesClient> client, std::string root,
                                       std::optional<std::string> matchId, std::string publicId,
                                       CancellationToken cancellation) {
  // The passed root wins over InviteLinkBase, and a root of only spaces counts as not passed.
  if (Text::IsBlank(root)) root = InviteLinkBase().value_or("");
  if (Text::IsBlank(root)) {
    throw MatchesRequestException("Set Matches.InviteLinkBase or pass a root", MatchesFailure::InvalidRequest);
  }
  const std::string inviter = Text::Trim(publicId);
  if (!MatchInviteLinks::IsPublicId(inviter)) {
    throw MatchesRequestException("The player has no player code yet", MatchesFailure::InvalidRequest);
  }
  const std::string match = matchId ? Text::Trim(*matchId) : std::string();
  if (matchId && !MatchInviteLinks::IsPublicId(match)) {
    throw MatchesRequestException("Not a match id", MatchesFailure::InvalidRequest);
  }
  MatchInviteResult result = co_await client->CreateInviteAsync(matchId, cancellation);
  // A failed answer, or one without a token, is returned as it came, with Link untouched.
  if (result.Succeeded() && !result.token.empty()) {
    result.Link = MatchInviteLinks::Build(root, inviter, match, result.token);
  }
  co_return result;
}

}  // namespace

// The player's own code is read now, at the call, and not when the invite is sent.
Task<MatchInviteResult> CreateInviteLinkAsync(std::string root, std::optional<std::string> matchId,
                                              CancellationToken cancellation) {
  return CreateInviteLinkAsync(std::move(root), std::move(matchId), Core::PelmServices::UserInfo().public_id,
                               cancellation);
}

Task<MatchInviteResult> CreateInviteLinkAsync(std::string root, std::optional<std::string> matchId,
                                              std::string publicId, CancellationToken cancellation) {
  return Call<MatchInviteResult>(MatchesOperation::Invite, [=](MatchesClient& client) {
    // The closure has only a reference to the client. The shared pointer keeps the client alive
    // while the coroutine waits, even if SetClient or ResetState drops it meanwhile.
    return InviteWithLink(client.shared_from_this(), root, matchId, publicId, cancellation);
  });
}

namespace {

// Adds the link once the code has arrived. WithLink returns a reference to the local result, so
// co_return copies it out before the local goes.
Task<JoinCodeResult> LinkedCode(Task<JoinCodeResult> created, std::string root) {
  JoinCodeResult result = co_await created;
  co_return WithLink(result, root);
}

}  // namespace

Task<JoinCodeResult> CreateJoinCodeAsync(std::string ruleset, std::optional<std::string> language,
                                         std::optional<int> seats, std::string pool, std::optional<int> maxJoins,
                                         std::string root, std::string rulesVersion, CancellationToken cancellation) {
  return Call<JoinCodeResult>(MatchesOperation::JoinCode, [=](MatchesClient& client) {
    return LinkedCode(client.CreateJoinCodeAsync(ruleset, language, seats, pool, maxJoins, rulesVersion, cancellation),
                      root);
  });
}

Task<JoinCodeResult> CreateRoomJoinCodeAsync(std::string matchId, std::optional<int> maxJoins, std::string root,
                                             CancellationToken cancellation) {
  return Call<JoinCodeResult>(MatchesOperation::JoinCode, [=](MatchesClient& client) {
    return LinkedCode(client.CreateRoomJoinCodeAsync(matchId, maxJoins, cancellation), root);
  });
}

Task<JoinCodePreviewResult> PreviewJoinCodeAsync(std::string code, CancellationToken cancellation) {
  return Call<JoinCodePreviewResult>(MatchesOperation::JoinCode, [=](MatchesClient& client) {
    return client.PreviewJoinCodeAsync(code, cancellation);
  });
}

Task<MatchResult> JoinByCodeAsync(std::string code, CancellationToken cancellation) {
  return Call<MatchResult>(MatchesOperation::JoinCode,
                           [=](MatchesClient& client) { return client.JoinByCodeAsync(code, cancellation); });
}

Task<MatchesResult> RevokeJoinCodeAsync(std::string code, CancellationToken cancellation) {
  return Call<MatchesResult>(MatchesOperation::JoinCode,
                             [=](MatchesClient& client) { return client.RevokeJoinCodeAsync(code, cancellation); });
}

// Resending and waiting.

std::optional<ResendAdvice> JudgeFailure(const std::exception_ptr& error) {
  // Decides whether a failed call is worth sending again. A null error skips the rethrow and goes
  // to MatchResend::Judge like any failure not settled here.
  try {
    if (error) std::rethrow_exception(error);
  } catch (const MatchesException& failure) {
    if (failure.IsResendable()) {
      return ResendAdvice::SendAgain(MatchResend::Honoured(failure.HttpStatus, failure.RetryAfterSeconds));
    }
    // Not being ready is no answer from the service, so there is no wait of its to honour and the
    // advice carries none.
    if (failure.Failure == MatchesFailure::NotReady) return ResendAdvice::SendAgain(std::nullopt);
  } catch (...) {
  }
  return MatchResend::Judge(error, true);
}

// Waits the given time, but ends early when the device was offline at the start and becomes
// reachable. A 10 second wait begun offline, with the network back after 3.1 seconds, ends at
// about 3.25. Begun online, it runs in full even if the network drops and returns. Zero or less
// returns at once.
Task<> WaitOrOnline(double seconds, CancellationToken cancellation) {
  const double deadline = Clock() + seconds;
  const bool offline = !Http::IsReachable();
  while (Clock() < deadline) {
    // The last step is cut to the time left: 0.6 seconds is waited as 0.25, 0.25 and 0.1.
    co_await DelayRealtime(std::min(kWatchSeconds, deadline - Clock()), cancellation);
    if (offline && Http::IsReachable()) co_return;
  }
}

Task<> Delay(double seconds, CancellationToken cancellation) { return DelayRealtime(seconds, cancellation); }

std::shared_ptr<ResendOptions> Detail::UntilAnsweredOptions(std::function<bool()> wanted,
                                                            std::function<void(bool)> sending) {
  auto options = std::make_shared<ResendOptions>(ResendOptions::UntilAnswered(std::move(wanted), std::move(sending)));
  // With this wait, a call being resent goes out soon after the network returns instead of sitting
  // out a long pause.
  options->Delay = &WaitOrOnline;
  return options;
}

// Links.

std::string InviteLink(std::optional<std::string> publicId, std::optional<std::string> matchId) {
  // Without a public id the link names the current player. Nothing is checked here: a missing base
  // goes to Build as an empty string, where CreateInviteLinkAsync would throw.
  return MatchInviteLinks::Build(InviteLinkBase().value_or(""),
                                 publicId.value_or(Core::PelmServices::UserInfo().public_id), matchId.value_or(""));
}

std::optional<std::string> ParseInviteLink(std::optional<std::string> link) {
  if (!link) return std::nullopt;
  return MatchInviteLinks::ParseInviter(*link, InviteLinkBase().value_or(""));
}

std::optional<MatchInvite> ParseInvite(std::optional<std::string> link) {
  if (!link) return std::nullopt;
  std::optional<MatchInvite> invite = MatchInviteLinks::ParseInvite(*link, InviteLinkBase().value_or(""));
  // An invite without a token counts as none here, so a caller who gets a value can rely on its
  // Token.
  return invite && invite->Token ? invite : std::nullopt;
}

std::optional<std::string> ParseJoinCodeLink(std::optional<std::string> link) {
  if (!link) return std::nullopt;
  return JoinCodes::ParseLink(*link, InviteLinkBase().value_or(""));
}

// Changes the result in place and returns the same object. With neither a root nor a base, the
// code comes back without a link and nothing is thrown, since a code can be used by typing it.
JoinCodeResult& WithLink(JoinCodeResult& result, std::string root) {
  if (Text::IsBlank(root)) root = InviteLinkBase().value_or("");
  if (result.Succeeded() && !result.code.empty() && !Text::IsBlank(root)) {
    result.Link = JoinCodes::Link(root, result.code);
  }
  return result;
}

// Pushes and players.

std::optional<MatchPushHint> HandlePush(const Push::Logic::PushMessage* message) {
  if (!message) return std::nullopt;
  std::optional<MatchPushHint> hint =
      MatchPushHint::FromData(message->KindName, message->Ref, &message->Data, message->Opened);
  // Pushes that are not about matches end here, before Client(), so they do not cause a client to
  // be created.
  if (!hint) return std::nullopt;
  // The handling runs on by itself; the returned hint does not mean that it has finished.
  ForgetPushFailure(Client()->HandlePushAsync(hint)).Forget();
  return hint;
}

void UsePushes() {
  Push::Push::UseGroup(Push::Logic::PushGroup::Matches);
  // Lets Boot join the group at the next launch, before any client exists. The check avoids
  // writing Prefs again at each use.
  if (!KeyIsSet(UsesMatchesKey)) Prefs::SetInt(UsesMatchesKey, 1);
}

// Holds across launches: without UsesMatchesKey, Boot does not join the group, and with
// PushesStoppedKey, NewClient does not either. It ends with the next successful call, in
// OnCallSucceeded.
void StopPushes() {
  state->pushesStopped = true;
  Prefs::DeleteKey(UsesMatchesKey);
  Prefs::SetInt(PushesStoppedKey, 1);
  Push::Push::StopGroup(Push::Logic::PushGroup::Matches);
}

// Version 1.4.0 with build number 57 gives "1.4.0+57"; if the build number cannot be read, just
// "1.4.0".
std::string GameBuild() {
  const std::string version = Platform::Device().appVersion;
  try {
    return version + "+" + BuildDataUtils::GetUserBuildNumber();
  } catch (const std::exception&) {
    return version;
  }
}

// The loops are stopped before the client forgets, as they watch matches of the user who was there
// before. The client is used only if it exists, so a change of user never creates one.
void OnUserFilled(bool changed) {
  if (!changed) return;
  StopWatching();
  if (state->client) state->client->Forget();
}

// Watching.

double Clock() { return Time::RealtimeSinceStartup(); }

void StopWatching() {
  // Loops over a copy of the list, so a handler that starts or drops a poller during Stop cannot
  // invalidate the iteration.
  for (const auto pollers = state->pollers; const std::shared_ptr<MatchPoller>& poller : pollers) poller->Stop();
  for (const auto refreshers = state->refreshers; const std::shared_ptr<LobbyRefresher>& refresher : refreshers) {
    refresher->Stop();
  }
}

const std::vector<std::shared_ptr<MatchPoller>>& Pollers() { return state->pollers; }
const std::vector<std::shared_ptr<LobbyRefresher>>& Refreshers() { return state->refreshers; }

std::shared_ptr<MatchPoller> Watch(std::string matchId, MatchPresence presence, const Object* owner) {
  return Start(std::make_shared<MatchPoller>(Client(), std::move(matchId), presence, &Clock, &Ready), owner);
}

std::shared_ptr<MatchPoller> Watch(std::string matchId, MatchPresence presence, MatchPollFunc poll, ReadyFunc ready,
                                   const Object* owner) {
  // An empty ready function falls back to the Ready of this facade.
  auto poller = std::make_shared<MatchPoller>(std::move(poll), std::move(matchId), presence, &Clock,
                                              ready ? std::move(ready) : ReadyFunc(&Ready));
  poller->HandlerError = &LogError;
  return Start(std::move(poller), owner);
}

// Keeps to one live poller per match: the newest wins and the older ones are stopped. The poller
// must not be in the list yet, as the first loop does not skip it and would stop it too.
std::shared_ptr<MatchPoller> Start(std::shared_ptr<MatchPoller> poller, const Object* owner) {
  for (const auto pollers = state->pollers; const std::shared_ptr<MatchPoller>& other : pollers) {
    if (other->MatchId() == poller->MatchId()) other->Stop();
  }
  state->pollers.push_back(poller);
  // A poller can change its match while running, so the rule is applied again. If pollers watch A
  // and B and the first moves to B, the second is stopped. Here the moved poller is listed, hence
  // the check that leaves it out.
  poller->OnMoved.Add(Delegate<MatchPoller*>::Unowned([](MatchPoller* moved) {
    for (const auto pollers = state->pollers; const std::shared_ptr<MatchPoller>& other : pollers) {
      if (other.get() != moved && other->MatchId() == moved->MatchId()) other->Stop();
    }
  }));
  // The raw pointer stays valid in the last closure because the other closures of the same Drive
  // call own the poller. They also keep it running when the caller drops the returned pointer.
  MatchPoller* raw = poller.get();
  const int session = state->session;
  Drive([poller] { return poller->Update(); }, [poller] { return poller->Stopped(); }, LifeOf(owner),
        [poller] { poller->Stop(); }, [raw, session] { Unlist(state->pollers, raw, session); })
      .Forget();
  return poller;
}

std::shared_ptr<MatchPoller> Watching(std::string_view matchId) {
  const auto found = std::ranges::find_if(state->pollers, [matchId](const std::shared_ptr<MatchPoller>& poller) {
    // Needed because a stopped poller remains listed until its loop next wakes.
    return !poller->Stopped() && poller->MatchId() == matchId;
  });
  return found == state->pollers.end() ? nullptr : *found;
}

std::shared_ptr<LobbyRefresher> WatchLobby(std::string ruleset, double intervalSeconds, std::string pool,
                                           const Object* owner) {
  return Start(
      std::make_shared<LobbyRefresher>(Client(), std::move(ruleset), &Clock, &Ready, intervalSeconds, std::move(pool)),
      owner);
}

std::shared_ptr<LobbyRefresher> WatchLobby(LobbyRefreshFunc refresh, double intervalSeconds, ReadyFunc ready,
                                           const Object* owner) {
  auto refresher = std::make_shared<LobbyRefresher>(std::move(refresh), &Clock,
                                                    ready ? std::move(ready) : ReadyFunc(&Ready), intervalSeconds);
  refresher->HandlerError = &LogError;
  return Start(std::move(refresher), owner);
}

// Unlike pollers, refreshers do not replace each other: two for the same ruleset run side by side
// until each is stopped.
std::shared_ptr<LobbyRefresher> Start(std::shared_ptr<LobbyRefresher> refresher, const Object* owner) {
  state->refreshers.push_back(refresher);
  LobbyRefresher* raw = refresher.get();
  const int session = state->session;
  Drive([refresher] { return refresher->Update(); }, [refresher] { return refresher->Stopped(); }, LifeOf(owner),
        [refresher] { refresher->Stop(); }, [raw, session] { Unlist(state->refreshers, raw, session); })
      .Forget();
  return refresher;
}

// The launch.

void ResetState() {
  // Read before the assignment below wipes the state. Pollers are not stopped here; their loops
  // see the new number at their next tick and stop them. Prefs keep their values, but the client,
  // the link base and the booted flag are gone, so Boot has to run again.
  const int session = state->session + 1;
  *state = State{.session = session};
}

void Boot() {
  // Sets the flag and tests its old value in one step, so a second call does nothing until
  // ResetState clears it.
  if (std::exchange(state->booted, true)) return;
  if (KeyIsSet(UsesMatchesKey)) Push::Logic::PushProtocol::UseGroup(Push::Logic::PushGroup::Matches);
  // Remove before Add keeps one subscription when Boot runs again after ResetState, which leaves
  // the old handlers in place. A doubled handler would process each push twice.
  Push::Push::OnMessageReceived().Remove(&OnPushReceived);
  Push::Push::OnMessageReceived().Add(&OnPushReceived);
  Core::UserApiHandler::OnUserFilled->Remove(&OnUserFilled);
  Core::UserApiHandler::OnUserFilled->Add(&OnUserFilled);
}

// Details.

MatchesException Detail::Wrap(const MatchesRequestException& failure, MatchesOperation operation) {
  return {failure.what(),
          operation,
          failure.Failure,
          failure.HttpStatus,
          failure.RetryAfterSeconds,
          std::make_exception_ptr(failure)};
}

void Detail::LogWarning(std::string_view text) { MyDebug::LogWarning("Pelm-Matches: {}", text); }

}  // namespace Brackenhold::Pelm::Matches::Matches
