// Offers coins for sharing the game through the share sheet. The coins come only when the sheet says the game was
// shared, and every step of the offer goes to analytics, so that its funnel can be measured.
#pragma once

#include <string>

#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "engine/ui/particle_emitter.h"
#include "foundation/sharing/share_request_data.h"
#include "game/records/resource_definition.h"
#include "meta/shop/rewards/reward_events.h"
#include "platform/share_sheet.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Game::Board {

/// The Journey mode offers the share at the start of a level.
struct RewardedShareViewData {
  int coinReward = 0;
  int journeyLevel = 0;
};

class RewardedShareView final : public Ui::VexaPanel {
 public:
  static constexpr float CloseDelayAfterReward = 1.4f;
  static constexpr const char* EventGroup = "RewardedShare";
  static constexpr const char* PhaseShown = "Shown";
  static constexpr const char* PhaseShareStarted = "ShareStarted";
  static constexpr const char* PhaseShareNotCompleted = "ShareNotCompleted";
  static constexpr const char* PhaseRewardPaid = "RewardPaid";
  static constexpr const char* PhasePayoutFailed = "PayoutFailed";
  static constexpr const char* PhaseDeclined = "Declined";
  static constexpr const char* DeclineDismissed = "dismissed";
  static constexpr const char* DeclineAbandoned = "abandoned";

  struct Wiring {
    Ui::PanelFrame frame;
    LocalizedLabel* coinAmountParams = nullptr;
    LocalizedLabel* descriptionParams = nullptr;
    LocalizedLabel* statusText = nullptr;
    Button* shareActionButton = nullptr;
    Button* laterButton = nullptr;
    ParticleEmitter* rewardParticles = nullptr;
    ShareRequestGameEvent* shareRequest = nullptr;
    /// Without both a share pays nothing, and says so.
    Meta::Shop::ClaimRewardGameEvent* claimRewardGameEvent = nullptr;
    const ResourceDefinition* coinRewardDefinition = nullptr;
  };

  explicit RewardedShareView(const Wiring& wiring);

  void OnShareClicked();
  void OnLaterClicked() { Hide(); }

 private:
  void OnDestroyed() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;

  void OnShareComplete(int showingId, Platform::ShareResult result, const std::string& shareTarget);
  void GrantReward(Platform::ShareResult result, const std::string& shareTarget);
  void SetButtonsInteractable(bool interactable) const;
  void SetStatusTerm(const std::string& term) const;
  void SendDesignEvent(const std::string& phase, const std::string& result = {}, const std::string& shareTarget = {},
                       const std::string& declineReason = {}) const;
  float SecondsVisible() const;

  Wiring _wiring;
  int _coinReward = 0;
  int _journeyLevel = 0;
  int _shareAttempts = 0;
  bool _isSharing = false;
  bool _rewardGranted = false;
  bool _isOfferOpen = false;
  double _shownAtUnscaledTime = 0;
  int _showingId = 0;
};

RewardedShareView& BuildRewardedShareView(Node& parent);

}  // namespace Brackenhold::Game::Board
