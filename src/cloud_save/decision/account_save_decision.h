// What the device does when it plays under another account, or finds that another device wrote this account's save:
// let the device win when there is nothing to choose, or keep the account's snapshot pending and ask the player in
// the menu whether to restore it, keep the device's progress, or decide later.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cloud_save/snapshot/cloud_player_info.h"
#include "engine/core/per_run.h"
#include "engine/core/task.h"
#include "engine/localization/localization.h"

namespace Brackenhold::CloudSave {

enum class AccountSaveChoice { AcceptCloud, KeepLocal };
LURBIN_ENUM_NAMES(AccountSaveChoice, AcceptCloud, KeepLocal);

namespace AccountSaveDecision {

inline constexpr const char* PlayerSaveDataKey = "PlayerData";
inline constexpr const char* FoundMessageTerm = "CloudSave/AccountSaveFound";
inline constexpr const char* KeepLocalMessageTerm = "CloudSave/KeepLocalWarning";
inline constexpr const char* MenuSceneName = "Menu";

/// The account's snapshot that the player is asked about; it lives in memory only.
inline PerRun<std::optional<CloudPlayerInfo>> Pending;

/// Fetches the account's save and settles, or asks; one check at a time.
void CheckAsync();
/// True when the player must be asked.
bool Settle(const std::optional<std::string>& cloudText);
/// The account's snapshot when there is something to choose: it reads, carries something and differs.
std::optional<CloudPlayerInfo> Evaluate(const std::optional<std::string>& cloudText, const CloudPlayerInfo& local);
bool SameSave(const CloudPlayerInfo& a, const CloudPlayerInfo& b);
/// Whether the account's save was written by another device since this one last uploaded to it.
bool WrittenElsewhere(const std::optional<std::string>& cloudText, std::string_view lastConfirmed,
                      std::string_view lastAttempted);
/// Shows the prompt while a snapshot is pending and the decision still waits; the account area calls it.
void PresentIfPending();
void Choose(AccountSaveChoice choice);
/// JOURNEY, LEVEL and COINS of the offered snapshot.
TermParameters SummaryParams(const CloudPlayerInfo& cloud);
/// Another account came: its own save is fetched anew, and the old one's is never offered.
void ForgetPending();

}  // namespace AccountSaveDecision
}  // namespace Brackenhold::CloudSave
