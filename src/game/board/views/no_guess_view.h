// The offer of two more guesses when a round runs out of them: for coins, for a rewarded ad, or not at all.
#pragma once

#include <span>

#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/board/views/extra_guess_preview.h"
#include "game/board/views/result_view_data.h"
#include "ui/framework/vexa_panel.h"
#include "ui/widgets/reward_ads_button.h"

namespace Brackenhold::Game::Board {

class NoGuessView final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    Button& payCoinGuessButton;
    Button& noThanksButton;
    Ui::RewardAdsButton& showAdGuessButton;
    Label& costText;
    /// Its parameters are "percent" and "count".
    LocalizedLabel& percentParameter;
    ExtraGuessPreview& extraGuessPreview;
  };

  explicit NoGuessView(const Wiring& wiring);

  /// Closing declines, and tells the mode before the panel forgets whom to tell.
  void Hide() override {
    NoThanksButtonClicked();
    VexaPanel::Hide();
  }

  /// The share of the word's positions that some guess has turned green, rounded half to even.
  static int CalculatePercent(std::span<const GuessFeedback> guessHistory, int wordLength);

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;

  void PayCoinExtraGuessOnClick();
  void ExtraGuessButtonClicked(bool success) const;
  void ExtraGuessButtonClicked() const { _onGuess(); }
  void NoThanksButtonClicked() const { _noThanks(); }

  Wiring _wiring;
  Callback _noThanks;
  Callback _onGuess;
  int _cost = 0;
};

Ui::VexaPanel& BuildNoGuessView(Node& parent);

}  // namespace Brackenhold::Game::Board
