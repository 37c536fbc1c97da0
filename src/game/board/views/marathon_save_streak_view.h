// The offer, after a lost Marathon word, to keep the streak: pay coins or watch an ad and play the word again, or let
// the run end.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/board/views/result_view_data.h"
#include "ui/framework/buttons/extended_button.h"
#include "ui/framework/vexa_panel.h"
#include "ui/widgets/reward_ads_button.h"

namespace Brackenhold::Game::Board {

class MarathonSaveStreakView final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    Button& payCoinSaveStreakButton;
    Button& noThanksButton;
    Ui::RewardAdsButton& showAdSaveStreakButton;
    Label& streakText;
    /// Holds the price as plain digits; paying reads it back.
    Label& costText;
  };

  explicit MarathonSaveStreakView(const Wiring& wiring);

  /// The view that is showing, for the tutorial that explains it; null when there is none.
  static MarathonSaveStreakView* ActiveInstance() { return _activeInstance->Get(); }
  int CurrentStreak() const { return _currentStreak; }
  static constexpr double TutorialStartDelay = 0.4;
  int Cost() const { return _cost; }

  /// Closing declines, and tells the mode before the panel forgets whom to tell.
  void Hide() override {
    if (!CanUseSaveStreakAction()) return;
    NoThanksButtonClicked();
    VexaPanel::Hide();
  }

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;

  void PaySaveStreakOnClick();
  void SaveStreak(bool success) const;
  void SaveStreak() const;
  void NoThanksButtonClicked() const;
  /// Not while the tutorial holds the panel, nor where it allows no gameplay.
  bool CanUseSaveStreakAction() const;

  // The first time the panel shows, a tutorial explains it; the panel waits for it.
  void RegisterTutorialTarget() const;
  void TryScheduleSaveStreakTutorial();
  void TryPlaySaveStreakTutorial();
  void SetTutorialInteractionBlocked(bool isBlocked);

  static inline PerRun<Handle<MarathonSaveStreakView>> _activeInstance;

  Wiring _wiring;
  Callback _noThanks;
  Callback _onSave;
  int _currentStreak = 0;
  int _cost = 0;
  bool _tutorialInteractionBlocked = false;
};

Ui::VexaPanel& BuildMarathonSaveStreakView(Node& parent);

}  // namespace Brackenhold::Game::Board
