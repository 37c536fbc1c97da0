/*
 * Turns a list of rank swaps into one tween sequence in which the player's row climbs past the
 * others. The step helpers first cut the list to what is visible and fits the time. BuildSequence
 * then measures a slot per rank, places each involved row at its old rank, and runs one long move
 * for the player with a short move for each crossed row, timed to the moment the player passes it.
 * Rows are put back at their layout place when the sequence completes, or at once when nothing
 * moves.
 */
#include "social/leaderboards/screens/views/leaderboard_rank_animation.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/tween/tweens.h"

namespace Brackenhold::Social::Leaderboards::LeaderboardRankAnimation {
namespace {

// Shares the slot map with the real ranks, which start at 1, so the key cannot clash with one. The
// spacing is stored in the x of that entry.
constexpr int kSpacingKey = -1;
constexpr float kMinimumStep = 0.01f;

bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

/// The row's centre in the container's space.
Vec2 PositionIn(const LeaderboardElement& row, const Node& container) {
  const Node& node = const_cast<LeaderboardElement&>(row).RowRectTransform();
  return container.WorldToLocal(node.LocalToWorld(node.LocalRect().Center()));
}

}  // namespace

std::vector<LeaderboardRankSwapStep> GetVisibleRankUpSteps(const std::vector<LeaderboardRankSwapStep>& steps,
                                                           int lastVisibleRank) {
  // The first step alone decides the direction. With 10 as the last visible rank, the steps 12 to
  // 11, 11 to 10 and 10 to 9 leave only the last one. A fall in rank, or a last visible rank of
  // zero or less, keeps every step.
  if (steps.empty()) return {};
  const bool climbs = steps.front().PlayerNextRank < steps.front().PlayerPreviousRank;
  if (lastVisibleRank <= 0 || !climbs) return steps;
  std::vector<LeaderboardRankSwapStep> visible;
  std::ranges::copy_if(steps, std::back_inserter(visible),
                       [lastVisibleRank](const auto& step) { return step.PlayerPreviousRank <= lastVisibleRank; });
  return visible;
}

std::vector<LeaderboardRankSwapStep> GetVisibleRankUpSteps(const std::vector<LeaderboardRankSwapStep>& steps,
                                                           const std::vector<LeaderboardElement*>& rows) {
  // The lowest place is the largest rank number. Without rows it stays 0, which the other overload
  // reads as no limit.
  int lowest = 0;
  for (const LeaderboardElement* row : rows) {
    if (row) lowest = std::max(lowest, row->CurrentRank());
  }
  return GetVisibleRankUpSteps(steps, lowest);
}

float GetAdaptiveSwapDuration(int swapCount, float configuredSwapDuration, float minimumTotalDuration,
                              float maximumTotalDuration) {
  const float configured = std::max(configuredSwapDuration, kMinimumStep);
  const float minimum = std::max(minimumTotalDuration, 0.0f);
  // Raised to the minimum if it is smaller, because std::clamp needs ordered bounds.
  const float maximum = std::max(maximumTotalDuration, minimum);
  if (swapCount < 1) return configured;
  const float count = static_cast<float>(swapCount);
  // Twenty swaps of 0.3 seconds would take 6; with a maximum of 2 each gets 0.1. The floor per
  // step wins over the maximum: 500 swaps get 0.01 each and take 5 seconds, unless KeepLastSteps
  // trims them first.
  return std::max(std::clamp(configured * count, minimum, maximum) / count, kMinimumStep);
}

std::vector<LeaderboardRankSwapStep> KeepLastSteps(std::vector<LeaderboardRankSwapStep> steps,
                                                   float maximumTotalDuration) {
  // A maximum of 2 seconds fits 200 steps of the minimum length. The oldest steps are dropped so
  // that the climb still ends at the final rank, and at least one step is kept.
  const auto fit = static_cast<std::size_t>(std::max(1.0f, std::floor(maximumTotalDuration / kMinimumStep + 0.5f)));
  if (steps.size() > fit) steps.erase(steps.begin(), steps.end() - static_cast<std::ptrdiff_t>(fit));
  return steps;
}

RankSlots BuildRankSlots(const std::vector<LeaderboardElement*>& rows, const Node& rowsContainer,
                         float fallbackRankSpacing) {
  RankSlots slots;
  std::vector<int> measured;
  for (const LeaderboardElement* row : rows) {
    // The first row of a rank gives its slot; later rows with that rank and rows without a rank
    // are left out.
    if (!row || row->CurrentRank() < 1 || slots.contains(row->CurrentRank())) continue;
    slots[row->CurrentRank()] = PositionIn(*row, rowsContainer);
    measured.push_back(row->CurrentRank());
  }
  // An empty map carries no spacing entry either, and GetOffsetForRank answers it with a zero
  // offset.
  if (measured.empty()) return slots;
  std::ranges::sort(measured);
  const float spacing = CalculateRankSpacing(slots, measured, fallbackRankSpacing);
  // The moves are vertical only.
  const float x = slots[measured.front()].x;
  for (const int rank : measured) slots[rank].x = x;
  slots[kSpacingKey] = {spacing, 0};
  return slots;
}

// Averages the distance per rank over neighbouring measured ranks, which must be sorted, distinct
// and present in the slots. Ranks 3 and 6 standing 450 apart give 150. Pairs at the same height
// are skipped, and the fallback applies when no pair is left. The result is at least 1.
float CalculateRankSpacing(const RankSlots& rankSlots, const std::vector<int>& measuredRanks,
                           float fallbackRankSpacing) {
  float sum = 0;
  int pairs = 0;
  for (std::size_t index = 1; index < measuredRanks.size(); ++index) {
    const int upper = measuredRanks[index - 1];
    const int lower = measuredRanks[index];
    const float distance = std::abs(rankSlots.at(upper).y - rankSlots.at(lower).y);
    if (distance <= 0) continue;
    sum += distance / static_cast<float>(lower - upper);
    ++pairs;
  }
  return std::max(pairs > 0 ? sum / static_cast<float>(pairs) : fallbackRankSpacing, 1.0f);
}

Vec2 GetSlotPosition(int rank, const RankSlots& rankSlots) {
  if (const auto found = rankSlots.find(rank); found != rankSlots.end()) return found->second;
  const auto spacingEntry = rankSlots.find(kSpacingKey);
  const float spacing = spacingEntry == rankSlots.end() ? 1 : spacingEntry->second.x;
  // A rank without a row is extrapolated from the nearest measured one, with y falling as the rank
  // number grows. If rank 8 stands at -1050 and the spacing is 150, rank 10 lands at -1350.
  const std::pair<const int, Vec2>* nearest = nullptr;
  for (const auto& entry : rankSlots) {
    if (entry.first < 1) continue;
    if (!nearest || std::abs(entry.first - rank) < std::abs(nearest->first - rank)) nearest = &entry;
  }
  if (!nearest) return Vec2(0);
  return {nearest->second.x, nearest->second.y - spacing * static_cast<float>(rank - nearest->first)};
}

Vec2 GetOffsetForRank(const LeaderboardElement& row, int targetRank, const RankSlots& rankSlots,
                      const Node& rowsContainer) {
  if (rankSlots.empty()) return Vec2(0);
  // Measured from the row's own node and not from its visual, so an offset already applied to the
  // visual does not count twice.
  return GetSlotPosition(targetRank, rankSlots) - PositionIn(row, rowsContainer);
}

// Inverts the ease by trying 121 evenly spaced times and taking the one whose progress is closest.
// On a tie the earliest time wins, and the answer is no finer than 1/120.
float FindEaseTime(Ease ease, float targetProgress) {
  if (ease == Ease::Linear) return targetProgress;
  constexpr int kSamples = 120;
  float best = 0;
  float bestDistance = std::abs(EvaluateEase(ease, 0) - targetProgress);
  for (int sample = 1; sample <= kSamples; ++sample) {
    const float time = static_cast<float>(sample) / kSamples;
    const float distance = std::abs(EvaluateEase(ease, time) - targetProgress);
    if (distance < bestDistance) {
      best = time;
      bestDistance = distance;
    }
  }
  return best;
}

// Gives the time at which the eased player has covered each equal share of its way. Four steps
// over 2 seconds with a linear ease give 0, 0.5, 1, 1.5 and 2; a curved ease shifts the inner
// times.
std::vector<float> BuildStepBoundaryTimes(int stepCount, float totalDuration, Ease playerEase) {
  std::vector<float> times(static_cast<std::size_t>(std::max(stepCount, 0)) + 1, 0);
  times.back() = totalDuration;
  for (int index = 1; index < stepCount; ++index) {
    times[index] = FindEaseTime(playerEase, static_cast<float>(index) / static_cast<float>(stepCount)) * totalDuration;
  }
  for (int index = 0; index < stepCount; ++index) {
    float& next = times[index + 1];
    // Eases that start flat or overshoot can give equal or falling times, so each boundary is
    // pushed at least a millisecond past the one before it, which keeps the crossed rows' moves
    // from having no length.
    if (next < times[index] + 0.001f) {
      next = times[index] + 0.001f;
    } else if (next > totalDuration) {
      next = totalDuration;
    }
  }
  times.back() = totalDuration;
  return times;
}

Tween BuildSequence(const std::vector<LeaderboardRankSwapStep>& steps, const std::vector<LeaderboardElement*>& rows,
                    Node& rowsContainer, const Object* tweenId, const Settings& settings) {
  if (steps.empty() || rows.empty()) return {};
  std::map<std::string, LeaderboardElement*, std::less<>> byId;
  for (LeaderboardElement* row : rows) {
    if (row && row->PlayerId() && !Blank(*row->PlayerId())) byId.emplace(*row->PlayerId(), row);
  }
  const std::string& playerId = steps.front().PlayerId;
  const auto playerRow = byId.find(playerId);
  // Leaves before any row has been touched, so there is nothing to put back.
  if (Blank(playerId) || playerRow == byId.end()) return {};
  LeaderboardElement& player = *playerRow->second;

  // Where each row stood before the player reached it.
  std::vector<std::pair<std::string, int>> starts;
  std::set<std::string, std::less<>> recorded;
  const auto record = [&](const std::string& id, int rank) {
    // Only the first mention of an id counts: the player starts from the first step's previous
    // rank, and a row crossed more than once from its earliest one.
    if (!Blank(id) && recorded.insert(id).second) starts.emplace_back(id, rank);
  };
  for (const LeaderboardRankSwapStep& step : steps) {
    record(step.PlayerId, step.PlayerPreviousRank);
    record(step.CrossedPlayerId, step.CrossedPlayerPreviousRank);
  }
  const RankSlots slots = BuildRankSlots(rows, rowsContainer, settings.fallbackRankSpacing);
  std::vector<LeaderboardElement*> involved;
  for (const auto& [id, rank] : starts) {
    const auto row = byId.find(id);
    if (row == byId.end()) continue;
    // Ends whatever an earlier animation left on the row before the new starting offset is
    // applied.
    row->second->StopAndResetRankAnimation();
    row->second->PrepareVisualAtRank(rank, GetOffsetForRank(*row->second, rank, slots, rowsContainer));
    involved.push_back(row->second);
  }

  Tween sequence = Tweens::Sequence(tweenId);
  if (settings.startPaused) sequence.Pause();
  if (settings.onUpdate) sequence.OnUpdate(settings.onUpdate);
  const int count = static_cast<int>(steps.size());
  // The duration setting is per step: 0.2 seconds and five steps make a one-second climb.
  const float total = std::max(settings.duration, kMinimumStep) * static_cast<float>(count);
  const std::vector<float> times = BuildStepBoundaryTimes(count, total, settings.playerEase);

  if (settings.playerAnimationOverlay) {
    player.BeginRankAnimationVisualOverlay(*settings.playerAnimationOverlay);
  } else {
    player.BringRankAnimationVisualToFront();
  }
  bool moved = false;
  // One move covers the whole climb, so the player does not stop at each rank. The crossed rows
  // follow its ease through the boundary times.
  if (Tween move = player.AnimateRankSwap(GetOffsetForRank(player, steps.back().PlayerNextRank, slots, rowsContainer),
                                          total, settings.playerEase)) {
    sequence.Insert(0, move);
    moved = true;
  }
  Handle<LeaderboardElement> playerHandle(&player);
  for (int index = 0; index < count; ++index) {
    const LeaderboardRankSwapStep& step = steps[index];
    LeaderboardElement* crossed = nullptr;
    // A crossed player without a row here gets no move, but the step's callback still updates the
    // player's rank.
    if (!Blank(step.CrossedPlayerId) && step.CrossedPlayerId != playerId) {
      if (const auto row = byId.find(step.CrossedPlayerId); row != byId.end()) crossed = row->second;
    }
    if (crossed) {
      if (Tween move =
              crossed->AnimateRankSwap(GetOffsetForRank(*crossed, step.CrossedPlayerCurrentRank, slots, rowsContainer),
                                       times[index + 1] - times[index], settings.ease)) {
        sequence.Insert(times[index], move);
        moved = true;
      }
    }
    Handle<LeaderboardElement> crossedHandle(crossed);
    const int nextRank = step.PlayerNextRank;
    const int crossedRank = step.CrossedPlayerCurrentRank;
    // The numbers change at the end of the step, when the two rows have passed each other. The
    // handles are tested then because a row may be gone by that time.
    sequence.InsertCallback(times[index + 1], {tweenId, [playerHandle, crossedHandle, nextRank, crossedRank] {
                                                 if (playerHandle)
                                                   playerHandle->SetDisplayedRankDuringAnimation(nextRank);
                                                 if (crossedHandle) crossedHandle->SetDisplayedRank(crossedRank);
                                               }});
  }

  std::vector<Handle<LeaderboardElement>> putBack(involved.begin(), involved.end());
  const auto restore = [putBack] {
    for (const Handle<LeaderboardElement>& row : putBack) {
      if (row) row->StopAndResetRankAnimation();
    }
  };
  if (moved && total > 0) {
    Callback onComplete = settings.onComplete;
    sequence.OnComplete({tweenId, [restore, onComplete] {
                           // The rows are back in place before the caller's callback runs, so it
                           // can rebuild or refresh the list.
                           restore();
                           if (onComplete) onComplete();
                         }});
    return sequence;
  }
  // No row had a move to make, so the rows are put back now. The caller gets an empty tween and
  // onComplete is not called.
  restore();
  sequence.Kill();
  return {};
}

}  // namespace Brackenhold::Social::Leaderboards::LeaderboardRankAnimation
