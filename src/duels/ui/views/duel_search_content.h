// The search for a random opponent: it asks the duel service for a random duel, shows the searching ring with the
// time searched, and while the server keeps the player's seat waiting shows the estimated wait and watches the match
// until the seat is filled, moved into another duel or ended. A ready duel gets a short "match found" presentation
// and goes to the duel flow. It stands in its own panel and inside the lobby; either starts and stops it.
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "duels/core/duel_records.h"
#include "duels/ui/views/duel_lobby_hosted.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/localization/localized_label.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/group.h"
#include "engine/ui/label.h"
#include "engine/ui/mask.h"
#include "engine/ui/picture.h"
#include "foundation/feedback/haptic_events.h"
#include "foundation/feedback/sound_events.h"

namespace Brackenhold::Pelm::Matches::Logic {
class MatchPoller;
}  // namespace Brackenhold::Pelm::Matches::Logic

namespace Brackenhold::Duels::Ui {

class DuelSearchContent final : public Component, public IDuelLobbySearch {
 public:
  /// Seconds between two searching sounds.
  static constexpr double SearchSoundInterval = 2.5;
  /// Seconds between two of the avatars that the opponent's picture cycles through while searching.
  static constexpr double AvatarSeconds = 0.35;

  struct Wiring {
    /// The ring that turns while searching.
    Node& spinner;
    /// The opponent: the avatar catalogue while searching, then the one found.
    Picture& avatar;
    /// The player's own picture.
    Picture& playervatar;
    /// The estimated wait, and the time searched so far.
    Label& timer;
    Label& elapsedTimer;
    Label& opponentName;
    Node& opponentRoot;
    Picture& matchRing;
    /// The status line.
    LocalizedLabel& message;
    Group& cancelGroup;
    Button& cancelButton;
    /// Grows up from its bottom edge as the search opens; none for no opening.
    Node* revealRoot = nullptr;
    Mask* revealMask = nullptr;
    GameEventAudioClipFloatFloat* onSfxPlayed = nullptr;
    SoundClip searchingClip;
    SoundClip matchFoundClip;
    GameEventHapticPresetType* onHapticPlayed = nullptr;
    float matchFoundDuration = 0.95f;
    bool animateReveal = true;
    float revealDuration = 0.35f;
  };

  explicit DuelSearchContent(const Wiring& wiring) : _wiring(wiring) {}

  Node& ViewNode() override { return GetNode(); }
  /// The screen is done; its host closes it.
  Event<>& CloseRequested() override { return _closeRequested; }

  /// Starts a new search; a running one stops first.
  void BeginSearch() override;
  /// Stops without closing: every step of the search still on its way ends quietly.
  void StopSearch() override;
  void Cancel();
  void CancelByPlayer();
  bool IsCurrent(int search) const;

  bool Searching() const { return _searching; }
  bool HasEstimate() const { return _hasEstimate; }
  bool LockedIn() const { return _lockedIn; }
  const std::string& WaitingFor() const { return _waitingFor; }
  const Wiring& Parts() const { return _wiring; }

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void Tick() override;

  Task<> Search(int search);
  void ShowEstimate(const Core::DuelMatch& match);
  void Wait(const Core::DuelMatch& match);
  void OnWaitedMatch(const Core::DuelMatch& match);
  void OnSeatMoved(Pelm::Matches::Logic::MatchPoller* poller);
  void FollowMove(const std::string& matchId);
  Task<> ReadMoved(std::string matchId);
  void StopWaiting();
  /// Plays the presentation, then opens the match when the search is still the same.
  Task<> ShowFound(Core::DuelMatch match, int search);
  /// None when there is nothing to play, and the match opens at once.
  Tween PlayMatchMade(const Core::DuelMatch& match);
  void PlayReveal();
  void RestoreLayout();
  void PlaySearchSound();
  void PlaySound(const SoundClip& clip) const;
  void ShowOwnAvatar() const;
  void CycleAvatar(double now);
  void PreparePresentation();
  void ResetPresentation();

  Wiring _wiring;
  Event<> _closeRequested;
  int _search = 0;
  bool _searching = false;
  double _startedAt = 0;
  double _nextSearchSoundAt = std::numeric_limits<double>::infinity();
  double _nextAvatarAt = 0;
  std::size_t _avatarIndex = 0;
  std::string _waitingFor;
  std::shared_ptr<Pelm::Matches::Logic::MatchPoller> _poller;
  bool _hasEstimate = false;
  double _deadline = 0;
  bool _estimateExpired = false;
  bool _lockedIn = false;
  Tween _matchMade;
  Tween _reveal;

  struct RevealLayout {
    Vec2 size{0};
    Vec2 position{0};
    Vec2 pivot{0};
  };
  RevealLayout _revealLayout;
  bool _revealing = false;

  struct Look {
    Vec2 opponentScale{1};
    Vec2 nameScale{1};
    float timerAlpha = 1;
    float elapsedAlpha = 1;
    float cancelOpacity = 1;
    bool cancelInteractable = true;
    bool cancelBlocksTouch = true;
  };
  std::optional<Look> _look;
};

}  // namespace Brackenhold::Duels::Ui
