// The one row of every board list: rank, name, avatar, score and prize, the own row highlighted and the top three
// shining. A touch opens the player's public profile, or the change-name panel on the own row. The rank-up animation
// lifts the row's visible content out of the list and moves it; spawning, despawning and deactivating always end that.
#pragma once

#include <optional>
#include <string>

#include "cloud_save/public_profile/public_profile_model.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/shape.h"
#include "foundation/feedback/haptic_events.h"
#include "foundation/feedback/sound_events.h"
#include "social/friends/profile_model.h"
#include "social/leaderboards/boards/leaderboard_model.h"
#include "social/leaderboards/widgets/leaderboard_rank.h"
#include "social/leaderboards/widgets/leaderboard_score.h"
#include "ui/framework/pool_manager.h"

namespace Brackenhold::inline Engine {
class LocalizedLabel;
}

namespace Brackenhold::Social::Leaderboards {

/// The spawn data of a row.
struct LeaderboardElementData {
  LeaderboardProfileModel player;
  bool isPlayer = false;
  LeaderboardType Type = LeaderboardType::Weekly;
};

/// The prize that a rank of the weekly board wins: a picture of the shop's list and the amount.
class LeaderboardPrize final : public Component {
 public:
  struct Wiring {
    Picture& prizeIcon;
    /// Holds the "value" parameter.
    LocalizedLabel& localizationParamsManager;
  };

  explicit LeaderboardPrize(const Wiring& wiring) : _wiring(wiring) {}

  void SetPrizeIcon(int prize, int rank);

 private:
  Wiring _wiring;
};

class LeaderboardElement final : public Component, public Ui::IPoolable {
 public:
  struct Wiring {
    LeaderboardScore& score;
    Label& nameBlock;
    Picture& avatar;
    LeaderboardRank& rank;
    Shape& background;
    Friends::PlayerProfileVariable* profileVariable = nullptr;
    /// The background of the own row and of the others.
    Color playerSprite;
    Color otherSprite;
    /// On the background of ranks 1 to 3; none leaves them plain.
    std::optional<Material> topPlayerMaterial;
    float shaderRandomTiming = 0.75f;
    float shaderDelay = 3;
    LeaderboardPrize* prize = nullptr;
    Button& profileButton;
    /// What the rank animation moves.
    Node& visualRoot;
    GameEventAudioClipFloatFloat* onClickSoundPlayed = nullptr;
    SoundClip clickSound;
    HapticPreset hapticPreset = HapticPreset::LightImpact;
    GameEventHapticPresetType* onHapticPresetPlayed = nullptr;
  };

  static constexpr std::string_view RandomTimingProperty = "_RandomTiming";
  static constexpr std::string_view DelayProperty = "_Delay";

  explicit LeaderboardElement(Wiring wiring) : _wiring(std::move(wiring)) {}

  void OnSpawn(const Ui::PanelData& data) override;
  void OnDespawn() override;

  void SetPlayerName(const std::string& name);
  void SetDisplayedRank(int rank);
  int DisplayedRank() const { return _displayedRank; }
  void OnPlayerProfileChanged(const Friends::ProfileModel& profile);
  void OpenPublicProfile();
  void OnProfileResolved(const std::string& playerId,
                         const std::optional<CloudSave::PublicProfile::PublicProfileModel>& profile);
  void ClearCachedProfile();
  Color GetColor(bool isPlayer) const { return isPlayer ? _wiring.playerSprite : _wiring.otherSprite; }

  /// Null without data.
  const std::string* PlayerId() const { return _data ? &_data->player.playerId : nullptr; }
  int CurrentRank() const { return _data ? _data->player.rank : 0; }
  bool IsPlayer() const { return _data && _data->isPlayer; }
  const LeaderboardElementData* Data() const { return _data ? &*_data : nullptr; }
  Node& RowRectTransform() { return GetNode(); }
  Node& RankAnimationVisualRoot() const { return _wiring.visualRoot; }
  bool HasBackgroundMaterial() const { return _wiring.background.GetMaterial() != nullptr; }

  // The rank animation's hold on the row. Offsets are in the space of the list's container.

  void PrepareVisualAtRank(int displayedRank, Vec2 visualOffset);
  Tween AnimateRankSwap(Vec2 visualOffset, float duration, Ease ease);
  void BeginRankAnimationVisualOverlay(Node& overlay);
  void BringRankAnimationVisualToFront();
  void SetDisplayedRankDuringAnimation(int displayedRank);
  void StopAndResetRankAnimation();
  bool IsLifted() const { return _overlay != nullptr; }

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  void ApplyTopPlayerMaterial();
  /// The world point where the visible content stands at its layout place moved by `offset`.
  Vec2 WorldPositionAtOffset(Vec2 offset) const;
  void RestoreRankAnimationVisualOverlay();
  void StopMove();

  Wiring _wiring;
  std::optional<LeaderboardElementData> _data;
  int _displayedRank = 0;
  std::optional<CloudSave::PublicProfile::PublicProfileModel> _cachedProfile;
  bool _profileKnownMissing = false;
  Vec2 _defaultPosition;

  Tween _rankAnimationTween;
  Node* _overlay = nullptr;
  struct Placement {
    int siblingIndex = 0;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta, scale;
  };
  Placement _rankAnimationOriginal;
  bool _broughtToFront = false;
};

/// The row templates of the lists, each with a pool of its own.
extern const Ui::PoolTemplate kLeaderboardRow;
extern const Ui::PoolTemplate kLeaderboardRowWithPrize;
extern const Ui::PoolTemplate kLeaderboardPlayerRow;

/// Back to its pool, when the scene still has one: a row of a scene that is going goes with it.
void DespawnLeaderboardRow(Node& row);

/// The height of one row.
inline constexpr float kLeaderboardRowHeight = 150;

}  // namespace Brackenhold::Social::Leaderboards
