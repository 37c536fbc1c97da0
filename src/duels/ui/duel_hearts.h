// The heart entry fee of a new duel, as this device sees it. The backend decides the fee and reports its state with
// each match; this side lets one start run at a time, asks for a heart before the service is called, takes the hearts
// only once a match exists, remembers which matches were paid here, taken for free or refunded, gives a refund back
// once, and tells the service that a fee was paid or settled.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "duels/core/duel_service.h"

namespace Brackenhold::Duels::Ui::DuelHearts {

/// The hearts asked of the check before a start.
inline constexpr int Price = 1;
inline constexpr std::string_view SourceRandom = "duel_random";
inline constexpr std::string_view SourceFriend = "duel_friend";
inline constexpr std::string_view SourceRoom = "duel_room";
inline constexpr std::string_view SourceCode = "duel_code";
inline constexpr std::string_view SourceLink = "duel_link";
inline constexpr std::string_view RoomRefundedTerm = "Duels/Toast/RoomRefunded";
inline constexpr std::string_view HeartBackTerm = "Duels/Toast/HeartBack";
/// Matches whose fee was debited here.
inline constexpr std::string_view PaidKey = "Duels.PaidFees";
/// Matches whose fee was taken here with nothing removed, as during unlimited hearts.
inline constexpr std::string_view FreeKey = "Duels.FreeFees";
/// Matches refunded here; an id is written before the hearts come back, so a refund is given once.
inline constexpr std::string_view RefundedKey = "Duels.RefundedFees";
inline constexpr std::size_t Remembered = 200;
inline constexpr double ConfirmEverySeconds = 30.0;
inline constexpr double StartTimeoutSeconds = 30.0;

/// When set, the answer of every heart check, and spends and refunds raise nothing.
std::optional<bool>& CanStartOverride();
/// Called before every spend and refund with its source.
std::function<void(std::string_view source)>& Spent();
std::function<void(std::string_view source)>& Refunded();
/// The engine's real time by default.
std::function<double()>& Clock();

/// The gate before a call that may create a duel. True opens the start window, which `EndStart` closes.
bool TryBeginStart(std::string_view source);
bool Starting();
void EndStart();
/// After the service answered a create, join or rematch: analytics, and the fee of a created match.
void SpendIfCreated(const Core::DuelMatchResult& result, std::string_view source);
/// Refunds first; answers how many refunds were given.
int Settle(const std::vector<Core::DuelMatch>& matches);
/// Answers whether hearts came back.
bool Settle(const Core::DuelMatch* match);
bool CanStart(int amount, bool quiet);
/// Some match has a heart fee due that was not paid here.
bool OwesFee(const std::vector<Core::DuelMatch>& matches);
std::string ModeOf(std::string_view source);
std::string SourceOf(const Core::DuelMatch* match);
void Spend(std::string_view source, int amount, const std::function<void(bool debited)>& debited);
bool Refund(std::string_view source, int amount, const Core::DuelMatch& match);
void ConfirmPaid(Core::IDuelService* service, const std::string& id, bool force);
void ConfirmSettled(Core::IDuelService* service, const std::string& id, bool force);
bool Due(const std::string& id, bool force);

bool PaidHere(const std::string& id);
bool Has(std::string_view key, const std::string& id);
std::vector<std::string> List(std::string_view key);
void Remember(std::string_view key, const std::string& id);
void Forget(const std::string& id);
/// The paid or free mark of `from` also marks `to`.
void Take(const std::string& from, const std::string& to);

/// After the first scene: every change of the hub settles every cached match.
void Hook();
void OnHubChanged();

}  // namespace Brackenhold::Duels::Ui::DuelHearts
