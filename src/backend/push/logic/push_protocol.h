// The half of the push client that needs nothing of the engine: the routes' bodies and answers, received pushes,
// the groups in use with their stored texts, and every decision to register, unregister or wait.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/push/logic/push_types.h"
#include "engine/core/json_tree.h"

namespace Brackenhold::Pelm::Push::Logic::PushProtocol {

inline constexpr std::string_view DevicesPath = "push/devices/";
inline constexpr std::string_view OpenedPath = "push/opened/";
/// A confirmed registration is renewed after a week, an unconfirmed one after a day.
inline constexpr std::int64_t RefreshSeconds = 604800;
inline constexpr std::int64_t RecheckSeconds = 86400;
/// How long the backend's "no push for this game" holds.
inline constexpr std::int64_t FeatureOffSeconds = 86400;
inline constexpr int ImportanceDefault = 3;
inline constexpr int ImportanceHigh = 4;

/// Always in use.
inline constexpr PushGroup DefaultGroups[] = {PushGroup::Friends, PushGroup::Rewards, PushGroup::Competition,
                                              PushGroup::News};
/// The groups known before lists of groups were stored.
inline const std::vector<std::string>& FirstGroupNames() {
  static const std::vector<std::string> names{"friends", "rewards"};
  return names;
}
/// The order of every list of groups.
inline constexpr PushGroup AllGroups[] = {PushGroup::Friends, PushGroup::Rewards, PushGroup::Competition,
                                          PushGroup::News, PushGroup::Matches};

// The groups in use. The list is replaced whole at every change, so a reader keeps a consistent copy.
std::shared_ptr<const std::vector<PushGroup>> Groups();
bool UseGroup(PushGroup group);
bool ForgetGroup(PushGroup group);
void ResetGroups();
std::string GroupName(PushGroup group);
/// The wire names of the groups in use.
std::string KnownText();

// Muted and known texts: wire names joined by ",".
std::string MutedText(const std::optional<std::vector<PushGroup>>& muted);
std::vector<PushGroup> ParseMuted(const std::optional<std::string>& text);
std::vector<PushGroup> ParseGroups(const std::optional<std::string>& text);
bool AllMuted(const std::optional<std::string>& text);
/// The stored switches as today's muted text: a player who had muted everything has new groups muted too.
std::string StoredMuted(const std::optional<std::string>& stored, const std::optional<std::string>& known);
/// The muted and known texts for the preferences to keep.
std::pair<std::string, std::string> SwitchesToStore(const std::optional<std::string>& muted,
                                                    const std::optional<std::string>& stored,
                                                    const std::optional<std::string>& storedKnown,
                                                    std::optional<bool> unusedMuted = std::nullopt);

// Channels.
/// "fa" or "en".
std::string ChannelLanguage(const std::optional<std::string>& language);
PushChannel Channel(PushGroup group, const std::optional<std::string>& language);

// Received pushes.
PushKind ParseKind(const std::optional<std::string>& text);
std::optional<PushGroup> GroupOf(PushKind kind);
std::optional<std::string> ParseMessageId(const std::map<std::string, std::string>& data);
PushMessage FromData(const std::map<std::string, std::string>* data, std::optional<std::string> title,
                     std::optional<std::string> body, bool opened);

// Requests and answers. None of these throws on malformed JSON.
std::string RegisterJson(const std::string& token, const std::optional<std::string>& platform,
                         const std::optional<std::string>& language, const std::optional<std::string>& muted,
                         const std::optional<std::string>& groups);
std::string UnregisterJson(const std::string& token);
std::string OpenedJson(const std::string& messageId);
std::optional<Json> JsonObject(const std::optional<std::string>& contentType, const std::optional<std::string>& body);
std::optional<PushStatusDetail> ParseStatus(const std::optional<std::string>& body);
/// A registration counts by its detail's code alone, whatever the HTTP status.
std::optional<PushRegisterResult> ParseRegister(std::int64_t status, const std::optional<std::string>& body);
bool IsFeatureOff(std::int64_t status, const std::optional<std::string>& contentType,
                  const std::optional<std::string>& body);
bool IsPlayerGone(std::int64_t status, const std::optional<std::string>& contentType,
                  const std::optional<std::string>& body);
/// Whether an opened report is finished and must not be sent again.
bool OpenedSettled(std::int64_t status, const std::optional<std::string>& contentType,
                   const std::optional<std::string>& body);

// The backend's pause of push for this game.
std::string FeatureOffJson(std::int64_t now, const std::optional<std::string>& appVersion);
bool FeatureStillOff(const std::optional<std::string>& stored, std::int64_t now,
                     const std::optional<std::string>& appVersion);

// Decisions. Times are Unix seconds.
std::optional<std::string> TokenFor(const std::optional<std::string>& current,
                                    const std::optional<PushRegistrationRecord>& last,
                                    const std::optional<std::string>& user);
bool ShouldRegister(const std::optional<PushRegistrationRecord>& last, const std::optional<std::string>& token,
                    const std::optional<std::string>& language, const std::optional<std::string>& user,
                    std::int64_t now, const std::optional<std::string>& muted,
                    const std::optional<std::string>& groups);
bool WantsNoPushes(bool optedOut, bool allowedByPhone);
/// `optedOut` is what `WantsNoPushes` said.
PushAction Decide(const std::optional<PushRegistrationRecord>& last, const std::optional<std::string>& token,
                  const std::optional<std::string>& language, const std::optional<std::string>& user, std::int64_t now,
                  bool optedOut, bool featureOff, const std::optional<std::string>& muted,
                  const std::optional<std::string>& groups);
/// Names one attempt for the retry back-off: the same key is the same attempt repeated.
std::string AttemptKey(PushAction action, const std::optional<std::string>& token,
                       const std::optional<std::string>& language, const std::optional<std::string>& user,
                       const std::optional<std::string>& muted, const std::optional<std::string>& groups);
/// `pending` is the number of opened reports waiting, or none without a queue.
PushOpenedAction DecideOpened(std::optional<int> pending, bool ready, const std::optional<std::string>& user,
                              bool optedOut, bool featureOff);

}  // namespace Brackenhold::Pelm::Push::Logic::PushProtocol
