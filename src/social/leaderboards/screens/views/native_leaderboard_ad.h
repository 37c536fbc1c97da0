// A row of the board list that shows a native ad of the placement "leaderboard_row" in the shape of a board row. The
// controller places copies of it in the list; the row itself decides whether the player may see it, asks for an ad,
// shows it when one is ready, swaps in a fresh one when asked, and takes no room while hidden.
#pragma once

#include <string_view>

#include "ads/ad_event_records.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_hints.h"
#include "engine/ui/picture.h"

namespace Brackenhold::Ads {
class IAdService;
}

namespace Brackenhold::Social::Leaderboards {

class NativeLeaderboardAd final : public Component {
 public:
  struct Wiring {
    Label* titleText = nullptr;
    Label* descriptionText = nullptr;
    Label* ctaText = nullptr;
    Picture* iconImage = nullptr;
    Picture* adImage = nullptr;
    /// Everything visible of the row.
    Node* contentRoot = nullptr;
  };

  static constexpr std::string_view Placement = Ads::NativeAdPlacements::LeaderboardRow;

  explicit NativeLeaderboardAd(const Wiring& wiring) : _wiring(wiring) {}

  /// The remote switch is on, the ads are not removed, and this is not the player's first session.
  static bool IsEnabledForPlayer();

  void MatchRowSize(float rowHeight);
  /// Stands just above `before` when given: an ad that shows later keeps to its row whatever stood in since.
  void PlaceAt(Node& content, int siblingIndex, Node* before = nullptr);
  /// Whether the row was taking room.
  bool ClearPlacement();
  void MarkForRefresh();
  bool IsShown() const { return _wiring.contentRoot && _wiring.contentRoot->IsActiveSelf() && _placementRequested; }

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

  void HideRow();
  void ShowRow();
  void RequestLoadIfNeeded();
  bool TryRenderAd();
  bool TrySwapInReplacement();
  void PopulateContent(const Ads::NativeBannerAdData& data);
  void ValidateBindings();
  void OnAnyNativeAdReady(Ads::IAdService* mediation);
  void OnMediationInitialized(Ads::IAdService* mediation);
  void OnNativeAdAction(const Ads::AdActionMetaData& record);
  void RevealImages();
  void RefreshCardOf(Node* parent) const;

  Wiring _wiring;
  LayoutHints* _layout = nullptr;
  Node* _requestedParent = nullptr;
  int _requestedSiblingIndex = -1;
  Handle<Node> _requestedBefore;
  bool _placementRequested = false;
  bool _rendered = false;
  bool _loadRequested = false;
  bool _bindingsValidated = false;
  bool _refreshPending = false;
  Ads::NativeBannerReferences _references;
};

NativeLeaderboardAd& BuildNativeLeaderboardAd(Node& parent);

}  // namespace Brackenhold::Social::Leaderboards
