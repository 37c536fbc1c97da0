// What every duel summary shows and does: the two player cards with their round strips, the round's word and its
// meaning, names, avatars, online dots, scores and the leader's crown, and share, report, Next and Back. The round, the
// waiting and the match-over summaries derive from it. Every element may be absent; a step whose element is absent
// is skipped.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "duels/core/duel_records.h"
#include "duels/ui/duel_panel_data.h"
#include "engine/core/task.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::inline Engine {
class Button;
class Label;
class LocalizedLabel;
class Picture;
}  // namespace Brackenhold::inline Engine

namespace Brackenhold::Duels::Ui {

class DuelRoundIndicator;
class DuelRoundSummaryPresentation;

class DuelSummaryViewBase : public Brackenhold::Ui::VexaPanel {
 public:
  struct Parts {
    Brackenhold::Ui::PanelFrame frame;
    LocalizedLabel* title = nullptr;
    Label* word = nullptr;
    LocalizedLabel* result = nullptr;
    Picture* myAvatar = nullptr;
    Picture* theirAvatar = nullptr;
    Label* myName = nullptr;
    Label* theirName = nullptr;
    Node* myOnlineDot = nullptr;
    Node* theirOnlineDot = nullptr;
    Label* myScore = nullptr;
    Label* theirScore = nullptr;
    Node* myCrown = nullptr;
    Node* theirCrown = nullptr;
    /// The two player cards, each with its round strip.
    Node* myBlock = nullptr;
    Node* theirBlock = nullptr;
    LocalizedLabel* guesses = nullptr;
    /// Each side's guesses in the whole match, under its score.
    Label* myGuesses = nullptr;
    Label* theirGuesses = nullptr;
    /// "How scoring works", the help it opens (hidden when the summary opens) and the help's parameters.
    Button* scoringButton = nullptr;
    Node* scoringHelp = nullptr;
    LocalizedLabel* scoringParams = nullptr;
    Button* nextButton = nullptr;
    LocalizedLabel* nextLabel = nullptr;
    Button* shareButton = nullptr;
    Button* reportButton = nullptr;
    Button* meaningButton = nullptr;
    Button* wordButton = nullptr;
    /// On the same object; it sizes the popup to its content.
    class DuelSummaryPopupLayout* popupLayout = nullptr;
    DuelRoundSummaryPresentation* presentation = nullptr;
  };

  static constexpr std::string_view YouGotItTerm = "Duels/Summary/YouGotIt";
  static constexpr std::string_view YouMissedTerm = "Duels/Summary/YouMissed";
  static constexpr std::string_view TheyGotItTerm = "Duels/Summary/TheyGotIt";
  static constexpr std::string_view TheyMissedTerm = "Duels/Summary/TheyMissed";
  static constexpr std::string_view TheyArePickingTerm = "Duels/Summary/TheyArePicking";
  static constexpr std::string_view TheirTurnTerm = "Duels/Summary/TheirTurn";
  static constexpr std::string_view MatchOverTerm = "Duels/Summary/MatchOver";
  static constexpr std::string_view SolvedInTerm = "Duels/Summary/SolvedIn";
  static constexpr std::string_view NoWordTerm = "Duels/Summary/NoWord";
  static constexpr std::string_view GuessesTerm = "Duels/Summary/Guesses";
  static constexpr std::string_view StreakTerm = "Duels/Summary/Streak";
  static constexpr std::string_view PickWordTerm = "Duels/Summary/PickWord";
  static constexpr std::string_view YourTurnTerm = "Duels/Summary/YourTurn";
  static constexpr std::string_view BackTerm = "Duels/Summary/Back";
  static constexpr std::string_view ShareTerm = "Duels/Summary/Share";
  static constexpr std::string_view NudgeTerm = "Duels/Card/Nudge";
  static constexpr std::string_view DeleteTerm = "Duels/Summary/Delete";

  /// The back key went down in this frame. Replaceable for tests.
  static std::function<bool()>& BackPressedThisFrame();

  const std::optional<DuelSummaryRequest>& Request() const { return _request; }
  bool Leaving() const { return _leaving; }

  void Next();
  /// Back.
  void Hide() override;
  void Disappear() override;
  void Share();
  void Report();
  void ShowMeaning();
  void RefreshPopupLayout();

  /// The guesser's slot of the round on my card, else on theirs.
  DuelRoundIndicator* BindCards(const Core::DuelMatch& match, const std::optional<Core::DuelRound>& round);
  static DuelRoundIndicator* BindCard(Node* card, const Core::DuelMatch& match, int seat,
                                      const std::optional<Core::DuelRound>& round);
  /// Holding the overlay shows the board beneath only over a round and while the animation is idle.
  static bool HoldShowsBoard(const DuelRoundSummaryPresentation* presentation);
  /// The scoring button: shows or hides the help.
  void ToggleScoringHelp();

 protected:
  DuelSummaryViewBase(std::string_view panelId, const Parts& parts);

  void ShowSummary(const std::optional<DuelSummaryRequest>& request, std::string_view titleTerm,
                   std::string_view nextTerm);
  const Parts& Common() const { return _parts; }
  void StopPresentation();
  void PlayPresentation();
  /// Steps 7 to 9 of every round-like summary: the round's points, the result slot and the animation's start state.
  void PrepareRound(const Core::DuelMatch& match, const std::optional<Core::DuelRound>& round);
  /// Zeros without a match.
  void ShowGuessTotals(const Core::DuelMatch* match) const;
  static std::string ScoringPoints(int maxGuesses);
  /// Hides the scoring help and fills it for a match of that many guesses a round.
  void ConfigureScoringHelp(int maxGuesses);

  void OnActivated() override;
  void OnDeactivated() override;
  void Tick() override;
  void OnPause() override;
  void OnResume() override;
  void OnPanelHide() override;

 private:
  void BindMeaning(const Core::DuelMatch& match, const std::optional<Core::DuelRound>& round);
  Task<> LoadMeaning(std::string language, std::string word, int bound);
  Task<> ShareAsync(std::string rows, int mine, int theirs);
  void BindHold();

  Parts _parts;
  std::optional<DuelSummaryRequest> _request;
  std::string _meaning;
  bool _covered = false;
  bool _leaving = false;
  /// Counts the binds, so that a meaning that arrives for an older one is dropped.
  int _bound = 0;
};

/// Sizes the summary's popup to its content and keeps it so as its rows change.
class DuelSummaryPopupLayout final : public Component {
 public:
  struct Wiring {
    Node* popup = nullptr;
    Node* body = nullptr;
    class DuelScreenLayout* screenLayout = nullptr;
    float topPadding = 150;
    float bottomPadding = 70;
    float titleOverhang = 110;
    float minimumHeight = 640;
  };

  explicit DuelSummaryPopupLayout(const Wiring& wiring) : _wiring(wiring) { TickOnlyInFramesThatRun(); }

  void MarkDirty() { _dirty = true; }
  void RefreshLayout() { RefreshLayout(true); }
  void RefreshLayout(bool fitToScreen);

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void LateTick() override;
  void OnLanguageChanged() { MarkDirty(); }

  Wiring _wiring;
  std::vector<Node*> _rows;
  std::int32_t _signature = 0;
  bool _dirty = true;
};

}  // namespace Brackenhold::Duels::Ui
