// The quest tab: a card per quest of the day with its text, progress, rewards and claim, under the streak's
// seven-day cycle.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/home/deck_button.h"
#include "engine/core/date_time.h"
#include "engine/localization/localized_label.h"
#include "engine/render/sprite.h"
#include "engine/scene/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "foundation/clock/wall_clock_seconds.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "meta/daily/quests/quest_records.h"
#include "meta/daily/quests/quest_save_data.h"
#include "meta/daily/quests/views/quest_cards.h"
#include "meta/shop/widgets/prize_info.h"
#include "ui/framework/pager/deck_button_view.h"
#include "ui/framework/pager/page_view.h"
#include "ui/widgets/extended_slider.h"

namespace Brackenhold::Meta::Daily {

/// One day of the cycle.
class DayIndicator final : public Component {
 public:
  struct Wiring {
    Picture& icon;
    Sprite claimedSprite;
    Sprite unclaimedSprite;
    Sprite lockedSprite;
  };

  explicit DayIndicator(const Wiring& wiring) : _wiring(wiring) {}

  /// The 1-based day.
  void SetIndex(int index) { _index = index; }
  void SetClaimed() { _wiring.icon.SetSprite(_wiring.claimedSprite); }
  void SetUnclaimed() { _wiring.icon.SetSprite(_wiring.unclaimedSprite); }
  void SetLocked() { _wiring.icon.SetSprite(_wiring.lockedSprite); }
  /// The day done: its flame lights under a swelling copy of what it showed.
  void ShowClaimAnimation();
  /// The next day begins: the same, with a burst of sparks.
  void ShowUnclaimedAnimation();

 private:
  /// A copy of the icon as it shows now, over it; the icon takes `sprite` beneath.
  Node& SwellOver(const Sprite& sprite);
  void Burst();

  Wiring _wiring;
  int _index = 0;
};

/// The streak and the quests claimed in its seven-day cycle, and the time left for the day's quests.
class QuestOverViewContainer final : public Component {
 public:
  static constexpr int kTotalDays = 7;
  static constexpr int kQuestsPerDay = 3;

  struct Wiring {
    Ui::ExtendedSlider& progressBar;
    std::array<DayIndicator*, kTotalDays> dayIndicators;
    /// A term with the parameter "value".
    LocalizedLabel& streakNumber;
    Label& timerValue;
    /// Opens the list of what the streak brings.
    Button& infoButton;
  };

  explicit QuestOverViewContainer(const Wiring& wiring) : _wiring(wiring) {}

  /// `endTime` is the local time at which the day's quests end.
  void Init(int currentStreak, int questCompleted, int totalDays, int questsPerDay,
            std::vector<Shop::RewardDefinition> milestoneRewardDefinitions, DateTime endTime, bool hasAnimation);
  void SetSubProgress(int questCompleted, int currentStreak, bool hasAnimation);
  void SetCycleProgressInstant(int questCompleted, int currentStreak);
  void ShowPrizeInfo();
  Node& TutorialTarget() { return GetNode(); }

 private:
  void OnActivated() override;
  void OnDeactivated() override { _wiring.infoButton.onClick.RemoveAllOf(this); }
  void CountDown();
  void ShowTimer();
  int TotalQuests() const { return _totalDays * _totalQuestsPerDay; }
  /// Days before `done` claimed, that day begun, the rest locked.
  void ShowDays(int done);

  Wiring _wiring;
  DateTime _endTimestamp;
  int _totalDays = kTotalDays;
  int _totalQuestsPerDay = kQuestsPerDay;
  std::vector<Shop::RewardDefinition> _milestoneRewards;
  Tween _animation;
  Countdown _countdown;
};

class QuestContainer final : public Ui::PageView {
 public:
  /// Its content, made after the view.
  struct Content {
    Node& questContainerBlock;
    QuestOverViewContainer& overView;
  };

  QuestContainer()
      : PageView(PageView::Wiring{.contentName = Game::ContentName::Quests, .pageViewType = Ui::PageViewType::Quests}) {
  }

  /// With the counters shown over the page.
  void SetContent(const Content& content, std::vector<Node*> resourceDisplays) {
    _content.emplace(content);
    SetResourceDisplays(std::move(resourceDisplays));
  }

  void NotifyPageEnter() override;
  void NotifyPageExit() override;
  /// Builds the cards again unless they show the live list, and shows its progress.
  void RefreshCurrentQuests();

 private:
  void OnCreated() override;
  void OnStarted() override;
  void OnDeactivated() override;
  /// The cards are the lesson's QuestCards, the streak its QuestDailyStreak.
  void RegisterTutorialTargets();
  /// The quest page's lesson, once the page stands alone on the screen.
  Routine TryPlayQuestTutorial();
  void Initialize();
  bool CardsRepresent(const std::vector<QuestData>& quests) const;
  void InitOverView();
  void ClearQuestCards();
  QuestCard& AddQuestCard(int index, const QuestData& data);
  void ListenToQuestListChange(CurrentQuestsVariable* /*variable*/) { Initialize(); }
  void ListenToQuestCompleted(const std::string& questId);
  /// A card was claimed: the cycle moves on.
  void UpdateOverViewProgress(QuestCardBase* card);
  void SetQuestCompleteProgress();
  /// Offers another epic quest for its price.
  void OpenRefreshConfirm();
  /// Once paid: the manager replaces the epic quest, and its card is built again.
  void RefreshCurrentDayQuest();

  std::optional<Content> _content;
  std::vector<QuestCard*> _questCards;
  bool _hasInitialized = false;
  bool _isPageActive = false;
  RoutineHandle _questTutorialRoutine;
};

/// The tab bar's button of the quests, with the count of quests that wait to be claimed.
class QuestDeckButton final : public App::DeckButton {
 public:
  QuestDeckButton(Wiring deck, Node& badge, Label& badgeCount)
      : DeckButton(std::move(deck)), _badge(badge), _badgeCount(badgeCount) {}

 private:
  void OnCreated() override;
  void OnInfo(const QuestInfo& info);

  Node& _badge;
  Label& _badgeCount;
};

/// A card, in its place under `parent`.
QuestCard& BuildQuestCard(Node& parent);
/// The card of the hardest tier, which can be swapped for another quest.
QuestCard& BuildQuestCardEpic(Node& parent);
/// The quest tab's page, in `pages`, clear of a tab bar `deckHeight` high.
Ui::PageView& BuildQuestPage(Node& pages, float deckHeight);
/// The quest tab's button, in its `slot` of the tab bar.
Ui::DeckButtonView& BuildQuestTab(Node& slot);

}  // namespace Brackenhold::Meta::Daily
