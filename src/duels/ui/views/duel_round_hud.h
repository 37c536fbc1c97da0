// The head-up display that a duel round lays over the board: both players with their avatars, match scores and the
// leader's crown, the round and the strip of round slots, a banner while the opponent watches or a move is being
// sent, and, while the player watches the opponent guess or replays a round, a panel with the word, a status line and
// the way back. After a round the player solved, it holds the round's points back and then plays them into the score.
#pragma once

#include <optional>
#include <string_view>

#include "duels/core/duel_records.h"
#include "engine/core/event.h"
#include "engine/localization/localized_label.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "social/friends/avatar_database.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Duels::Ui {

class DuelCardRoundStrip;

class DuelRoundHud final : public Component {
 public:
  static constexpr std::string_view RoundTerm = "Duels/Hud/Round";
  static constexpr std::string_view WatchingTerm = "Duels/Hud/OpponentWatching";
  static constexpr std::string_view TryingTerm = "Duels/Hud/TryingToGuess";
  static constexpr std::string_view ReplayTerm = "Duels/Hud/Replay";
  static constexpr std::string_view WaitingRowTerm = "Duels/Hud/WaitingForGuess";
  static constexpr std::string_view SkipTerm = "Duels/Hud/Skip";
  static constexpr std::string_view YourWordTerm = "Duels/Hud/YourWord";
  static constexpr std::string_view YourWordSize = "45%";
  static constexpr float ReplayWordRoom = 90;
  static constexpr std::string_view SendingTerm = "Duels/Hud/Sending";
  static constexpr std::string_view YouTerm = "Duels/You";
  static constexpr std::string_view NameParameter = "name";
  static constexpr float BoardInset = 150;
  static constexpr float BottomBannerHeight = 150;
  /// The play-out of a round's points, from the pop to the end of the count.
  static constexpr float PlayOutSeconds = 1.85f;
  /// Between the way back and Skip while a replay shows both.
  static constexpr float spectatorButtonGap = 40;

  struct Wiring {
    /// None: the duel screens' catalogue.
    const Social::Friends::AvatarDatabase* avatarDatabase = nullptr;
    Picture& myAvatar;
    Picture& opponentAvatar;
    LocalizedLabel& myName;
    Label& opponentName;
    Label& myScore;
    Label& opponentScore;
    Node& myCrown;
    Node& opponentCrown;
    LocalizedLabel& roundParams;
    Node& watchingBanner;
    LocalizedLabel& watchingParams;
    /// The two blocks share one parent, the header, which is scaled as a whole.
    Node& myBlock;
    Node& opponentBlock;
    DuelCardRoundStrip& roundStrip;
    Node& spectatorPanel;
    LocalizedLabel& spectatorTitle;
    Label& spectatorWord;
    LocalizedLabel& spectatorStatus;
    Button& backButton;
    Button& skipButton;

    /// The way back gives up some of its room to Skip while both show.
    float backBesideSkipWidth = 540;
    /// The width for which the header is designed.
    float stripReferenceWidth = 1170;
    Color roundScoreColor = ::Brackenhold::Ui::Kit::Theme::kDuelRoundScore;
    float roundScoreScale = 3.5f;
    float roundScoreGap = 120;
    Color slotFlashColor = Color::White();
  };

  explicit DuelRoundHud(const Wiring& wiring) : _wiring(wiring) { TickOnlyInFramesThatRun(); }

  Event<> BackClicked;
  Event<> SkipClicked;

  /// Binds the display to a match, the round mode and the round on the board; every set-up and newer version calls it.
  void Show(const Core::DuelMatch& match, Core::DuelRoundMode mode, const Core::DuelRound* round);
  void SetSending(bool sending);
  bool Sending() const { return _sending; }
  /// Keeps a solved round's points out of the player's score until they are played in.
  void HoldRoundScore(int round);
  /// Answers the play-out's seconds, 0 when nothing is held.
  float PlayRoundScore();
  /// Hides the line for an empty term.
  void SetSpectatorStatus(std::string_view term);

  int HeldRound() const { return _heldRound; }
  const Wiring& Parts() const { return _wiring; }

 private:
  void OnCreated() override;
  void OnActivated() override { RefreshLayout(); }
  void LateTick() override { RefreshLayout(); }

  void RefreshLayout();
  void LayOutHeader(Vec2 size);
  void LayOutSpectatorPanel(Vec2 size);
  void FitSafeAreaOnce();
  void RefreshBanner();
  void ShowMyScore();
  /// The solved round of the player that is held, if the match shows it.
  const Core::DuelRound* Held() const;
  void PlaceSpectatorButtons(bool replay);
  void PlaceWord(bool replay);
  std::string SpectatorWord(const Core::DuelRound* round, bool replay) const;
  void ReleaseScore();

  Wiring _wiring;
  bool _watched = false;
  bool _sending = false;
  Vec2 _layoutSize{0};
  Node* _stripViewport = nullptr;
  std::optional<Core::DuelMatch> _match;
  int _heldRound = 0;
  bool _countingScore = false;
  float _backWidth = 0;
  Vec2 _wordHome{0};
  Vec2 _wordSize{0};
};

/// The display under `parent`, stretched over it.
DuelRoundHud& BuildDuelRoundHud(Node& parent);

}  // namespace Brackenhold::Duels::Ui
