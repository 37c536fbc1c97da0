// What the duels report: each call becomes a design event under "Duel", or a progression event for rounds, with the
// callers' values mapped onto small fixed vocabularies; a few milestones are kept in the store so that each match and
// round is reported once.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "duels/core/duel_records.h"
#include "foundation/analytics/analytics_provider.h"
#include "foundation/analytics/constants.h"
#include "foundation/analytics/custom_fields.h"

namespace Brackenhold::Duels::Core::DuelAnalytics {

inline constexpr std::string_view SinceKey = "Duels.Analytics.Since";
inline constexpr std::string_view EndedKey = "Duels.Analytics.Ended";
inline constexpr std::string_view RoundsKey = "Duels.Analytics.Rounds";
inline constexpr std::string_view StartedKey = "Duels.Analytics.Started";
inline constexpr std::string_view PlayedKey = "Duels.Analytics.Played";
inline constexpr std::string_view UnlockedKey = "Duels.Analytics.Unlocked";
inline constexpr std::size_t MaxRemembered = 100;

/// The values each field may take; a caller's value outside its set is sent as the set's first-named default.
inline constexpr std::array<std::string_view, 5> HomeStates = {"ready", "connecting", "offline", "unavailable", "off"};
inline constexpr std::array<std::string_view, 6> LobbySources = {"home", "push",  "foreground",
                                                                 "link", "round", "other"};
inline constexpr std::array<std::string_view, 6> StartModes = {"random", "friend", "room", "code", "invite", "join"};
inline constexpr std::array<std::string_view, 9> StartOutcomes = {"new",     "joined",  "exists", "maxActive", "full",
                                                                  "expired", "offline", "hearts", "refused"};
/// The outcomes of a start that made or joined a match.
inline constexpr std::array<std::string_view, 2> StartedOutcomes = {"new", "joined"};
inline constexpr std::array<std::string_view, 4> EndNames = {"win", "lose", "draw", "noResult"};
inline constexpr std::array PlayedMilestones = {1, 3, 10, 25, 50, 100};
inline constexpr std::array<std::string_view, 4> PushKinds = {"turn", "nudge", "invite", "other"};

/// The providers; the defaults send to the analytics services.
std::function<void(const CustomFields&, const EventSteps&)>& TrackEvent();
std::function<void(BrackenholdProgressionStatus, const std::string&, const std::string&, int)>& TrackProgression();
/// When it answers true, events go to the log and the counters stand still.
std::function<bool()>& Muted();
std::function<DateTime()>& UtcNow();

void Unlocked(int level);
void NoteUnlocked(bool unlocked);
void HomeTapped(std::string_view state);
void LobbyOpened(std::string_view source);
void StartBlockedByHearts(std::string_view mode);
void StartAnswered(std::string_view mode, const DuelMatchResult* result);
void SearchCancelled(double seconds, bool seatOpen);
void WordPicked(const DuelMatch* match, int round, DuelTier tier, int paid);
void OffersRefreshed(const DuelMatch* match, int paid);
void RoundStarted(const DuelMatch* match, int round);
void RoundEnded(const DuelMatch* match, int round, bool solved, int score);
/// For every match the hub stores: an ended one is reported once.
void NoteMatch(const DuelMatch& match);
void Shared(std::string_view what, bool shared);
void Nudged(const DuelMatch* match, DuelCode code);
void ReplaySkipped(const DuelMatch* match, int rowsLeft, int rows);
void Deleted(const DuelMatch* match);
void PushOpened(std::string_view kindName);

}  // namespace Brackenhold::Duels::Core::DuelAnalytics
