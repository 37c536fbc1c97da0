// The popup after a win that moved the player on a board: the board as a list, scrolled to the player's old place,
// and after a moment the player's row climbing (or falling) past the rows it passed, with a share of the climb. It
// commits nothing and asks for nothing; the win screen consumed the result's transition before opening it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/localization/localized_label.h"
#include "engine/tween/tween.h"
#include "engine/ui/scroll_view.h"
#include "social/leaderboards/rank/rankup_fetch_result.h"
#include "social/leaderboards/screens/views/leaderboard_element.h"
#include "ui/framework/vexa_panel.h"
#include "ui/widgets/share_button.h"

namespace Brackenhold::Social::Leaderboards {

class RankupViewPopup final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    const Ui::PoolTemplate* leaderboardElementTemplate = &kLeaderboardRow;
    /// Without one the own row takes the plain template.
    const Ui::PoolTemplate* playerLeaderboardTemplate = &kLeaderboardPlayerRow;
    /// The scroll view's content; following the player relies on that.
    Node& leaderboardElementsContainer;
    ScrollView& playersScroller;
    float rankSwapDuration = 0.24f;
    Ease rankSwapEase = Ease::OutCubic;
    Ease playerRankEase = Ease::OutCubic;
    float fallbackRankSpacing = 185;
    float rankAnimationStartDelay = 0.15f;
    float rankAnimationMinimumTotalDuration = 0.25f;
    float rankAnimationMaximumTotalDuration = 1.3f;
    /// Holds the headline's "percent".
    LocalizedLabel& parametersManager;
    Ui::ShareButton* shareButton = nullptr;
  };

  explicit RankupViewPopup(Wiring wiring);

  // For tests.
  const std::vector<LeaderboardElement*>& Rows() const { return _rows; }
  bool IsClimbing() const { return _rankAnimationSequence.IsActive(); }
  Tween Climb() const { return _rankAnimationSequence; }

 private:
  void OnCreated() override;
  void OnDeactivated() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;
  void OnShowTransitionComplete() override;

  void RenderAndAnimate(const LeaderboardRankupFetchResult& result);
  void CreateLeaderboardElements(const LeaderboardModel& board);
  void InitializeShareButton(const LeaderboardRankupFetchResult& result);
  void PlayClimb();
  void FollowPlayer();
  void ScrollToPlayer(int rank, const std::string& playerId, bool centerPlayer);
  void ScrollToRank(int rank);
  void ScrollTo(int index, bool centred);
  LeaderboardElement* PlayerRow() const;
  void CancelAnimation();
  void DespawnAll();
  void Release();

  Wiring _wiring;
  std::vector<Node*> _leaderboardElements;
  std::vector<LeaderboardElement*> _rows;
  Tween _rankAnimationSequence;
  Tween _rankAnimationStartDelayTween;
  std::string _renderedPlayerId;
  std::shared_ptr<LeaderboardRankupFetchResult> _pendingRankupResult;
};

Ui::VexaPanel& BuildRankUpPopup(Node& parent);

}  // namespace Brackenhold::Social::Leaderboards
