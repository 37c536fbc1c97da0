/*
 * Shows the player's row climbing from the previous rank to the current one. OnPanelShow only
 * keeps the fetched result and prepares sharing; OnShowTransitionComplete takes the result, and
 * RenderAndAnimate spawns the rows, builds the swap sequence and starts it at once or after a
 * delay. `_leaderboardElements` holds the spawned nodes and `_rows` their components, while
 * `_renderedPlayerId` tells which row to follow. Release clears all of this when the panel hides
 * or is deactivated.
 */
#include "social/leaderboards/screens/views/rankup_view_popup.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/core/enum_names.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout.h"
#include "game/language/persian_letter_replacer.h"
#include "social/leaderboards/screens/views/leaderboard_rank_animation.h"
#include "social/leaderboards/screens/views/leaderboard_view_controller.h"
#include "ui/framework/scroll_rect_extensions.h"

namespace Brackenhold::Social::Leaderboards {

namespace Extensions = Ui::ScrollRectExtensions;

RankupViewPopup::RankupViewPopup(Wiring wiring)
    : VexaPanel(Ui::LurbinPanelIds::RANKUPPOPUP, wiring.frame), _wiring(std::move(wiring)) {}

void RankupViewPopup::OnCreated() {
  VexaPanel::OnCreated();
  Ui::PoolManager& pools = Ui::PoolManager::Instance();
  if (_wiring.leaderboardElementTemplate) pools.EnsurePool(*_wiring.leaderboardElementTemplate, 50, false);
  // One is enough for the player's template, since CreateLeaderboardElements lets each player id
  // in once.
  if (_wiring.playerLeaderboardTemplate) pools.EnsurePool(*_wiring.playerLeaderboardTemplate, 1, false);
}

// Can run twice in a row, on hiding and on deactivation; the second run finds nothing left. The
// animation is cancelled before the rows are despawned, because CancelAnimation resets the rows
// still listed in `_rows`. Dropping the pending result keeps a late end of the transition from
// drawing it.
void RankupViewPopup::Release() {
  _pendingRankupResult.reset();
  if (_wiring.shareButton) _wiring.shareButton->Deinitialize();
  CancelAnimation();
  DespawnAll();
}

void RankupViewPopup::OnPanelHide() {
  Release();
  VexaPanel::OnPanelHide();
}

void RankupViewPopup::OnDeactivated() {
  Release();
  VexaPanel::OnDeactivated();
}

void RankupViewPopup::OnPanelShow(const Ui::PanelData& data) {
  // The panel may be shown again with rows of the last time still in place. DespawnAll also clears
  // `_renderedPlayerId`, so it has to run before the id is set below.
  CancelAnimation();
  DespawnAll();
  if (_wiring.shareButton) _wiring.shareButton->Deinitialize();
  const auto* result = data.As<std::shared_ptr<LeaderboardRankupFetchResult>>();
  // A payload of another type and an empty shared pointer both end as null, and the popup then
  // opens without rows.
  _pendingRankupResult = result ? *result : nullptr;
  if (!_pendingRankupResult || !_pendingRankupResult->Leaderboard) {
    _pendingRankupResult.reset();
    return;
  }
  const LeaderboardRankupFetchResult& shown = *_pendingRankupResult;
  // The snapshot's id goes first, then that of the board's own player; with neither the id is
  // empty and PlayerRow finds nobody.
  if (shown.CurrentSnapshot && !shown.CurrentSnapshot->PlayerId().empty()) {
    _renderedPlayerId = shown.CurrentSnapshot->PlayerId();
  } else {
    _renderedPlayerId = shown.Leaderboard->player ? shown.Leaderboard->player->playerId : std::string();
  }
  InitializeShareButton(shown);
}

// The rows are measured in their final layout, once the popup stands still.
void RankupViewPopup::OnShowTransitionComplete() {
  // The exchange takes the result out, so a second call draws nothing.
  const std::shared_ptr<LeaderboardRankupFetchResult> result = std::exchange(_pendingRankupResult, nullptr);
  if (result && result->Leaderboard && IsActiveAndEnabled()) RenderAndAnimate(*result);
}

void RankupViewPopup::RenderAndAnimate(const LeaderboardRankupFetchResult& result) {
  const LeaderboardModel& board = *result.Leaderboard;
  int currentRank = board.player ? board.player->rank : 0;
  std::string currentId = board.player ? board.player->playerId : std::string();
  // The snapshot overrides the board's player, so that rank and id come from the same moment as
  // the swap steps.
  if (result.CurrentSnapshot) {
    currentRank = result.CurrentSnapshot->PlayerRank();
    currentId = result.CurrentSnapshot->PlayerId();
  }
  _renderedPlayerId = currentId;
  CreateLeaderboardElements(board);
  // The new rows have to be laid out before their positions are used for scrolling and for the
  // swaps.
  Layout::RebuildNow(_wiring.leaderboardElementsContainer);
  // Without an earlier snapshot both ranks are equal, and the list is scrolled to the current one.
  const int previousRank = result.PreviousSnapshot ? result.PreviousSnapshot->PlayerRank() : currentRank;
  if (!result.HasRankChange() || _rows.empty()) {
    ScrollToPlayer(previousRank, currentId, true);
    return;
  }
  // The value is the number of places between the two ranks: from 12 to 9 it is 3.
  _wiring.parametersManager.SetParameter("percent", std::abs(previousRank - currentRank));
  // When there are too many steps the last ones are kept, so the climb still ends at the final
  // rank.
  const std::vector<LeaderboardRankSwapStep> steps = LeaderboardRankAnimation::KeepLastSteps(
      LeaderboardRankAnimation::GetVisibleRankUpSteps(
          result.SwapSteps, result.CurrentSnapshot ? result.CurrentSnapshot->HighestRank() : 0),
      _wiring.rankAnimationMaximumTotalDuration);
  if (!steps.empty()) {
    const float duration = LeaderboardRankAnimation::GetAdaptiveSwapDuration(
        static_cast<int>(steps.size()), _wiring.rankSwapDuration, _wiring.rankAnimationMinimumTotalDuration,
        _wiring.rankAnimationMaximumTotalDuration);
    // Built paused, so that the list can first be scrolled to the start of the climb. From then on
    // each update calls FollowPlayer, and completion lets go of the handle.
    _rankAnimationSequence =
        LeaderboardRankAnimation::BuildSequence(steps, _rows, _wiring.leaderboardElementsContainer, this,
                                                {.duration = duration,
                                                 .ease = _wiring.rankSwapEase,
                                                 .playerEase = _wiring.playerRankEase,
                                                 .fallbackRankSpacing = _wiring.fallbackRankSpacing,
                                                 .startPaused = true,
                                                 .playerAnimationOverlay = &_wiring.leaderboardElementsContainer,
                                                 .onComplete = {this, [this] { _rankAnimationSequence = {}; }},
                                                 .onUpdate = {this, &RankupViewPopup::FollowPlayer}});
  }
  // Reached both when no steps were left and when no sequence came of them; the list then simply
  // rests on the current rank.
  if (!_rankAnimationSequence.IsActive()) {
    ScrollToPlayer(currentRank, currentId, true);
    return;
  }
  Layout::RebuildNow(_wiring.leaderboardElementsContainer);
  // The first kept step gives the start, not `previousRank`. If a climb from 40 to 30 in steps of
  // one keeps only its last five, it starts at 35.
  ScrollToRank(steps.front().PlayerPreviousRank);
  if (_wiring.rankAnimationStartDelay <= 0) {
    PlayClimb();
    return;
  }
  // Unscaled, so a changed game speed does not stretch the wait.
  _rankAnimationStartDelayTween =
      Tweens::DelayedCall(this, _wiring.rankAnimationStartDelay, {this, &RankupViewPopup::PlayClimb}).SetUnscaled();
}

void RankupViewPopup::PlayClimb() {
  _rankAnimationStartDelayTween = {};
  // The sequence can have ended during the delay, so it is checked again before it plays.
  if (!_rankAnimationSequence.IsActive()) return;
  FollowPlayer();
  _rankAnimationSequence.Play();
}

void RankupViewPopup::CreateLeaderboardElements(const LeaderboardModel& board) {
  std::vector<LeaderboardProfileModel> players;
  std::set<std::string, std::less<>> taken;
  for (const LeaderboardProfileModel& row : board.players) {
    // Blank ids are left out and the first row of an id wins. Rows A, B, A give A, B; an own
    // player C missing from the board is added after the loop.
    if (!Text::IsBlank(row.playerId) && taken.insert(row.playerId).second) players.push_back(row);
  }
  const LeaderboardProfileModel* own = board.player ? &*board.player : nullptr;
  if (own && !Text::IsBlank(own->playerId) && taken.insert(own->playerId).second) players.push_back(*own);
  // Stable, so players of equal rank keep the order in which the board lists them.
  std::ranges::stable_sort(players, {}, &LeaderboardProfileModel::rank);
  for (const LeaderboardProfileModel& row : players) {
    const bool isPlayer = own && row.playerId == own->playerId;
    // Without a template for the player, the own row falls back to the common one, still marked as
    // the player's.
    const Ui::PoolTemplate* source = isPlayer && _wiring.playerLeaderboardTemplate ? _wiring.playerLeaderboardTemplate
                                                                                   : _wiring.leaderboardElementTemplate;
    if (!source) continue;
    Node& spawned = Ui::PoolManager::Instance().Spawn(
        *source, _wiring.leaderboardElementsContainer.WorldPosition(), 0,
        LeaderboardElementData{.player = isPlayer ? LeaderboardViewController::CopyForPlayerRow(row, own) : row,
                               .isPlayer = isPlayer,
                               .Type = board.leaderboardType},
        &_wiring.leaderboardElementsContainer);
    // Every spawned node is noted for despawning, even one without a LeaderboardElement; only
    // those with one enter `_rows`. ScrollTo uses an index in `_rows` as the place in the list, so
    // the rows must be spawned in rank order.
    _leaderboardElements.push_back(&spawned);
    if (auto* element = spawned.Get<LeaderboardElement>()) _rows.push_back(element);
  }
}

void RankupViewPopup::InitializeShareButton(const LeaderboardRankupFetchResult& result) {
  if (!_wiring.shareButton || !result.Leaderboard || !result.Leaderboard->player) return;
  const int current = result.CurrentSnapshot ? result.CurrentSnapshot->PlayerRank() : result.Leaderboard->player->rank;
  // Without an earlier snapshot the previous rank equals the current one, and the message tells of
  // 0 places.
  const int previous = result.PreviousSnapshot ? result.PreviousSnapshot->PlayerRank() : current;
  const std::string kind(EnumName(result.Leaderboard->leaderboardType));
  std::string board = Localization::TryTranslate("Leaderboard/LeaderboardType/" + kind).value_or("");
  // The name goes into a message outside the game's own labels, so its Persian letters are turned
  // back to their plain form.
  if (Game::PersianLetterReplacer::DoesTextContainPersianLetter(board)) {
    board = Game::PersianLetterReplacer::DenormalizePersianLetters(board);
  }
  // The type's name in code stands in when there is no translation or only a blank one.
  if (Text::IsBlank(board)) board = kind;
  // A climb from 12 to 9 sends 3 places, a fall from 9 to 12 sends 0, and a rank below 1 is
  // written as a dash.
  _wiring.shareButton->Initialize({.messageTerm = "Share/Leaderboard/RankupMessage",
                                   .subjectTerm = "Share/AskFriend/Subject",
                                   .placement = SharingPlacement::RankUp,
                                   .shareOnly = true,
                                   .attacheScreenshot = true,
                                   .messageArguments = {std::to_string(std::max(previous - current, 0)), board,
                                                        current < 1 ? "-" : std::to_string(current)}});
}

// Scrolling.

LeaderboardElement* RankupViewPopup::PlayerRow() const {
  // A blank id must not match a row whose own id is empty.
  if (Text::IsBlank(_renderedPlayerId)) return nullptr;
  const auto found = std::ranges::find_if(_rows, [this](const LeaderboardElement* row) {
    return row->PlayerId() && *row->PlayerId() == _renderedPlayerId;
  });
  return found == _rows.end() ? nullptr : *found;
}

void RankupViewPopup::ScrollTo(int index, bool centred) {
  ScrollView& scroller = _wiring.playersScroller;
  const int children = scroller.Content().ChildCount();
  // With ten rows, 14 becomes 9 and -2 becomes 0. The inner max keeps the upper bound from being
  // -1 for an empty list, which std::clamp does not allow.
  index = std::clamp(index, 0, std::max(static_cast<int>(_rows.size()) - 1, 0));
  // The first and last children cannot stand in the centre, so they go by index. After the clamp,
  // an index of at least 1 is sure to lie within `_rows`.
  if (centred && index >= 1 && index < children - 1) {
    Extensions::Scroll(scroller, Extensions::GetNormalizedPositionForChildAtCenter(scroller, &_rows[index]->GetNode()));
  } else {
    Extensions::ScrollToIndex(scroller, index);
  }
  // Leftover speed from a swipe would otherwise carry the list on from here.
  scroller.StopMovement();
}

void RankupViewPopup::ScrollToPlayer(int rank, const std::string& playerId, bool centerPlayer) {
  if (_rows.empty()) return;
  _wiring.playersScroller.StopMovement();
  Layout::RebuildNow(_wiring.playersScroller.Content());
  const std::string& target = Text::IsBlank(playerId) ? _renderedPlayerId : playerId;
  auto found = std::ranges::find_if(
      _rows, [&target](const LeaderboardElement* row) { return row->PlayerId() && *row->PlayerId() == target; });
  // A known id that has no row leads to the top. The search by rank below is only for an unknown
  // id, as it could otherwise land on somebody else.
  if (found == _rows.end() && !Text::IsBlank(target)) return ScrollTo(0, false);
  if (found == _rows.end()) {
    if (rank < 1) return ScrollTo(0, false);
    found = std::ranges::find(_rows, rank, &LeaderboardElement::CurrentRank);
    if (found == _rows.end()) return ScrollTo(0, false);
  }
  ScrollTo(static_cast<int>(found - _rows.begin()), centerPlayer);
}

void RankupViewPopup::ScrollToRank(int rank) {
  if (rank < 1 || _rows.empty()) return;
  ScrollView& scroller = _wiring.playersScroller;
  scroller.StopMovement();
  Layout::RebuildNow(scroller.Content());
  LeaderboardElement* player = PlayerRow();
  // While lifted, the player's visible part moves apart from its place in the list, so the scroll
  // aims at that part.
  if (player && player->IsLifted()) {
    Extensions::Scroll(scroller,
                       Extensions::GetNormalizedPositionForChildAtCenter(scroller, &player->RankAnimationVisualRoot()));
    return;
  }
  const auto found = std::ranges::find(_rows, rank, &LeaderboardElement::CurrentRank);
  if (found != _rows.end()) return ScrollTo(static_cast<int>(found - _rows.begin()), true);
  if (!player) return ScrollToPlayer(rank, _renderedPlayerId, true);
  // No row has the rank, so its place is reckoned from the player's. With the player at index 4
  // and rank 20, rank 23 gives 4 + 23 - 20 = 7. ScrollTo limits a result past the end, while a
  // negative one returns to the player.
  const int estimate =
      static_cast<int>(std::ranges::find(_rows, player) - _rows.begin()) + rank - player->CurrentRank();
  if (estimate < 0) return ScrollToPlayer(rank, _renderedPlayerId, true);
  ScrollTo(estimate, true);
}

void RankupViewPopup::FollowPlayer() {
  LeaderboardElement* player = PlayerRow();
  // Outside the climb no row is lifted, and the list is left where it is.
  if (!player || !player->IsLifted()) return;
  if (const std::optional<float> position = Extensions::TryGetNormalizedPositionForChildAtViewportEdge(
          _wiring.playersScroller, player->RankAnimationVisualRoot(), 1)) {
    Extensions::Scroll(_wiring.playersScroller, *position);
  }
}

void RankupViewPopup::CancelAnimation() {
  _rankAnimationStartDelayTween.Kill();
  _rankAnimationSequence.Kill();
  _rankAnimationStartDelayTween = {};
  _rankAnimationSequence = {};
  // The rows are pooled, so any shift left by a broken-off climb would show up at their next use.
  for (LeaderboardElement* row : _rows) row->StopAndResetRankAnimation();
}

void RankupViewPopup::DespawnAll() {
  for (Node* row : _leaderboardElements) DespawnLeaderboardRow(*row);
  _leaderboardElements.clear();
  _rows.clear();
  _renderedPlayerId.clear();
}

}  // namespace Brackenhold::Social::Leaderboards
