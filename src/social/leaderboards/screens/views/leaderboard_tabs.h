// The pieces of the board screens around the rows: a tab or category button whose click the page controller sets,
// and the card of one weekly league with its name, colours, prizes and the rows of its players.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/shape.h"
#include "game/records/resource_type.h"
#include "game/resources/views/reward_amount_row.h"
#include "social/leaderboards/leagues/leaderboard_segment.h"

namespace Brackenhold::inline Engine {
class LocalizedLabel;
}

namespace Brackenhold::Social::Leaderboards {

class LeaderboardTabButton final : public Component {
 public:
  struct Wiring {
    Button& vexaButton;
    Color activeColor;
    Color inactiveColor;
    Shape& background;
    /// The scene sets it; the code leaves it alone.
    Shape* border = nullptr;
    /// The label, which follows the background's colour.
    Label* label = nullptr;
    Color activeLabelColor;
    Color inactiveLabelColor;
  };

  explicit LeaderboardTabButton(const Wiring& wiring) : _wiring(wiring) {}

  void Initialize(std::function<void()> onClick) { _onClick = std::move(onClick); }
  void DeInitialize() { _onClick = {}; }
  void OnClick();
  void SetTabActive();
  void SetTabInactive();
  Button& GetButton() const { return _wiring.vexaButton; }

  /// What a click runs; the page controller writes it.
  std::function<void()> _onClick;

 private:
  void OnActivated() override { _wiring.vexaButton.onClick.Add({this, &LeaderboardTabButton::OnClick}); }
  void OnDeactivated() override { _wiring.vexaButton.onClick.Remove({this, &LeaderboardTabButton::OnClick}); }

  Wiring _wiring;
};

/// The look of one league's card.
struct LeaderboardSegmentUIDataModel {
  SegmentName segmentName = SegmentName::WordApprentices;
  Color backgroundColor;
  Color titleColor;
  Color borderColor;
  /// Replace the card's own prize cell and plus sign when set.
  Node& (*rewardAmountRow)(Node& parent) = nullptr;
  Node& (*plusObject)(Node& parent) = nullptr;
};

struct LeaderboardSegmentUIData {
  std::vector<LeaderboardSegmentUIDataModel> leaderboardSegmentUIDataModels;

  const LeaderboardSegmentUIDataModel* GetLeaderboardSegmentUIDataModelBySegmentName(SegmentName name) const;
  /// The six leagues' looks, from the apprentices' to the grand masters'.
  static const LeaderboardSegmentUIData& Shipped();
};

class LeaderboardSegmentObject final : public Component {
 public:
  struct Wiring {
    Label& nameText;
    LocalizedLabel& nameTerm;
    Shape& backgroundImage;
    Shape* borderImage = nullptr;
    Shape* separatorImage = nullptr;
    Node& rewardAmountRowParent;
    Node& (*rewardAmountRow)(Node& parent) = nullptr;
    Node& (*plusObject)(Node& parent) = nullptr;
    /// Holds the league's rows.
    Node& cardsPlacement;
  };

  explicit LeaderboardSegmentObject(const Wiring& wiring) : _wiring(wiring) {}

  void Initialize(const LeaderboardSegment* segment, const LeaderboardSegmentUIDataModel* uiData, int playerCount,
                  float playerRowHeight);
  /// Fits the card to its rows.
  void RefreshPlayerLayout();
  void SetSeparatorVisible(bool /*visible*/) {}
  Node& CardsPlacement() const { return _wiring.cardsPlacement; }
  int RewardCount() const { return static_cast<int>(_generatedRewardObjects.size()); }

 private:
  void OnDestroyed() override { _generatedRewardObjects.clear(); }

  void ApplyName(SegmentName segmentName);
  void ApplyStyle(const LeaderboardSegmentUIDataModel* uiData);
  void RebuildRewards(const std::optional<WeeklyLeaderboardRewardAmounts>& rewards);
  void AddReward(Game::ResourceType type, int amount);
  void ClearRewardObjects();
  void ConfigurePlayerLayout(int playerCount, float playerRowHeight);
  void SetPlayerLayoutHeight(float rowsHeight);

  Wiring _wiring;
  std::vector<Node*> _generatedRewardObjects;
};

/// A league card, its rows area empty.
LeaderboardSegmentObject& BuildLeaderboardSegment(Node& parent);
/// A pill with its term; the page styles it as a scope tab or a category button.
LeaderboardTabButton& BuildLeaderboardTabButton(Node& parent, std::string name, std::string term);

}  // namespace Brackenhold::Social::Leaderboards
