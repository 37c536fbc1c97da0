// The panel that offers another epic quest for the day, for coins or for a rewarded ad. It refreshes nothing itself:
// once paid, it calls back whoever showed it, which hides it and asks for the new quest.
#pragma once

#include "engine/core/delegate.h"
#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "meta/daily/quests/quest_save_data.h"
#include "ui/framework/vexa_panel.h"
#include "ui/widgets/reward_ads_button.h"

namespace Brackenhold::Meta::Daily {

class QuestRefreshView final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    Ui::RewardAdsButton& adRefreshButton;
    Button& payCoinRefreshButton;
    /// The price, on the pay button.
    Label& payCoinRefreshButtonText;
  };

  explicit QuestRefreshView(const Wiring& wiring);

  void PayCoinRefreshQuestOnClick();
  /// The rewarded ad paid out.
  void ExtraGuessButtonClicked();
  /// The coins' answer.
  void ExtraGuessButtonClicked(bool success);

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;

  Wiring _wiring;
  Callback _onRefresh;
  int _cost = 0;
};

QuestRefreshView& BuildQuestRefreshView(Node& parent);

/// The tier whose quest can be swapped.
inline constexpr int kEpicTier = 2;

/// Shows the panel at the economy's price; `referesh` runs once the player paid.
void ShowQuestRefreshView(Callback referesh);
/// Hides the panel and has the manager swap the epic quest; the new quest, or null when the day's list has none there.
const QuestData* TakeAnotherEpicQuest();

}  // namespace Brackenhold::Meta::Daily
