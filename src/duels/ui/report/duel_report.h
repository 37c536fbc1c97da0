// Reporting the opponent from a duel summary, and after a report that went through, the offer to block them too.
// At most one report is on its way in the whole game.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend/socialization/logic/friends_protocol.h"
#include "duels/core/duel_records.h"
#include "engine/core/task.h"
#include "engine/localization/localization.h"

namespace Brackenhold::Duels::Ui::DuelReport {

using Pelm::Socialization::Logic::FriendProfile;

inline constexpr std::string_view ButtonTerm = "Duels/Report/Button";
inline constexpr std::string_view ConfirmTerm = "Duels/Report/Confirm";
inline constexpr std::string_view BlockTerm = "Duels/Report/Block";
inline constexpr std::string_view ReportedTerm = "Duels/Msg/Reported";
inline constexpr std::string_view FailedTerm = "Duels/Msg/Failed";

/// The opponent as the friends area knows players; none without an opponent seat, for a bot, or for a player
/// without an account id.
std::optional<FriendProfile> FriendTargetOf(const Core::DuelMatch* match);

/// There is someone to report.
bool CanReport(const Core::DuelMatch* match);
/// Asks first; a confirmed report is sent.
void Start(const Core::DuelMatch* match);
/// {"name": the target's name}, for the two questions.
TermParameters ParamsOf(const FriendProfile& target);
Task<> Send(std::string matchId, FriendProfile target);
bool Sending();
/// Asks whether to block the target too, when it can be blocked.
void OfferBlock(const FriendProfile& target);
/// Friends, strangers and requests either way can be blocked; the player and those already blocked cannot.
bool CanBlock(const FriendProfile& target);
Task<> Block(FriendProfile target);

}  // namespace Brackenhold::Duels::Ui::DuelReport
