// Nudges: a push that asks a friend to come and play. The server lets a pair nudge again after a cooldown, says
// whether the friend is playing, and throttles a player who nudges too often; the service keeps what it answered.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "backend/socialization/logic/friends_protocol.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/localization/localized_label.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/group.h"
#include "foundation/analytics/analytics_provider.h"
#include "foundation/analytics/custom_fields.h"
#include "social/friends/friends_state.h"

namespace Brackenhold::Social::Friends {

using Pelm::Socialization::Logic::NudgeResult;

class INudgeApi {
 public:
  virtual ~INudgeApi() = default;
  virtual bool Ready() const = 0;
  virtual Task<NudgeResult> Nudge(std::string publicId) = 0;
};

class PelmNudgeApi final : public INudgeApi {
 public:
  bool Ready() const override;
  Task<NudgeResult> Nudge(std::string publicId) override;
};

struct NudgeOutcome {
  std::optional<FriendStatus> Status;
  bool Succeeded = false;
  std::optional<std::string> MessageTerm;

  bool operator==(const NudgeOutcome&) const = default;
};

enum class NudgeButtonState { Hidden = 0, Ready = 1, Cooldown = 2, Busy = 3 };

namespace FriendNudgeService {

inline constexpr std::string_view SentTerm = "Friends/Msg/NudgeSent";
inline constexpr std::string_view PlayingTerm = "Friends/Msg/NudgePlaying";
inline constexpr std::string_view SourceList = "list";
inline constexpr std::string_view SourceProfile = "profile";
inline constexpr double DefaultThrottleSeconds = 60;
inline constexpr double MaxThrottleSeconds = 3600;

// What tests replace.
std::shared_ptr<INudgeApi>& Api();
std::function<DateTime()>& UtcNow();
/// Real seconds, running on in a pause.
std::function<double()>& Clock();
std::function<bool()>& RemoteEnabled();
std::function<bool()>& PushAvailable();
std::function<Task<bool>()>& RefreshFriends();
std::function<void(const CustomFields&, const EventSteps&)>& TrackEvent();

/// Friends are there, the remote switch allows nudges and pushes can be had.
bool Enabled();
NudgeButtonState StateOf(const std::string& uuid);
/// When the pair may be nudged again: the later of the server's time and the last answer's.
std::optional<DateTime> NextAt(const std::string& uuid);
bool IsPlaying(const std::string& uuid);
/// Never fails; every outcome but the empty one and "not friends" has a term.
Task<NudgeOutcome> Nudge(std::string uuid, std::string source);
/// The first friend with that uuid.
std::optional<FriendEntry> FriendOf(const std::string& uuid);
Event<>& Changed();
void ResetForTests();

}  // namespace FriendNudgeService

/// The nudge button of a friend's row and of a public profile: hidden, ready, dimmed with when it can nudge again,
/// or busy.
class FriendNudgeButton final : public Component {
 public:
  static constexpr std::string_view LabelTerm = "Friends/Button/Nudge";
  static constexpr std::string_view TomorrowTerm = "Friends/Nudge/Tomorrow";
  static constexpr std::string_view PlayingTerm = "Friends/Nudge/Playing";
  static constexpr float DimmedAlpha = 0.45f;

  struct Wiring {
    Button& button;
    Group& visual;
    LocalizedLabel* caption = nullptr;
    Node* icon = nullptr;
    /// The caption stands in the icon's place during a cooldown.
    bool captionInside = false;
    std::string source = std::string(FriendNudgeService::SourceList);
  };

  /// Shows a term; the friends' toast by default.
  static std::function<void(const std::string&)>& ShowToast();

  explicit FriendNudgeButton(const Wiring& wiring) : _wiring(wiring) {}

  void Bind(std::string uuid);
  NudgeButtonState State() const { return _state; }
  void Refresh();
  void OnClick();

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  Task<> Send();
  void ShowCaption(std::string_view term, std::optional<std::string> text = std::nullopt);

  Wiring _wiring;
  std::string _uuid;
  NudgeButtonState _state = NudgeButtonState::Hidden;
};

}  // namespace Brackenhold::Social::Friends
