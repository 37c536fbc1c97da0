// The toast of a quest that moved on: it slides in at the top with the quest's text, rewards and bar, the bar runs
// from where the quest stood to where it stands, and it slides out again.
#pragma once

#include <vector>

#include "engine/localization/localized_label.h"
#include "engine/ui/label.h"
#include "meta/daily/quests/quest_panel_data.h"
#include "ui/popups/sliding_popup.h"
#include "ui/widgets/extended_slider.h"

namespace Brackenhold::Meta::Daily {

class QuestInGameNotifView final : public Ui::SlidingPopup {
 public:
  struct Wiring {
    Ui::SlidingPopup::Wiring popup;
    Node& prizeContainer;
    Ui::ExtendedSlider& progressBar;
    /// "{0}/{1}".
    Label& progressText;
  };

  explicit QuestInGameNotifView(const Wiring& wiring);

  /// The bar runs to `progress` of the target after `delay` seconds.
  void UpdateProgress(float progress, float delay);

 private:
  void OnShow(const Ui::PanelData& data) override;
  void OnDestroyed() override;
  void Initialize();
  void ShowProgress(int shown);

  Wiring _wiring;
  QuestData _questData;
  float _startProgress = 0;
};

QuestInGameNotifView& BuildQuestInGameNotifView(Node& parent);

}  // namespace Brackenhold::Meta::Daily
