// What duels say: the term that answers each result code, and where duel toasts go.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "duels/core/duel_records.h"

namespace Brackenhold::Duels::Core {

namespace DuelMessages {

inline constexpr std::string_view Offline = "Duels/Msg/Offline";
inline constexpr std::string_view BoosterNotSent = "Duels/Msg/BoosterNotSent";
inline constexpr std::string_view Connecting = "Duels/Home/Connecting";
inline constexpr std::string_view Unavailable = "ContentManager/CommingSoon";
inline constexpr std::string_view Failed = "Duels/Msg/Failed";
inline constexpr std::string_view NotYourTurn = "Duels/Msg/NotYourTurn";
inline constexpr std::string_view NotAWord = "Duels/Msg/NotAWord";
inline constexpr std::string_view AlreadyGuessed = "Duels/Msg/AlreadyGuessed";
inline constexpr std::string_view NotUnlocked = "Duels/Msg/NotUnlocked";
inline constexpr std::string_view MatchExists = "Duels/Msg/MatchExists";
inline constexpr std::string_view MaxActive = "Duels/Msg/MaxActive";
inline constexpr std::string_view Blocked = "Duels/Msg/Blocked";
inline constexpr std::string_view NotFriends = "Duels/Msg/NotFriends";
inline constexpr std::string_view NudgeTooSoon = "Duels/Msg/NudgeTooSoon";
inline constexpr std::string_view NudgeSent = "Duels/Msg/NudgeSent";
inline constexpr std::string_view Throttled = "Duels/Msg/Throttled";
inline constexpr std::string_view MatchEnded = "Duels/Msg/MatchEnded";
inline constexpr std::string_view IllegalSelf = "Duels/Msg/IllegalSelf";
inline constexpr std::string_view FriendRefused = "Duels/Msg/FriendRefused";
inline constexpr std::string_view NothingToReveal = "Duels/Msg/NothingToReveal";
inline constexpr std::string_view NotFound = "Duels/Msg/NotFound";
inline constexpr std::string_view Deleted = "Duels/Msg/Deleted";
inline constexpr std::string_view Resigned = "Duels/Msg/GaveUp";
inline constexpr std::string_view Reported = "Duels/Msg/Reported";
inline constexpr std::string_view WrongLanguage = "Duels/Msg/WrongLanguage";
inline constexpr std::string_view MatchFull = "Duels/Msg/MatchFull";
inline constexpr std::string_view InviteExpired = "Duels/Msg/InviteExpired";
inline constexpr std::string_view HintLimit = "Duels/Msg/HintLimit";
inline constexpr std::string_view CodeNotFound = "Duels/Msg/CodeNotFound";
inline constexpr std::string_view CodeExpired = "Duels/Msg/CodeExpired";
inline constexpr std::string_view FriendCannotPlay = "Duels/Msg/FriendCannotPlay";
inline constexpr std::string_view FeeOwed = "Duels/Msg/FeeOwed";
inline constexpr std::string_view RematchGone = "Duels/Msg/RematchGone";
inline constexpr std::string_view WordsChanged = "Duels/Msg/WordsChanged";
inline constexpr std::string_view SomethingWentWrong = "Msg/SomeThingWentWrong";
inline constexpr std::string_view ComingSoon = "ContentManager/CommingSoon";
inline constexpr std::string_view NudgeIn = "Duels/Msg/NudgeIn";
inline constexpr std::string_view OnlyPersianLetters = "Duels/Msg/OnlyPersianLetters";
inline constexpr std::string_view OnlyEnglishLetters = "Duels/Msg/OnlyEnglishLetters";

/// Nothing for the codes that need no word to the player.
std::optional<std::string_view> For(DuelCode code);
std::optional<std::string_view> ForInvite(DuelCode code);
std::optional<std::string_view> ForJoinCode(DuelCode code);
std::string_view WrongLetter(std::string_view language);

}  // namespace DuelMessages

/// Where duel toasts go: the log until the duel screens install the toast popup.
namespace DuelToast {

using Parameters = std::map<std::string, std::string>;

void SetSink(std::function<void(std::string_view term)> sink);
void SetParamsSink(std::function<void(std::string_view term, const Parameters& parameters)> sink);
void Show(std::string_view term);
void Show(std::string_view term, const Parameters& parameters);
/// Where a toast about one duel goes, which may leave as soon as the player opens that duel; until one is set, such a
/// toast goes where every other does.
void SetAboutSink(std::function<void(std::string_view term, const std::string& matchId)> sink);
void ShowAbout(std::string_view term, const std::string& matchId);

}  // namespace DuelToast

}  // namespace Brackenhold::Duels::Core
