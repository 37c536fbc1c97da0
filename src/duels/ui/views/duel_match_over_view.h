// The summary of an ended duel: whether the player won, lost or drew, both cards with their scores and guesses, a
// compliment by outcome and margin, a note when one side left, the scoring help and a rematch within a day. Its intro
// plays once the panel has appeared.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/socialization/logic/friends_protocol.h"
#include "duels/ui/views/duel_match_over_intro.h"
#include "duels/ui/views/duel_summary_view_base.h"
#include "engine/core/date_time.h"
#include "engine/ui/shape.h"
#include "social/friends/profile/friends/public_profile_friend_button.h"

namespace Brackenhold::Duels::Ui {

class DuelMatchOverView final : public DuelSummaryViewBase {
 public:
  using Outcome = DuelMatchOutcome;

  struct Wiring {
    Parts parts;
    Node* winContent = nullptr;
    Node* loseContent = nullptr;
    Node* drawContent = nullptr;
    Node* outcomeRow = nullptr;
    /// The round's word and its meaning, which this screen never shows.
    Node* wordRow = nullptr;
    LocalizedLabel* forfeitNote = nullptr;
    Node* recordLabel = nullptr;
    Node* rewardLabel = nullptr;
    Button* rematchButton = nullptr;
    LocalizedLabel* rematchLabel = nullptr;
    /// The face of the next button, which takes `leadColor` while no rematch is offered: the screen's one main action
    /// is then the way back.
    Shape* nextFace = nullptr;
    Color leadColor;
    DuelMatchOverIntro* intro = nullptr;
    LocalizedLabel* compliment = nullptr;
    /// The opponent's friend buttons: add, accept, or the friendship as it stands.
    Social::Friends::PublicProfileFriendButton* addFriend = nullptr;
  };

  static constexpr std::string_view WonTerm = "Duels/Summary/MatchWon";
  static constexpr std::string_view LostTerm = "Duels/Summary/MatchLost";
  static constexpr std::string_view DrawTerm = "Duels/Summary/MatchDraw";
  static constexpr std::string_view WonMessageTerm = "Duels/Summary/MatchWonMessage";
  static constexpr std::string_view LostMessageTerm = "Duels/Summary/MatchLostMessage";
  static constexpr std::string_view DrawMessageTerm = "Duels/Summary/MatchDrawMessage";
  static constexpr std::string_view YourScoreTerm = "Duels/Summary/YourScore";
  static constexpr std::string_view TheirScoreTerm = "Duels/Summary/TheirScore";
  static constexpr std::string_view TotalGuessesTerm = "Duels/Summary/TotalGuesses";
  static constexpr std::string_view ScoringTitleTerm = "Duels/Summary/ScoringTitle";
  static constexpr std::string_view ScoringHelpTerm = "Duels/Summary/ScoringHelp";
  static constexpr std::string_view TheyLeftTerm = "Duels/Summary/TheyLeft";
  static constexpr std::string_view YouLeftTerm = "Duels/Summary/YouLeft";
  static constexpr std::string_view TheyTimedOutTerm = "Duels/Summary/TheyTimedOut";
  static constexpr std::string_view YouTimedOutTerm = "Duels/Summary/YouTimedOut";
  static constexpr std::string_view RecordTerm = "Duels/Summary/Record";
  static constexpr std::string_view RewardTerm = "Duels/Summary/Reward";
  static constexpr std::string_view RematchTerm = "Duels/Summary/Rematch";
  static constexpr std::string_view ComplimentTerms = "Duels/MatchOver/Compliment/";

  /// The clock that decides whether a rematch is still open. Replaceable for tests.
  static std::function<DateTime()>& UtcNow();

  explicit DuelMatchOverView(const Wiring& wiring);

  static Outcome OutcomeFor(const Core::DuelMatch* match);
  static std::string_view TitleFor(Outcome outcome);
  /// A compliment by outcome and margin; the same match always gets the same one. None for Unknown.
  static std::optional<std::string> ComplimentFor(Outcome outcome, const Core::DuelMatch* match);
  /// FNV-1a of the key's UTF-16 units, modulo `count`.
  static int StableIndex(std::string_view key, int count);
  static std::optional<std::string_view> NoteFor(const Core::DuelMatch* match);
  static bool CanRematch(const Core::DuelMatch* match, DateTime now);
  /// The opponent as a friend to add; none for a bot or a player without an account.
  static std::optional<Pelm::Socialization::Logic::FriendProfile> FriendTargetOf(const Core::DuelMatch* match);
  /// A live rematch of this match that already exists, as one the opponent asked for.
  static std::optional<Core::DuelMatch> FollowUpOf(const Core::DuelMatch& match);

  void Rematch();
  bool Rematching() const { return _rematching; }

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPause() override;
  void OnPanelShow(const Brackenhold::Ui::PanelData& data) override;
  void OnPanelHide() override;
  void OnShowTransitionComplete() override;

  void ShowV1(const Core::DuelMatch* match);
  void PrepareIntro(const Core::DuelMatch* match, Outcome outcome);
  Node* HeroFor(Outcome outcome) const;
  void ApplyOutcomeLayout(Outcome outcome);
  void HideRoundDetails();
  void OpenFollowUp(const Core::DuelMatch& next);
  bool StillShowing(int showVersion) const;
  Task<> RematchAsync(Core::DuelMatch match);
  void StopIntro();
  void ShowMainAction();

  Wiring _wiring;
  /// The next button's colour beside a rematch.
  Color _nextColor;
  bool _rematching = false;
  int _showVersion = 0;
};

DuelMatchOverView& BuildDuelMatchOverView(Node& parent);

}  // namespace Brackenhold::Duels::Ui
