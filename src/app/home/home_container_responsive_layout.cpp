#include "app/home/home_container_responsive_layout.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"

namespace Brackenhold::App {
namespace {

constexpr float kHudStandIn = 0.1087f;
constexpr float kMoveTolerance = 0.5f;
constexpr double kDeckCheckSeconds = 0.5;

/// Depth first in child order: a child is tested by name before its subtree is searched. The subtree of `searched`, if
/// any, is passed over.
Node* FindByName(const Node* under, std::string_view name, const Node* searched = nullptr) {
  if (!under) return nullptr;
  // By index: the list of children is a copy, and the deck's search goes through the whole menu.
  for (int index = 0; index < under->ChildCount(); ++index) {
    Node& child = under->Child(index);
    if (child.Name() == name) return &child;
    if (&child == searched) continue;
    if (Node* found = FindByName(&child, name, searched)) return found;
  }
  return nullptr;
}

float Height(const Node* node) { return node ? node->Size().y : 0; }
float Width(const Node* node) { return node ? node->Size().x : 0; }
float Bottom(const Node& node) { return node.Position().y + node.LocalRect().min.y * node.Scale().y; }
float Top(const Node& node) { return node.Position().y + node.LocalRect().max.y * node.Scale().y; }

void PlaceAt(Node* node, Vec2 anchor, Vec2 position, float scale) {
  if (!node) return;
  node->SetAnchors(anchor, anchor).SetPivot(Anchor::kCenter).SetScale(scale).SetPosition(position);
}

}  // namespace

void HomeContainerResponsiveLayout::RequestLayout() {
  _layoutDirty = true;
  if (IsActiveAndEnabled()) ApplyLayout();
}

bool HomeContainerResponsiveLayout::HasDuels() const { return _elements.duels && _elements.duels->IsActiveSelf(); }

// Its activation, which follows at once, finds the parts and lays them out.
void HomeContainerResponsiveLayout::OnCreated() { TickOnlyInFramesThatRun(); }

void HomeContainerResponsiveLayout::OnActivated() {
  FindElements();
  _layoutDirty = true;
  ApplyLayout();
}

void HomeContainerResponsiveLayout::LateTick() {
  if (!_elements.center) FindElements();
  if (!_elements.center) return;
  if (!_layoutDirty && glm::distance(_elements.center->Size(), _lastCenterSize) <= kMoveTolerance && !DeckMoved()) {
    return;
  }
  ApplyLayout();
}

bool HomeContainerResponsiveLayout::DeckMoved() {
  const double now = Time::UnscaledElapsed();
  const bool moved = std::abs(DeckTop() - _lastDeckTop) > kMoveTolerance;
  if (now < _nextDeckCheck) {
    // A deck on its way, or a graphic in it that grew or shrank, is looked at again once its half second is up, even
    // if no frame follows then.
    if (moved) WakeIn(_nextDeckCheck - now);
    return false;
  }
  _nextDeckCheck = now + kDeckCheckSeconds;
  return moved;
}

void HomeContainerResponsiveLayout::FindElements() {
  Elements& e = _elements;
  e.safeArea = FindByName(&GetNode(), "SafeArea");
  e.hud = FindByName(e.safeArea, "HUD");
  e.center = FindByName(e.safeArea, "CenterContainer");
  e.stats = FindByName(e.center, "NewStatsContainer");
  if (!e.stats) e.stats = FindByName(e.center, "StatsContainer");
  e.homeButtons = FindByName(e.center, "HomeButtonContainer");
  e.dailyChallenge = FindByName(e.homeButtons, "DailyChallengeButton");
  e.multiplayer = FindByName(e.homeButtons, "MultiplayerButton");
  e.freeGem = FindByName(e.center, "FreeGemButtonMenu");
  e.dailyReward = FindByName(e.center, "DailyRewardButton");
  e.spinner = FindByName(e.center, "SpinnerHomeButton");
  e.specialOffer = FindByName(e.center, "SpecialOfferButton");
  e.duels = FindByName(e.center, "DuelsButton");
  // The nearest: the loading screen keeps clear of its own, in the scene of the menu too. Each step up passes over the
  // subtree that the step before searched.
  e.deck = nullptr;
  const Node* searched = nullptr;
  for (const Node* screen = GetNode().Parent(); screen && !e.deck; searched = screen, screen = screen->Parent()) {
    e.deck = FindByName(screen, "Deck", searched);
  }
}

void HomeContainerResponsiveLayout::ApplyLayout() {
  if (!_elements.center) FindElements();
  if (!_elements.center) return;
  PlaceCenterContainer();
  PlaceMultiplayerButton();
  const HomeLayoutMeasures measures = Measure();
  if (measures.center.x <= 0.01f || measures.center.y <= 0.01f) return;
  Place(PlanHomeLayout(_settings, measures));
  _lastCenterSize = measures.center;
  _lastDeckTop = measures.deckTop;
  _layoutDirty = false;
}

void HomeContainerResponsiveLayout::PlaceCenterContainer() const {
  const float hud = _elements.hud ? Height(_elements.hud) : kHudStandIn * _settings.referenceCenterSize.y;
  _elements.center->SetAnchors({0, 0}, {1, 1}).SetPivot(Anchor::kCenter).SetOffsets({0, 0}, {0, -hud});
}

void HomeContainerResponsiveLayout::PlaceMultiplayerButton() {
  Node* block = _elements.homeButtons;
  Node* daily = _elements.dailyChallenge;
  Node* multiplayer = _elements.multiplayer;
  if (!block || !daily || !multiplayer) return;
  multiplayer->SetAnchors({0, 0.5f}, {1, 0.5f}).SetPivot(Anchor::kCenter);
  multiplayer->SetSizeDelta({0, multiplayer->SizeDelta().y});
  const float y = Bottom(*daily) - _settings.multiplayerButtonGap - Height(multiplayer) * multiplayer->Scale().y / 2;
  multiplayer->SetPosition({0, y});

  // The block grows to hold its active buttons evenly about its middle, and never shrinks below its first height.
  if (_homeButtonsBaseHalfHeight < 0) _homeButtonsBaseHalfHeight = Height(block) / 2;
  float half = _homeButtonsBaseHalfHeight;
  for (const Node* child : block->Children()) {
    if (child->IsActiveSelf()) half = std::max({half, std::abs(Bottom(*child)), std::abs(Top(*child))});
  }
  block->SetHeight(2 * half);
}

HomeLayoutMeasures HomeContainerResponsiveLayout::Measure() const {
  const Elements& e = _elements;
  return {.center = e.center->Size(),
          .contentWidth = std::max(Width(e.stats), Width(e.homeButtons)),
          .topRow = std::max({_settings.cornerRowRoom, Height(e.freeGem), Height(e.dailyReward)}),
          .spinner = std::max(_settings.spinnerRoom, Height(e.spinner)),
          .hasSpinner = e.spinner != nullptr || _settings.spinnerRoom > 0,
          .stats = Height(e.stats),
          .home = Height(e.homeButtons),
          .duels = HasDuels() ? Height(e.duels) + _settings.duelsGap : 0,
          .hasDuels = HasDuels(),
          .deckTop = DeckTop()};
}

void HomeContainerResponsiveLayout::Place(const HomeLayoutPlan& plan) const {
  const Elements& e = _elements;
  const float s = plan.scale;
  const float pad = _settings.horizontalPadding;
  PlaceAt(e.freeGem, Anchor::kBottomLeft, {pad + Width(e.freeGem) * s / 2, plan.topY}, s);
  PlaceAt(e.dailyReward, Anchor::kBottomRight, {-(pad + Width(e.dailyReward) * s / 2), plan.topY}, s);
  if (e.spinner && e.dailyReward) {
    const float above = (Height(e.dailyReward) + Height(e.spinner)) * s / 2;
    PlaceAt(e.spinner, Anchor::kBottomRight, e.dailyReward->Position() + Vec2(0, above), s);
  } else if (e.spinner) {
    // Alone in the corner, it takes the daily reward's place.
    PlaceAt(e.spinner, Anchor::kBottomRight, {-(pad + Width(e.spinner) * s / 2), plan.topY}, s);
  }
  PlaceAt(e.specialOffer, Anchor::kBottomLeft,
          {pad + Width(e.specialOffer) * s / 2, plan.topY + _settings.specialOfferVerticalOffset * s}, s);
  PlaceAt(e.homeButtons, Anchor::kBottom, {0, plan.homeY}, s);
  if (HasDuels()) {
    const float y = plan.homeY - Height(e.homeButtons) * s / 2 - _settings.duelsGap * s - Height(e.duels) * s / 2;
    PlaceAt(e.duels, Anchor::kBottom, {0, y}, s);
  }
  PlaceAt(e.stats, Anchor::kBottom, {0, plan.statsY}, s);
}

float HomeContainerResponsiveLayout::DeckTop() const {
  const Node* deck = _elements.deck;
  const Node* center = _elements.center;
  if (!deck || !center || !deck->IsActiveInHierarchy()) return 0;
  float top = center->WorldToLocal({0, deck->WorldBounds().max.y}).y;
  for (const Graphic* graphic : deck->GetAllInChildren<Graphic>()) {
    if (!graphic->BlocksTouch()) continue;
    top = std::max(top, center->WorldToLocal({0, graphic->GetNode().WorldBounds().max.y}).y);
  }
  return std::max(0.0f, top - center->LocalRect().min.y);
}

}  // namespace Brackenhold::App
