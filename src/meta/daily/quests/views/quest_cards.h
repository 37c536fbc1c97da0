// The cards of the day's quests: the quest tab's, and the reduced twin that the board's quest panel shows. Both show
// the quest's text, its bar and count, its rewards, and a claim button that pops in and beats until a check mark
// takes its place.
#pragma once

#include <string>

#include "engine/localization/localized_label.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "meta/daily/quests/quest_save_data.h"
#include "ui/widgets/extended_slider.h"

namespace Brackenhold::Meta::Daily {

class QuestCardBase : public Component {
 public:
  struct Face {
    /// What flies in and out; a lesson points at it.
    Node& cardContainer;
    Button& claimButton;
    Node& claimCheckMark;
    Ui::ExtendedSlider& progressBar;
    /// "{0}/{1}".
    Label& questProgressText;
    LocalizedLabel& titleText;
    Node& prizeContainer;
  };

  /// Shows `data`: its text and rewards at once, then its progress, claim button or check mark by its state.
  void Init(const QuestData& data, Delegate<QuestCardBase*> claimCallback = {});
  /// Moves the bar to the quest's progress.
  virtual void Refresh(const QuestData& data);
  bool IsIdMatched(const std::string& id) const { return _questData.questId == id; }
  bool IsClaimed() const { return _isClaimed; }
  bool IsInitialized() const { return _isInitialized; }
  /// Moves the bar to `progress` (0 to 1) after `delay` seconds; a full bar makes the quest claimable.
  void UpdateProgress(float progress, float delay);
  virtual void UpdateToCompleteState();
  virtual void UpdateToClaimState();
  void ClaimButtonClicked();
  /// Whether the live list holds the card's quest as claimed.
  bool IsClaimedInTheList() const;
  void MoveToInScreen(float delay, Delegate<QuestCardBase*> onComplete = {});
  /// Destroys the card once it is out.
  void MoveToOutOfScreen(float delay, Delegate<QuestCardBase*> onComplete = {});
  void SetInitialPosition(Vec2 position) { _face.cardContainer.SetPosition(position); }
  void IdleAnimation();
  void StartHeartbeatAnimation();
  void StopHeartbeatAnimation();
  Node& TutorialTarget() const { return _face.cardContainer; }

  float heartbeatDuration = 1.2f;
  float scaleMultiplier = 1.15f;
  int heartbeatFrequency = 2;
  bool enableHeartbeat = true;
  bool disableHeartbeat = false;

 protected:
  /// How the bar moves: whether a newer move replaces a running one, and whether the bar swells while it fills.
  struct BarMotion {
    bool replacesRunning = false;
    bool pulses = false;
  };

  QuestCardBase(const Face& face, BarMotion barMotion) : _face(face), _barMotion(barMotion) {}

  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;
  /// An open quest at the start: what the card shows before its bar has moved.
  virtual void ShowOpenQuest() = 0;
  /// The bar and the count at `fraction` of the target at once.
  void ShowProgressAt(float fraction);
  /// Moves the bar to `progress` after `delay` seconds, swelling it on the way when `pulse`; the count ends on the
  /// whole number that the bar stands for, then `atEnd` runs.
  void MoveBar(float progress, float delay, bool pulse, Callback atEnd);
  void KillStateMoves();
  /// The count as the whole number that `fraction` of the target stands for.
  void ShowTrueCount(float fraction);

  Face _face;
  QuestData _questData;
  bool _isClaimed = false;

 private:
  void FillRewards();

  BarMotion _barMotion;
  Delegate<QuestCardBase*> _onClaimCallback;
  Vec2 _originalScale{1};
  Tween _bar;
  Tween _pop;
  Tween _stamp;
  Tween _heartbeat;
  bool _isInitialized = false;
};

/// A card of the quest tab. The epic quest's card also offers another quest while its quest is open.
class QuestCard final : public QuestCardBase {
 public:
  struct Actions {
    /// The epic card's; null on the others.
    Button* refreshButton = nullptr;
    /// Goes to the quest's game mode while it is open.
    Button* actionButton = nullptr;
  };

  QuestCard(const Face& face, const Actions& actions)
      : QuestCardBase(face, {.replacesRunning = true, .pulses = true}), _actions(actions) {}

  /// A claimed quest is shown as it stands, any other moves its bar.
  void Refresh(const QuestData& data) override;
  /// The card was built for this quest of this day, with this control value and target.
  bool RepresentsSelection(const QuestData& data) const;
  /// The quest as it stands, without a move.
  void RefreshInstant(const QuestData& data);
  void UpdateToCompleteState() override;
  void UpdateToClaimState() override;
  /// The quest done in one go: its bar fills and pulses, the claim pops in, then `onComplete` runs.
  void MakeCompleteState(Callback onComplete = {});
  void RefreshButtonClicked();
  void QuickActionButtonClicked();
  void SendQuestQuickActionDesignEvent() const;

  /// What the epic card's refresh asks for.
  Callback onRefreshClicked;

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void ShowOpenQuest() override;
  void ShowActions(bool open);

  Actions _actions;
};

/// A card of the board's quest panel: its claim stands greyed until the quest is done, and it has no other actions.
class QuestInGameCard final : public QuestCardBase {
 public:
  explicit QuestInGameCard(const Face& face) : QuestCardBase(face, {}) {}

 private:
  void ShowOpenQuest() override;
};

}  // namespace Brackenhold::Meta::Daily
