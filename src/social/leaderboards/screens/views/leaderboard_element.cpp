/*
 * Shows one pooled leaderboard row, opens a profile when it is clicked, and moves its content
 * during a rank change. Spawning copies the row's data and despawning empties it; while it is
 * empty, clicks and profile changes do nothing. For the animation the content can be lifted into
 * an overlay, moved and renumbered, and a single reset undoes all of this. The reset runs on
 * spawn, despawn and deactivation, so a reused row starts in its own place. A profile resolved for
 * the row is kept for its next click until the row is spawned again or despawned.
 */
#include "social/leaderboards/screens/views/leaderboard_element.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/localization/localized_label.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout_hints.h"
#include "engine/ui/sorting_override.h"
#include "foundation/events/game_event_listener.h"
#include "meta/shop/services/catalog/shop_sprites.h"
#include "social/friends/profile/friends/friend_row_view.h"
#include "social/friends/profile/friends/player_name_digits.h"
#include "social/friends/profile/views/change_name_view.h"
#include "social/friends/profile/views/public_profile_view_request.h"
#include "social/friends/remote_avatars.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Social::Leaderboards {

void DespawnLeaderboardRow(Node& row) {
  // Uses the pool manager only if one already exists; otherwise the row is left alone.
  if (Ui::PoolManager* pools = Ui::PoolManager::Existing()) pools->Despawn(row);
}

void LeaderboardPrize::SetPrizeIcon(int prize, int rank) {
  // The icon follows the rank, while the prize amount goes into the text.
  _wiring.prizeIcon.SetSprite(Meta::Shop::ShopSprites().GetSpriteByReverseIndex(rank));
  _wiring.localizationParamsManager.SetParameter("value", prize);
}

void LeaderboardElement::OnCreated() {
  // Taken before any animation has moved the content; resets and moves outside the overlay are
  // measured from it.
  _defaultPosition = _wiring.visualRoot.Position();
  Listen(this, Friends::playerProfileVariable->onValueSet, &LeaderboardElement::OnPlayerProfileChanged);
}

void LeaderboardElement::OnActivated() {
  _wiring.profileButton.onClick.Add({this, &LeaderboardElement::OpenPublicProfile});
}

void LeaderboardElement::OnDeactivated() {
  // Paired with the Add on activation, so a row that is switched off and on again does not open
  // the profile twice.
  _wiring.profileButton.onClick.Remove({this, &LeaderboardElement::OpenPublicProfile});
  StopAndResetRankAnimation();
}

void LeaderboardElement::OnSpawn(const Ui::PanelData& data) {
  ClearCachedProfile();
  StopAndResetRankAnimation();
  const auto* element = data.As<LeaderboardElementData>();
  // Data of another kind leaves the row as it looked, apart from the cleared profile and the reset
  // animation.
  if (!element) return;
  _data = *element;
  const LeaderboardProfileModel& player = _data->player;
  _wiring.score.SetScore(player.ScoreValue(), _data->Type);
  SetPlayerName(player.name);
  _wiring.background.SetColor(GetColor(_data->isPlayer));
  SetDisplayedRank(player.rank);
  Friends::RemoteAvatars::Show(_wiring.avatar, player.avatarSprite, player.avatarUrl);
  if (_wiring.prize) {
    // Switched off explicitly for a prize of 0, as a reused row may still show the one of its
    // former player.
    _wiring.prize->GetNode().SetActive(player.prize > 0);
    if (player.prize > 0) _wiring.prize->SetPrizeIcon(player.prize, player.rank);
  }
}

void LeaderboardElement::OnDespawn() {
  // The reset comes first because, while the row has data, it shows the real rank again and may
  // put a top player's material back; the material is then cleared below.
  StopAndResetRankAnimation();
  _data.reset();
  _wiring.background.SetMaterial(std::nullopt);
  ClearCachedProfile();
}

void LeaderboardElement::SetPlayerName(const std::string& name) {
  _wiring.nameBlock.SetText(
      Friends::PlayerNameDigits::Keep(Friends::FriendRowView::DisplayName(name), _wiring.nameBlock));
}

void LeaderboardElement::SetDisplayedRank(int rank) {
  _displayedRank = rank;
  _wiring.rank.SetRank(rank);
  // Cleared for every rank before the top three get theirs, so a row going from 3 to 4 loses the
  // shine.
  _wiring.background.SetMaterial(std::nullopt);
  if (rank >= 1 && rank <= 3) ApplyTopPlayerMaterial();
}

// A fresh random timing each time, so that the three shines do not sweep in step.
void LeaderboardElement::ApplyTopPlayerMaterial() {
  if (!_wiring.topPlayerMaterial) return;
  Material material = *_wiring.topPlayerMaterial;
  // The property is set only on a material that has it. A base timing of 2 gives a value between
  // 2.5 and 3.5.
  if (material.Has(RandomTimingProperty)) {
    material.Set(RandomTimingProperty, _wiring.shaderRandomTiming + Random::Range(0.5f, 1.5f));
  }
  if (material.Has(DelayProperty)) material.Set(DelayProperty, _wiring.shaderDelay);
  _wiring.background.SetMaterial(std::move(material));
}

void LeaderboardElement::OnPlayerProfileChanged(const Friends::ProfileModel& profile) {
  // Only the player's own row follows the profile. Its data is updated along with the view, so the
  // two stay in agreement.
  if (!_data || !_data->isPlayer) return;
  _data->player.name = profile.name;
  _data->player.avatarSprite = profile.profilePic;
  _data->player.avatarUrl = profile.profilePicUrl;
  SetPlayerName(profile.name);
  Friends::RemoteAvatars::Show(_wiring.avatar, profile.profilePic, profile.profilePicUrl);
}

void LeaderboardElement::OpenPublicProfile() {
  if (!_data) return;
  // Copied, because the row may show somebody else by the time the profile is resolved.
  const std::string playerId = _data->player.playerId;
  // A row with a blank id has no profile to look up, and opens the same view as the player's own
  // row.
  if (_data->isPlayer || Text::Trim(playerId).empty()) {
    const Friends::ProfileModel& own =
        _wiring.profileVariable ? _wiring.profileVariable->Value() : Friends::playerProfileVariable->Value();
    Ui::PanelSignals::ShowPopup->Dispatch({Ui::LurbinPanelIds::CHANGENAMEVIEW,
                                           Friends::ChangeNameViewModel{.PlayerCurrentNameString = own.name,
                                                                        .PlayerCurrentAvatarUrl = own.profilePicUrl}});
    return;
  }
  // The answer may come after the row is gone, so the callback holds a handle and checks it
  // instead of using this directly.
  Handle<LeaderboardElement> self(this);
  Ui::PanelSignals::ShowPopup->Dispatch(
      {Ui::LurbinPanelIds::PUBLICPROFILEVIEW,
       Friends::PublicProfileViewRequest(
           _data->player, _data->Type, _cachedProfile, _profileKnownMissing,
           [self, playerId](const std::optional<CloudSave::PublicProfile::PublicProfileModel>& profile) {
             if (self) self->OnProfileResolved(playerId, profile);
           },
           true)});
}

void LeaderboardElement::OnProfileResolved(const std::string& playerId,
                                           const std::optional<CloudSave::PublicProfile::PublicProfileModel>& profile) {
  // A reused row may have another player by now; that player must not get this profile.
  if (!_data || _data->player.playerId != playerId) return;
  _cachedProfile = profile;
  // A missing profile is remembered too. The flag tells it apart from one not yet asked for, as
  // both leave the cached profile empty.
  _profileKnownMissing = !profile.has_value();
}

void LeaderboardElement::ClearCachedProfile() {
  _cachedProfile.reset();
  _profileKnownMissing = false;
}

// The rank animation.

void LeaderboardElement::StopMove() {
  _rankAnimationTween.Kill();
  _rankAnimationTween = {};
}

// Measures the offset from the row's centre in the row's own space, so the result follows the row
// when the list scrolls.
Vec2 LeaderboardElement::WorldPositionAtOffset(Vec2 offset) const {
  return GetNode().LocalToWorld(GetNode().LocalRect().Center() + offset);
}

void LeaderboardElement::PrepareVisualAtRank(int displayedRank, Vec2 visualOffset) {
  StopMove();
  // In the overlay the content no longer has the row as its parent, so its place has to be given
  // in world coordinates.
  if (_overlay) {
    _wiring.visualRoot.SetWorldPosition(WorldPositionAtOffset(visualOffset));
  } else {
    _wiring.visualRoot.SetPosition(_defaultPosition + visualOffset);
  }
  SetDisplayedRank(displayedRank);
}

Tween LeaderboardElement::AnimateRankSwap(Vec2 visualOffset, float duration, Ease ease) {
  StopMove();
  // A negative duration counts as 0.
  duration = std::max(duration, 0.0f);
  Node& visual = _wiring.visualRoot;
  Tween move;
  if (_overlay) {
    // The target follows the list while it scrolls during the move.
    const Vec2 start = _overlay->WorldToLocal(visual.WorldPosition());
    // The start is kept in the overlay's space and the target worked out anew at each step. At
    // progress 0.5 the content is halfway to where the row is at that moment.
    move = Tweens::Between(this, 0.0f, 1.0f, duration, [this, start, visualOffset](float progress) {
             if (!_overlay) return;
             const Vec2 target = _overlay->WorldToLocal(WorldPositionAtOffset(visualOffset));
             _wiring.visualRoot.SetWorldPosition(_overlay->LocalToWorld(start + (target - start) * progress));
           }).SetEase(ease);
  } else {
    move = Tweens::Position(visual).To(_defaultPosition + visualOffset, duration).SetEase(ease);
  }
  Tween sequence = Tweens::Sequence(this).Insert(0, move);
  // The growing and shrinking take at most 0.1 seconds each and never overlap. A move of 0.5 grows
  // until 0.1 and shrinks from 0.4; one of 0.15 gives each 0.075. A duration of 0 has no scaling.
  if (const float pop = std::min(duration * 0.5f, 0.1f); pop > 0) {
    sequence.Insert(0, Tweens::Scale(visual).To(Vec2(1.05f), pop).SetEase(Ease::OutBack));
    sequence.Insert(std::max(duration - pop, 0.0f), Tweens::Scale(visual).To(Vec2(1), pop).SetEase(Ease::InOutSine));
  }
  // The scale is set back to exactly 1, but the content stays at the offset it reached until it is
  // prepared again or reset.
  sequence.OnComplete({this, [this] {
                         _rankAnimationTween = {};
                         _wiring.visualRoot.SetScale(1);
                       }});
  _rankAnimationTween = sequence;
  return sequence;
}

// The list's layout ignores the lifted content, and the viewport still clips it; the row keeps its fixed height.
void LeaderboardElement::BeginRankAnimationVisualOverlay(Node& overlay) {
  // A second lift would save the overlay's anchors and position as the originals, and the row
  // could not be restored.
  if (_overlay) return;
  StopMove();
  Node& visual = _wiring.visualRoot;
  _rankAnimationOriginal = {.siblingIndex = visual.SiblingIndex(),
                            .anchorMin = visual.AnchorMin(),
                            .anchorMax = visual.AnchorMax(),
                            .pivot = visual.Pivot(),
                            .position = visual.Position(),
                            .sizeDelta = visual.SizeDelta(),
                            .scale = visual.Scale()};
  _overlay = &overlay;
  visual.GetOrAdd<LayoutHints>().SetIgnoreLayout(true);
  // Size and centre are read while the row is still the parent, then applied under the overlay so
  // that the content does not jump.
  const Vec2 size = visual.Size();
  const Vec2 centre = visual.LocalToWorld(visual.LocalRect().Center());
  visual.SetParent(overlay);
  // With both anchors on one point, the size delta is the whole size and no longer depends on the
  // parent.
  visual.SetAnchors(Vec2(0.5f), Vec2(0.5f)).SetPivot(Vec2(0.5f)).SetSizeDelta(size);
  visual.SetWorldPosition(centre);
  visual.BringToFront();
}

void LeaderboardElement::RestoreRankAnimationVisualOverlay() {
  if (!_overlay) return;
  // Emptied first, so that moves from here on are measured from the row again.
  _overlay = nullptr;
  Node& visual = _wiring.visualRoot;
  visual.SetParent(GetNode());
  // These values were read under the row, so they are put back after it has become the parent
  // again.
  visual.SetAnchors(_rankAnimationOriginal.anchorMin, _rankAnimationOriginal.anchorMax)
      .SetPivot(_rankAnimationOriginal.pivot)
      .SetSizeDelta(_rankAnimationOriginal.sizeDelta)
      .SetScale(_rankAnimationOriginal.scale)
      .SetPosition(_rankAnimationOriginal.position);
  visual.SetSiblingIndex(_rankAnimationOriginal.siblingIndex);
  // Looked up without adding, as without hints there is nothing to undo.
  if (auto* hints = visual.Get<LayoutHints>()) hints->SetIgnoreLayout(false);
}

void LeaderboardElement::BringRankAnimationVisualToFront() {
  _wiring.visualRoot.GetOrAdd<SortingOverride>().SetEnabled(true);
  // Remembered so that the reset switches the sorting off only if it was switched on here.
  _broughtToFront = true;
}

void LeaderboardElement::SetDisplayedRankDuringAnimation(int displayedRank) {
  // Compared before the call below overwrites the displayed rank. Haptics and click are for the
  // player's own row, and for a rank that really changed.
  const bool changed = displayedRank != _displayedRank;
  SetDisplayedRank(displayedRank);
  if (!changed || !IsPlayer()) return;
  if (_wiring.onHapticPresetPlayed) _wiring.onHapticPresetPlayed->Raise(_wiring.hapticPreset);
  if (_wiring.onClickSoundPlayed) _wiring.onClickSoundPlayed->Raise(_wiring.clickSound, 1.0f, 0.0f);
}

void LeaderboardElement::StopAndResetRankAnimation() {
  StopMove();
  // The parent is restored before the position is set, because the default position belongs to the
  // row's space and not the overlay's.
  RestoreRankAnimationVisualOverlay();
  if (_broughtToFront) {
    if (auto* front = _wiring.visualRoot.Get<SortingOverride>()) front->SetEnabled(false);
    _broughtToFront = false;
  }
  _wiring.visualRoot.SetPosition(_defaultPosition).SetScale(1);
  // The animation may have stopped at a rank in between; the row's data has the real one.
  if (_data) SetDisplayedRank(_data->player.rank);
}

}  // namespace Brackenhold::Social::Leaderboards
