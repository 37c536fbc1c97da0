/*
 * Carries one ad row from its placing through loading and drawing to its replacement. PlaceAt
 * stores where the row should stand, then shows an ad that is drawn or ready, or hides the row and
 * asks AdManager for one. The handlers added in OnActivated finish the work when an ad arrives,
 * the mediation starts or a show reports its outcome. Flags carry the state between these entries:
 * a place is wanted, an ad is drawn, a load is under way, a fresh ad is due.
 */
#include "social/leaderboards/screens/views/native_leaderboard_ad.h"

#include "ads/ad_hubs.h"
#include "ads/ad_manager.h"
#include "ads/ads_prefs.h"
#include "ads/i_ad_service.h"
#include "ads/native/native_banner_view.h"
#include "backend/data/config/ads_config.h"
#include "engine/core/log.h"
#include "foundation/analytics/analytics_prefs.h"
#include "social/leaderboards/screens/views/leaderboard_tabs.h"

namespace Brackenhold::Social::Leaderboards {

using Ads::AdManager;

// With a session count of 1 the answer is no, from 2 on it can be yes. It is asked anew before
// placing, loading and showing, so ads bought while the row waits stop the next step.
bool NativeLeaderboardAd::IsEnabledForPlayer() {
  return Pelm::Config::AdsConfigPrefs::CurrentInstance().enableNativeLeaderboardAd && !Ads::AdsPrefs::IsAdPurchased() &&
         AnalyticsPrefs::SessionCount() > 1;
}

void NativeLeaderboardAd::OnCreated() {
  // The hints must exist before HideRow below, which uses them to take the row out of the layout.
  _layout = &GetNode().GetOrAdd<LayoutHints>();
  // The address of this member also serves as the row's identity: OnNativeAdAction compares it
  // with the address in the event record.
  _references = {.TitleObject = _wiring.titleText ? &_wiring.titleText->GetNode() : nullptr,
                 .DescriptionObject = _wiring.descriptionText ? &_wiring.descriptionText->GetNode() : nullptr,
                 .CTAObject = _wiring.ctaText ? &_wiring.ctaText->GetNode() : nullptr,
                 .IconObject = _wiring.iconImage ? &_wiring.iconImage->GetNode() : nullptr,
                 .LandscapeObject = _wiring.adImage ? &_wiring.adImage->GetNode() : nullptr,
                 .ContainerObject = &GetNode()};
  HideRow();
}

void NativeLeaderboardAd::OnActivated() {
  Ads::Events::OnNativeBannerReady->Add({this, &NativeLeaderboardAd::OnAnyNativeAdReady});
  Ads::Events::OnInitializeSuccess->Add({this, &NativeLeaderboardAd::OnMediationInitialized});
  Ads::Events::OnAdAction->Add({this, &NativeLeaderboardAd::OnNativeAdAction});
  // Events are not heard while the row is inactive, so a row that still has a place asks again
  // here.
  if (_placementRequested) RequestLoadIfNeeded();
}

void NativeLeaderboardAd::OnDeactivated() {
  Ads::Events::OnNativeBannerReady->Remove({this, &NativeLeaderboardAd::OnAnyNativeAdReady});
  Ads::Events::OnInitializeSuccess->Remove({this, &NativeLeaderboardAd::OnMediationInitialized});
  Ads::Events::OnAdAction->Remove({this, &NativeLeaderboardAd::OnNativeAdAction});
}

// Only destruction gives the ad back. Deactivation leaves `_rendered` set, so a drawn ad is still
// there when the row becomes active again.
void NativeLeaderboardAd::OnDestroyed() { AdManager::HideNativeAd(Placement, _references); }

// Climbs from `parent` itself to the nearest LeaderboardSegmentObject and refreshes that one only.
// With a null parent, or no such ancestor, nothing happens.
void NativeLeaderboardAd::RefreshCardOf(Node* parent) const {
  for (Node* node = parent; node; node = node->Parent()) {
    if (auto* card = node->Get<LeaderboardSegmentObject>()) return card->RefreshPlayerLayout();
  }
}

// Only the content is switched off and the row's own node is left as it is, so the component can
// go on hearing ad events. The cards above are refreshed last, when the row no longer takes room.
void NativeLeaderboardAd::HideRow() {
  if (_layout) _layout->SetIgnoreLayout(true);
  if (_wiring.contentRoot && _wiring.contentRoot->IsActiveSelf()) _wiring.contentRoot->SetActive(false);
  GetNode().BringToFront();
  RefreshCardOf(GetNode().Parent());
}

void NativeLeaderboardAd::ShowRow() {
  if (!_requestedParent) return;
  Node* before = GetNode().Parent();
  if (before != _requestedParent) GetNode().SetParent(*_requestedParent);
  int index = _requestedSiblingIndex;
  // The row given as `before` may have gone or moved to another parent since the request; then the
  // stored index stands.
  if (_requestedBefore && _requestedBefore->Parent() == _requestedParent) {
    index = _requestedBefore->SiblingIndex();
    // Moving the ad from above `before` slides that row up by one. With the ad at 2 and `before`
    // at 6 the index becomes 5, just above it; with the ad at 8 it stays 6 and `before` moves down
    // to 7.
    if (GetNode().SiblingIndex() < index) --index;
  }
  GetNode().SetSiblingIndex(index);
  if (_wiring.contentRoot) _wiring.contentRoot->SetActive(true);
  if (_layout) _layout->SetIgnoreLayout(false);
  // After a change of parent the card that lost the row has to be laid out again, as well as the
  // one that gained it.
  if (before != _requestedParent) RefreshCardOf(before);
  RefreshCardOf(_requestedParent);
}

void NativeLeaderboardAd::MatchRowSize(float rowHeight) {
  if (rowHeight <= 0 || !_layout) return;
  // The present hints are copied and only the heights replaced, so the other wishes of the row
  // survive.
  LayoutHints::Wiring wish = _layout->Get();
  wish.minHeight = wish.preferredHeight = rowHeight;
  _layout->Set(wish);
  GetNode().SetHeight(rowHeight);
}

void NativeLeaderboardAd::PlaceAt(Node& content, int siblingIndex, Node* before) {
  // The place is stored before the checks below, so that an ad which becomes ready later finds
  // where to stand.
  if (siblingIndex >= 0) {
    _requestedParent = &content;
    _requestedSiblingIndex = siblingIndex;
    _requestedBefore = before;
    _placementRequested = true;
  }
  if (siblingIndex < 0 || !IsEnabledForPlayer()) return HideRow();
  if (_rendered || TryRenderAd()) {
    // The result does not matter here: if no replacement can be drawn, the old ad still counts as
    // rendered and is shown at the new place.
    TrySwapInReplacement();
    ShowRow();
    return;
  }
  HideRow();
  RequestLoadIfNeeded();
}

bool NativeLeaderboardAd::ClearPlacement() {
  // Has to be read before HideRow, which makes the row ignore the layout. `_rendered` is kept, so
  // the next PlaceAt can show the same ad without loading.
  const bool tookRoom = _layout && !_layout->IgnoresLayout();
  _placementRequested = false;
  HideRow();
  return tookRoom;
}

void NativeLeaderboardAd::RequestLoadIfNeeded() {
  // A drawn ad blocks a load unless a refresh is due, and a load under way blocks a second one.
  if ((_rendered && !_refreshPending) || _loadRequested || !IsEnabledForPlayer()) return;
  // Before the mediation is initialized `_loadRequested` stays unset; OnMediationInitialized makes
  // the request then.
  if (AdManager::IsNativeAdReady(Placement) || !AdManager::IsInitialized()) return;
  _loadRequested = true;
  AdManager::LoadNativeAd(Placement);
}

bool NativeLeaderboardAd::TryRenderAd() {
  if (!AdManager::IsNativeAdReady(Placement)) return false;
  ValidateBindings();
  const bool drawsItself = AdManager::RendersNativeContentItself(Placement);
  const std::optional<Ads::NativeBannerAdData> data = AdManager::ShowNativeAd(Placement, _references);
  // No data is a failure only when the network does not draw the content itself. With no data and
  // `drawsItself` true the ad counts as rendered.
  if (!data && !drawsItself) return false;
  if (data) {
    PopulateContent(*data);
  } else {
    // The network draws the pictures itself and reveals them with its show.
    for (Picture* image : {_wiring.iconImage, _wiring.adImage}) {
      if (!image) continue;
      // Clears the picture left by the layout or by an earlier ad, so it is not seen before the
      // network supplies its own. RevealImages enables it again once it holds a sprite.
      image->SetSprite({});
      image->SetEnabled(false);
    }
  }
  _rendered = true;
  _loadRequested = false;
  return true;
}

bool NativeLeaderboardAd::TrySwapInReplacement() {
  if (!_refreshPending || !AdManager::IsNativeAdReady(Placement)) return false;
  // TryRenderAd sets the flags anew when it succeeds. When it fails, the lines below restore them,
  // so the old ad stays valid and the refresh stays due.
  _refreshPending = _rendered = _loadRequested = false;
  if (TryRenderAd()) {
    ShowRow();
    return true;
  }
  _rendered = _refreshPending = true;
  return false;
}

// The old ad remains in view until a new one is drawn. Clearing `_loadRequested` lets
// RequestLoadIfNeeded ask again.
void NativeLeaderboardAd::MarkForRefresh() {
  if (!_rendered) return;
  _loadRequested = false;
  _refreshPending = true;
  if (!TrySwapInReplacement()) RequestLoadIfNeeded();
}

void NativeLeaderboardAd::OnAnyNativeAdReady(Ads::IAdService* /*mediation*/) {
  if ((_rendered && !_refreshPending) || !_placementRequested || !IsEnabledForPlayer()) return;
  // The event is raised for native ads in general, so the row checks its own placement before it
  // draws.
  if (AdManager::IsNativeAdReady(Placement)) {
    if (_refreshPending) {
      TrySwapInReplacement();
      return;
    }
    _loadRequested = false;
    if (TryRenderAd()) ShowRow();
  } else if (_loadRequested) {
    _loadRequested = false;
    RequestLoadIfNeeded();
  }
}

void NativeLeaderboardAd::OnMediationInitialized(Ads::IAdService* mediation) {
  if (!mediation || !mediation->SupportsNativePlacement(Placement)) return;
  // A request noted earlier must not hold back the one made now that the mediation is ready.
  _loadRequested = false;
  RequestLoadIfNeeded();
}

void NativeLeaderboardAd::OnNativeAdAction(const Ads::AdActionMetaData& record) {
  // Several rows can share the placement, so the placement id alone would not tell them apart; the
  // address of the references does.
  if (record.adType != Ads::AdType::Native || !_rendered || record.NativeReferences != &_references) return;
  if (record.adAction != Ads::AdAction::Show && record.adAction != Ads::AdAction::FailedShow) return;
  if (Ads::NativeAdPlacements::Normalize(record.NativePlacementId) != Placement) return;
  if (record.adAction == Ads::AdAction::Show) return RevealImages();
  // The row was counted as rendered when the show was asked for. A failed show takes that back, or
  // RequestLoadIfNeeded would refuse to load another.
  _rendered = false;
  HideRow();
  RequestLoadIfNeeded();
}

void NativeLeaderboardAd::RevealImages() {
  for (Picture* image : {_wiring.iconImage, _wiring.adImage}) {
    if (!image) continue;
    // Each picture is judged by itself: if the network filled the icon but not the wide image,
    // only the icon appears.
    const bool holds = static_cast<bool>(image->GetSprite());
    image->SetEnabled(holds);
    image->GetNode().SetActive(holds);
  }
}

void NativeLeaderboardAd::PopulateContent(const Ads::NativeBannerAdData& data) {
  if (Label* title = _wiring.titleText) {
    // A text the ad does not bring is switched off with its node, so no words of an earlier ad
    // remain.
    title->GetNode().SetActive(!data.Title.empty());
    if (data.Title.empty()) {
      Log::Warning("[NativeLeaderboardAd] Native ad has no headline; the row will show only the description.");
    } else {
      Ads::NativeBannerView::SetAdText(title, data.Title, false);
    }
  }
  if (Label* description = _wiring.descriptionText) {
    description->GetNode().SetActive(!data.Description.empty());
    Ads::NativeBannerView::SetAdText(description, data.Description, false);
  }
  if (Label* cta = _wiring.ctaText) {
    cta->GetNode().SetActive(!data.CallToActionText.empty());
    Ads::NativeBannerView::SetAdText(cta, data.CallToActionText, true);
  }
  const auto show = [](Picture* image, const Sprite& sprite) {
    if (!image) return;
    image->GetNode().SetActive(static_cast<bool>(sprite));
    if (!sprite) return;
    image->SetSprite(sprite);
    // Needed after an ad that the network drew itself, since TryRenderAd disables the pictures for
    // those.
    image->SetEnabled(true);
  };
  show(_wiring.iconImage, data.IconImage);
  show(_wiring.adImage, data.LandscapeBannerImage);
}

void NativeLeaderboardAd::ValidateBindings() {
  // The exchange returns the old value: false on the first call, which goes on to the checks, and
  // true on later ones. Each row warns at most once.
  if (std::exchange(_bindingsValidated, true)) return;
  if (!_wiring.contentRoot)
    Log::Warning("NativeLeaderboardAd: contentRoot is not assigned; the hidden row will stay visible.");
  if (!_wiring.titleText) Log::Warning("NativeLeaderboardAd: titleText is not assigned.");
  if (!_wiring.ctaText) Log::Warning("NativeLeaderboardAd: ctaText is not assigned.");
  if (!_wiring.iconImage) Log::Warning("NativeLeaderboardAd: iconImage is not assigned.");
}

}  // namespace Brackenhold::Social::Leaderboards
