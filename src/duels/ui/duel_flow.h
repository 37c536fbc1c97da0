// Where the duel screens go. Every screen that wants to move on in a duel asks the flow, which decides which panel to
// show, when a round starts on the board, how a route from a link, a push or a typed code is followed, and how an
// invite or a round is shared. It keeps no duel data: matches come from the hub and the service.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "duels/core/duel_records.h"
#include "duels/links/duel_routes.h"
#include "duels/ui/duel_panel_data.h"
#include "engine/core/task.h"
#include "engine/localization/localization.h"
#include "foundation/sharing/share_request_data.h"
#include "game/records/game_mode.h"

namespace Brackenhold::Duels::Ui::DuelFlow {

inline constexpr std::string_view MenuScene = "Menu";
inline constexpr std::string_view GameScene = "Main";
inline constexpr std::string_view HomeSource = "home";
inline constexpr std::string_view WordSentTerm = "Duels/Msg/WordSent";
inline constexpr std::string_view WaitingOpponentTerm = "Duels/Msg/WaitingForOpponent";
inline constexpr std::string_view ConfirmInviteTerm = "Duels/Confirm/Invite";
inline constexpr std::string_view ConfirmInviteFromTerm = "Duels/Confirm/InviteFrom";
inline constexpr std::string_view ConfirmStartTerm = "Duels/Confirm/Start";
inline constexpr std::string_view ConfirmStartFromTerm = "Duels/Confirm/StartFrom";
inline constexpr std::string_view InviteMessageTerm = "Share/DuelInvite/Message";
inline constexpr std::string_view RoundShareTerm = "Share/DuelRound/Message";
inline constexpr std::string_view CodeLineTerm = "Share/DuelInvite/CodeLine";
inline constexpr std::string_view AddMeLineTerm = "Share/DuelRound/AddMeLine";
inline constexpr std::string_view DuelMeLineTerm = "Share/DuelRound/DuelMeLine";
inline constexpr std::string_view ShareSubjectTerm = "Share/AskFriend/Subject";

// Navigation.
void OpenLobby(std::string_view source = HomeSource);
/// Nothing in play opens these two; the lobby shows its own start and search.
void OpenStart();
void OpenSearch();
void OpenPicker(const Core::DuelMatch& match, std::function<void()> onDone, bool inLobby = false);
void ShowSummary(const Core::DuelMatch& match, const std::optional<Core::DuelRound>& round, DuelSummaryContext context,
                 std::function<void()> onNext, std::function<void()> onBack);
std::string_view SummaryPanelId(DuelSummaryContext context);
void HideSummary();
/// What the match needs next: the board, the picker, a summary, or a word to the player.
void OpenMatch(const Core::DuelMatch* match, bool pickInLobby = false);
/// For the start and the search: a fresh match's picker opens inside the lobby.
void OpenMatchmakingResult(const Core::DuelMatch* match);
/// Loads the board for a round of the match.
void PlayRound(const Core::DuelMatch& match, Core::DuelRoundMode mode);
/// Offers the head-to-head banner of a rematch, once per match and run.
bool ShowRematchRecord(const Core::DuelMatch* match);
/// The banner's show; by default the queued message popup. Tests replace it, or take it away with none.
std::function<void(const DuelMatchRecordHeadsUpData&)>& ShowRecordHeadsUp();
/// The ids of the matches whose banner was offered in this run.
const std::set<std::string>& RecordShown();

// Routes and joining.
/// Follows a pending route on the menu, without waiting.
void Follow(const DuelRoute& route);
Task<> AcceptInvite(DuelRoute route);
/// A code the player typed: in the lobby's field or the friends page's.
Task<> JoinByCode(std::string typed);
Task<> FollowJoinCode(DuelRoute route);
void JoinConfirmed(const DuelRoute& route, bool startsDuel);
/// Answers whether the route was put back to wait for a connection.
Task<bool> JoinByCode(DuelRoute route, bool startsDuel);
bool NeedsInviteConfirmation(const DuelRoute& route,
                             const std::function<std::optional<Core::DuelPlayer>(std::string_view)>& findFriend);
bool ForgetsConfirmation(bool startsDuel, bool requeued);
std::string ConfirmTermFor(const Core::DuelJoinCodePreview* preview);
std::optional<TermParameters> ConfirmParamsFor(const Core::DuelJoinCodePreview* preview);
bool RequeueIfOffline(const DuelRoute& route, const Core::DuelResult* result);
bool StillOnMenu(std::string_view activeScene, std::optional<Game::GameMode> modeBefore,
                 std::optional<Game::GameMode> modeNow);
std::optional<Game::GameMode> CurrentGameMode();
/// The invite tokens and join codes confirmed in this run.
std::set<std::string>& ConfirmedInvites();

// Sharing.
/// Shares an invite to a waiting room, making one when there is none; `onShared` runs once the player shared.
Task<> ShareInvite(std::function<void()> onShared);
Task<> ShareRound(std::string emojiRows, int myScore, int theirScore);
/// None when the entry fee refused the start, which has told the player why.
Task<std::optional<Core::DuelInviteLinkResult>> RoomLink(bool create);
Task<std::optional<Core::DuelMatch>> WaitingRoom(bool fresh);
Task<std::optional<std::string>> OwnCodeLink();
void Share(std::string_view term, SharingPlacement placement, std::vector<std::string> arguments,
           ShareCompleteCallback onShareComplete);
std::string ShareNumber(int value, bool persian);
std::string LineOf(std::string_view term, std::string_view value);
std::string CodeLine(std::string_view link);
std::string AddMeLine();

// Coins, for the word picker.
void SpendCoins(int amount, std::string_view source, std::function<void(bool)> done);
void RefundCoins(int amount, std::string_view source);

/// Before the first scene: duel toasts go to the friends' toast.
void HookToasts();
/// Before the first scene: a duel's join code typed into the friends page's code field joins here.
void HookCodeField();
/// Gives back, as the hub learns each match, what an earlier run paid for duel moves that never landed, and what this
/// run kept for a booster whose round ended without it.
void HookUnsentPayments();
/// What earlier runs paid for moves of this match that its copy shows never landed, once.
void GiveBackUnsentPayments(const Core::DuelMatch& match);

}  // namespace Brackenhold::Duels::Ui::DuelFlow
