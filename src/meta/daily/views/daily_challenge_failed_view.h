// After a daily word is lost: the same word again for coins or for an ad, or the way back to the menu or the calendar.
// The ways out are the daily mode's; the view stays until a retry hides it or the board is left.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "meta/daily/results/daily_challenge_result_data.h"
#include "ui/framework/vexa_panel.h"
#include "ui/widgets/reward_ads_button.h"

namespace Brackenhold::Meta::Daily {

class DailyChallengeFailedView final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    Button& retryByCoin;
    Ui::RewardAdsButton& retryByAd;
    Button& homeButton;
    Button& calendarTextButton;
    Label& costLabel;
  };

  explicit DailyChallengeFailedView(const Wiring& wiring)
      : VexaPanel(Ui::LurbinPanelIds::DAILYCHALLENGEFAILEDVIEW, wiring.frame), _wiring(wiring) {}

  /// The close button leaves for the menu first; the base's hide forgets where to go.
  void Hide() override {
    OnExitButtonClicked();
    VexaPanel::Hide();
  }

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;

  void OnExitButtonClicked() const { _onExit(); }
  void OnBackButtonClicked() const { _onBack(); }
  void OnRetryWithCoinClick();
  void RetryCallback(bool hasCoin);
  void Retry();

  Wiring _wiring;
  Callback _onRetry;
  Callback _onExit;
  Callback _onBack;
  int _cost = 0;
};

Ui::VexaPanel& BuildDailyChallengeFailedView(Node& parent);

}  // namespace Brackenhold::Meta::Daily
