// Plays a rank change once, as it happened: the rows involved stand at their old places with their old ranks, the
// player's row slides to its new place, and each row it passes steps one place aside as it goes by, its number ticking.
// Positions are in the space of the list's container; a larger y is higher, so a worse rank lies lower.
#pragma once

#include <map>
#include <vector>

#include "engine/core/ease.h"
#include "engine/tween/tween.h"
#include "social/leaderboards/rank/rank_snapshot.h"
#include "social/leaderboards/screens/views/leaderboard_element.h"

namespace Brackenhold::Social::Leaderboards::LeaderboardRankAnimation {

/// Rank to the centre of its row; the key -1 holds the spacing between ranks in its x.
using RankSlots = std::map<int, Vec2>;

/// A climb from below the rows starts at the lowest rank they show, `lastVisibleRank`.
std::vector<LeaderboardRankSwapStep> GetVisibleRankUpSteps(const std::vector<LeaderboardRankSwapStep>& steps,
                                                           int lastVisibleRank);
std::vector<LeaderboardRankSwapStep> GetVisibleRankUpSteps(const std::vector<LeaderboardRankSwapStep>& steps,
                                                           const std::vector<LeaderboardElement*>& rows);
/// Seconds of one step, so that the whole climb stays within its bounds.
float GetAdaptiveSwapDuration(int swapCount, float configuredSwapDuration, float minimumTotalDuration,
                              float maximumTotalDuration);
/// A caller keeps the last steps that fit its longest climb at 0.01 s each, so a long fall stays short.
std::vector<LeaderboardRankSwapStep> KeepLastSteps(std::vector<LeaderboardRankSwapStep> steps,
                                                   float maximumTotalDuration);

struct Settings {
  /// Seconds of one step.
  float duration = 0.28f;
  Ease ease = Ease::OutCubic;
  Ease playerEase = Ease::Linear;
  float fallbackRankSpacing = 185;
  bool startPaused = true;
  /// The player's row is lifted into it; without one it is only drawn on top.
  Node* playerAnimationOverlay = nullptr;
  Callback onComplete;
  Callback onUpdate;
};

/// None when there is nothing to play: no steps, no rows, or no row of the player.
Tween BuildSequence(const std::vector<LeaderboardRankSwapStep>& steps, const std::vector<LeaderboardElement*>& rows,
                    Node& rowsContainer, const Object* tweenId, const Settings& settings);

RankSlots BuildRankSlots(const std::vector<LeaderboardElement*>& rows, const Node& rowsContainer,
                         float fallbackRankSpacing);
float CalculateRankSpacing(const RankSlots& rankSlots, const std::vector<int>& measuredRanks,
                           float fallbackRankSpacing);
Vec2 GetSlotPosition(int rank, const RankSlots& rankSlots);
Vec2 GetOffsetForRank(const LeaderboardElement& row, int targetRank, const RankSlots& rankSlots,
                      const Node& rowsContainer);
std::vector<float> BuildStepBoundaryTimes(int stepCount, float totalDuration, Ease playerEase);
float FindEaseTime(Ease ease, float targetProgress);

}  // namespace Brackenhold::Social::Leaderboards::LeaderboardRankAnimation
