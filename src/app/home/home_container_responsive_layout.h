// Lays out the home page on any screen: the blocks keep their order from top to bottom, scale together, and stay
// clear of the tab bar. The elements are found by name, so an area's button takes its place by being there.
#pragma once

#include <string_view>

#include "app/home/home_layout_plan.h"
#include "engine/scene/component.h"

namespace Brackenhold::App {

class HomeContainerResponsiveLayout final : public Component {
 public:
  explicit HomeContainerResponsiveLayout(const HomeLayoutSettings& settings = {}) : _settings(settings) {}

  /// For a block whose presence changed.
  void RequestLayout();
  bool HasDuels() const;

 private:
  struct Elements {
    Node* safeArea = nullptr;
    Node* hud = nullptr;
    Node* center = nullptr;
    Node* stats = nullptr;
    Node* homeButtons = nullptr;
    Node* dailyChallenge = nullptr;
    Node* multiplayer = nullptr;
    Node* freeGem = nullptr;
    Node* dailyReward = nullptr;
    Node* spinner = nullptr;
    Node* specialOffer = nullptr;
    Node* duels = nullptr;
    Node* deck = nullptr;
  };

  void OnCreated() override;
  void OnActivated() override;
  void OnStarted() override { ApplyLayout(); }
  /// Only in the frames that run: what it compares changes in a frame, and a resize reaches it through its children.
  void LateTick() override;
  void OnRectResized() override { _layoutDirty = true; }
  /// In the same layout pass: a page that shrinks under a banner must not draw, or take a touch, with its blocks
  /// where they stood before.
  void OnChildResized() override { RequestLayout(); }

  void FindElements();
  void ApplyLayout();
  void PlaceCenterContainer() const;
  void PlaceMultiplayerButton();
  HomeLayoutMeasures Measure() const;
  void Place(const HomeLayoutPlan& plan) const;
  float DeckTop() const;
  bool DeckMoved();

  HomeLayoutSettings _settings;
  Elements _elements;
  float _homeButtonsBaseHalfHeight = -1;
  Vec2 _lastCenterSize{0};
  float _lastDeckTop = 0;
  bool _layoutDirty = true;
  double _nextDeckCheck = 0;
};

}  // namespace Brackenhold::App
