// Opens the game's features as the player climbs the Journey, remembers what has opened, and announces it.
//
// An unlock goes in two steps: the manager moves a feature whose level is reached into the list of those being
// unlocked, and the feature's element (UnlockableContent) plays the unlock the next time it is shown. For the game the
// feature is open from the first step on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/scene/component.h"
#include "engine/scene/scenes.h"
#include "game/records/content_events.h"
#include "game/records/player_level_info.h"

namespace Brackenhold::Game {

class ContentManager final : public Component {
 public:
  struct Wiring {
    /// The features whose unlock is worth a toast: each area adds its own once the feature can be played.
    std::vector<ContentName> announced;
    /// Whether duels are switched on. Without it they are not, and their element says that they are coming soon.
    std::function<bool()> duelsSwitchedOn;
  };

  explicit ContentManager(Wiring wiring) : _wiring(std::move(wiring)) {}

  /// Whether the feature is open at the player's Journey level, played unlock or not.
  static bool IsContentUnlocked(ContentName name);
  /// Duels need their switch as well as their level.
  static bool IsAvailable(ContentName name, bool duelsEnabled) { return name != ContentName::Duels || duelsEnabled; }
  /// Empty for a feature that has no toast.
  static std::string GetUnlockMessageTerm(ContentName name);

  static const UnlockedContentModel& UnlockedContent() { return unlockedContentVariable->Value(); }
  static void SetUnlockedContent(const UnlockedContentModel& model) { unlockedContentVariable->SetValue(model); }

  /// At start-up: takes the list from remote configuration and opens what the saved progress has reached; the toasts
  /// wait for the first visit of the menu.
  void Initialize();
  void HandlePlayerLevelInfoChanged(const PlayerLevelInfo& info);
  void SetRemoteConfigContent();

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  void CheckForUnlockContent(ContentName name, const Delegate<bool>& answer) const;
  static void LoadPlayerInfo();
  void ApplyDuelsStatus();
  bool DuelsSwitchedOn() const { return _wiring.duelsSwitchedOn && _wiring.duelsSwitchedOn(); }
  void Unlock(ContentName name);
  void OnSceneLoaded(const Scene& scene);
  void CheckAndOpenDailyReward() const;
  void ShowUnlockedContentNotification(ContentName name) const;

  Wiring _wiring;
  /// A feature began to unlock since the menu was last entered.
  bool _isUnlocking = false;
  bool _defersNotifications = false;
  std::vector<ContentName> _deferredNotifications;
  /// The default items that remote configuration may change but not take away, remembered at the first fill.
  std::vector<std::optional<ContentModel>> _defaults;
  /// The duels item as configured, before its switch decides its status.
  std::optional<ContentModel> _duelsConfigured;
  /// The duels item as this manager last wrote it into the list.
  std::optional<ContentModel> _duelsEntry;
};

}  // namespace Brackenhold::Game
