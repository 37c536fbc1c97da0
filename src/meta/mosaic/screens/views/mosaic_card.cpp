/*
 * Fills one picture card from a pattern, its progress and its availability, and keeps the card's
 * badge in step with the shard stock. The Initialize forms all lead to Setup, which stores the
 * state first and then lets the title, artwork, progress, badge and lock steps read it. Restored
 * regions are revealed through a one-row texture with a texel for each region mask id, drawn by
 * the preview material. Shard events are listened to only while the card is active or has just
 * been set up, and the list of registered events is what ends the listening again.
 */
#include "meta/mosaic/screens/views/mosaic_card.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/data_texture.h"
#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "meta/mosaic/model/mosaic_badge_utility.h"
#include "meta/mosaic/model/shipped_patterns.h"

namespace Brackenhold::Meta::Mosaic {
namespace {

/// The cards draw the small copies that the build makes, where there are some.
std::pair<SharedTexture, SharedTexture> CardTextures(const TilePatternSO& pattern) {
  // Both small copies must be there, so the artwork and its mask come from the same source and are
  // never mixed.
  if (const ShippedPattern* shipped = ShippedPatterns::Find(pattern.PatternId());
      shipped && shipped->cardArtwork && shipped->cardMask) {
    return {shipped->cardArtwork, shipped->cardMask};
  }
  return {pattern.PatternTexture(), pattern.RegionIdMaskTexture()};
}

}  // namespace

void MosaicCard::Initialize(const TilePatternSO* mosaic, std::optional<MosaicPatternProgress> progress,
                            int collectionNumber, Callback onClick) {
  Setup(mosaic, std::move(progress), nullptr, MosaicPatternAvailability::Unlocked, collectionNumber, std::move(onClick),
        {}, false);
}

void MosaicCard::Initialize(const TilePatternSO* mosaic, std::optional<MosaicPatternProgress> progress,
                            MosaicPatternAvailability availability, int collectionNumber, Callback onClick, Lock lock) {
  Setup(mosaic, std::move(progress), nullptr, availability, collectionNumber, std::move(onClick), lock, false);
}

void MosaicCard::Initialize(const TilePatternSO* mosaic, std::optional<MosaicPatternProgress> progress,
                            const MosaicPatternProgressRecord* progressRecord, MosaicPatternAvailability availability,
                            int collectionNumber, Callback onClick, Lock lock) {
  Setup(mosaic, std::move(progress), progressRecord, availability, collectionNumber, std::move(onClick), lock, true);
}

// The fields are stored before any step runs: SetProgress and RefreshBadge read _isUnlocked,
// SetArtwork reads the preview flag and the record, and SetTitle reads the collection number. A
// null pattern throws before anything on the card has changed.
void MosaicCard::Setup(const TilePatternSO* mosaic, std::optional<MosaicPatternProgress> progress,
                       const MosaicPatternProgressRecord* progressRecord, MosaicPatternAvailability availability,
                       int collectionNumber, Callback onClick, Lock lock, bool preview) {
  if (!mosaic) throw std::invalid_argument("mosaic");
  _activeMosaic = mosaic;
  // The record is copied, so the caller's may go away while shard events still refresh the badge
  // from this one.
  _activeProgressRecord = progressRecord ? std::optional(*progressRecord) : std::nullopt;
  _activeCollectionNumber = collectionNumber;
  _showsProgressPreview = preview;
  _isUnlocked = availability == MosaicPatternAvailability::Unlocked;

  SetTitle(progress);
  SetArtwork();
  SetProgress(progress);
  StartShardListening();
  RefreshBadge();
  SetLock(availability, lock);
  // A locked picture drops the caller's action. Other availabilities keep it, so a tap on a
  // picture that is not yet unlocked can still do something.
  _clickAction = availability == MosaicPatternAvailability::Locked ? Callback() : std::move(onClick);
  // A card can be set up again with another picture; removing the listener first keeps one tap
  // from counting twice.
  _wiring.button.onClick.Remove({this, &MosaicCard::OnClicked});
  _wiring.button.onClick.Add({this, &MosaicCard::OnClicked});
  // OnClicked calls the action without a check, so the button takes taps only when there is one.
  _wiring.button.SetInteractable(static_cast<bool>(_clickAction));
  GetNode().SetName("MosaicCard_" + mosaic->PatternId());
}

// Availability, record and click action are left alone. On a card that never went through Setup,
// _isUnlocked is still false, so RefreshBadge keeps the badge off when the card is activated.
void MosaicCard::InitializeForReward(const TilePatternSO* mosaic, int collectionNumber) {
  if (!mosaic) throw std::invalid_argument("mosaic");
  _activeMosaic = mosaic;
  _activeCollectionNumber = collectionNumber;
  _showsProgressPreview = false;
  _wiring.titleText.SetTerm("Mosaic/Collection", {{"number", collectionNumber}});
  GetNode().SetName("MosaicCard_" + mosaic->PatternId());
}

// Takes new progress for the same picture; lock, click action and shard listeners stay. The record
// is replaced first because the badge and the state texture are both worked out from it.
void MosaicCard::UpdateProgressPreview(std::optional<MosaicPatternProgress> progress,
                                       const MosaicPatternProgressRecord* progressRecord) {
  _activeProgressRecord = progressRecord ? std::optional(*progressRecord) : std::nullopt;
  SetTitle(progress);
  SetProgress(progress);
  RefreshBadge();
  if (_showsProgressPreview) UpdateProgressStateTexture();
}

void MosaicCard::SetTitle(const std::optional<MosaicPatternProgress>& progress) {
  if (!_activeMosaic) return;
  // The picture's name is given away only once it is complete; until then the title is the
  // collection number.
  if (progress && progress->IsCompleted()) {
    _wiring.titleText.SetTerm(_activeMosaic->DisplayName());
  } else {
    _wiring.titleText.SetTerm("Mosaic/Collection", {{"number", _activeCollectionNumber}});
  }
}

void MosaicCard::SetArtwork() {
  _wiring.image.SetMaterial(std::nullopt);
  // Width 0 marks that there is no state texture, so UpdateProgressStateTexture does nothing until
  // a preview has been configured for the new picture.
  _stateTextureWidth = 0;
  Node& image = _wiring.image.GetNode();
  // A preview card whose material can't be made hides its image rather than showing the whole
  // picture unrestored. A card without preview needs only the picture.
  const bool shows = _activeMosaic->PatternTexture() && (!_showsProgressPreview || ConfigureProgressPreview());
  image.SetActive(shows);
}

bool MosaicCard::ConfigureProgressPreview() {
  const TilePatternSO& pattern = *_activeMosaic;
  if (!pattern.RegionIdMaskTexture()) {
    Log::Warning("Mosaic pattern '{}' has no region mask for its card preview.", pattern.PatternId());
    return false;
  }
  const auto [artwork, mask] = CardTextures(pattern);
  const SharedTexture background = DataTexture::Load(DefaultEmptyBackgroundResource, Sampling::Repeating);
  // Mask ids start at 0, so the highest id plus one gives a texel for each: a highest id of 5
  // makes a row of 6. At least 2 texels are used.
  _stateTextureWidth = std::max(2, pattern.MaxRegionMaskId() + 1);
  std::optional<Material> material =
      Material::Find(PreviewShaderName, {{"_PatternTex", artwork},
                                         {"_RegionMaskTex", mask},
                                         {"_RegionStateTex", SharedTexture()},
                                         {"_RegionAvailabilityTex", DataTexture::FromRows(Image({2, 1}))},
                                         {"_StateTextureSize", static_cast<float>(_stateTextureWidth)},
                                         {"_SelectedRegionId", -1.0f},
                                         {"_PulseTime", 0.0f},
                                         {"_CompletionPulse", 0.0f},
                                         {"_EmptyTint", pattern.EmptyRegionTint()},
                                         {"_EmptyBackgroundTex", background},
                                         {"_EmptyBackgroundTiling", EmptyBackgroundTiling},
                                         {"_UseEmptyBackground", background ? 1.0f : 0.0f},
                                         {"_SeparatorColor", pattern.SeparatorColor()},
                                         // The grout's clean edge, as on the board, in the card's smaller texels.
                                         {"_EdgeCleanupRadius", 2.0f},
                                         {"_EdgeCleanupThreshold", 0.14f},
                                         {"_EdgeCleanupStrength", 1.0f}});
  if (!material) {
    Log::Error("Could not find Brackenhold/Mosaic/RegionRevealUI for the mosaic card preview.");
    return false;
  }
  // The material goes on before the state texture is written, because that is set as a property of
  // the image's material.
  _wiring.image.SetMaterial(std::move(material));
  UpdateProgressStateTexture();
  return true;
}

void MosaicCard::UpdateProgressStateTexture() {
  if (_stateTextureWidth < 1 || !_activeMosaic) return;
  Image row({_stateTextureWidth, 1});
  // Sorted once, for the hundreds of regions of the largest pictures.
  std::vector<std::string_view> restored;
  if (_activeProgressRecord) {
    // These views point into _activeProgressRecord, which must not change until the search below
    // is done.
    restored.assign(_activeProgressRecord->completedRegionIds.begin(), _activeProgressRecord->completedRegionIds.end());
  }
  std::ranges::sort(restored);
  for (const TilePatternSO::Region& region : _activeMosaic->Regions()) {
    // The mask id is the column in the row, so an id outside 0 to width - 1 has no texel to write.
    if (!region || region->RegionMaskId() < 0 || region->RegionMaskId() >= _stateTextureWidth) continue;
    if (Text::IsBlank(region->RegionId()) ||
        !std::ranges::binary_search(restored, std::string_view(region->RegionId())))
      continue;
    // A restored region without a shard is marked white. Alpha is forced to 1 whatever the shard's
    // colour carries; regions not restored keep the blank texel.
    const Color color = region->RequiredShard() ? region->RequiredShard()->VisualColor() : Color::White();
    row.At(region->RegionMaskId(), 0) = Pixel::From(color.WithAlpha(1));
  }
  _wiring.image.SetMaterialProperty("_RegionStateTex", DataTexture::FromRows(std::move(row)));
}

void MosaicCard::SetProgress(const std::optional<MosaicPatternProgress>& progress) {
  const int total = progress ? progress->TotalRegionCount() : 0;
  const int completed = progress ? progress->CompletedRegionCount() : 0;
  // The empty mark and the bar exclude each other: none completed shows the mark, one or more
  // shows the bar. Without progress, or while not unlocked, neither shows.
  const bool isEmpty = progress && _isUnlocked && completed == 0;
  _wiring.emptyPatternMark.SetActive(isEmpty);
  _wiring.emptyPatternText.SetActive(isEmpty);
  _wiring.progressbar.GetNode().SetActive(progress && _isUnlocked && completed >= 1);
  // The range is at least 1 long even with no regions. The value is held within it: 9 completed of
  // 8 counts as 8, and a negative count as 0.
  _wiring.progressbar.SetRange(0, static_cast<float>(std::max(1, total)));
  _wiring.progressbar.SetValueSilently(static_cast<float>(std::min(std::max(completed, 0), total)));
  // A completion of 0.375 reads "37.5%".
  _wiring.progressText.SetText(progress ? fmt::format("{:.1f}%", progress->Completion01() * 100) : "%");
}

void MosaicCard::SetLock(MosaicPatternAvailability availability, Lock lock) {
  _wiring.lockState.SetActive(availability != MosaicPatternAvailability::Unlocked);
  Node& text = _wiring.lockText.GetNode();
  if (lock.unlockLevel > 0) {
    _wiring.lockText.SetTerm("Mosaic/Lock/Level", {{"level", lock.unlockLevel}});
  } else if (lock.coinPrice > 0) {
    _wiring.lockText.SetTerm("Mosaic/Price", {{"value", lock.coinPrice}});
  }
  // With the default lock, level -1 and price 0, no term is set, so the text is hidden instead of
  // showing an earlier one.
  text.SetActive(lock.unlockLevel > 0 || lock.coinPrice > 0);
}

void MosaicCard::RefreshBadge() {
  const MosaicPatternProgressRecord* record = _activeProgressRecord ? &*_activeProgressRecord : nullptr;
  _wiring.badge.SetActive(_isUnlocked && MosaicBadgeUtility::HasRestorableRegion(_activeMosaic, record));
}

void MosaicCard::StartShardListening() {
  // Dropping the old listeners first lets this be called again for a new picture, or after
  // activation, without registering twice.
  StopShardListening();
  if (!_activeMosaic) return;
  for (const TilePatternSO::Region& region : _activeMosaic->Regions()) {
    const TileShardSO* shard = region ? region->RequiredShard() : nullptr;
    Game::GameEventResource* event = shard ? shard->ResourceChangedEvent() : nullptr;
    // Many regions can need the same shard. Its event is registered once, so one stock change
    // refreshes the badge once.
    if (!event || std::ranges::find(_shardChangedEvents, event) != _shardChangedEvents.end()) continue;
    event->RegisterListener({this, &MosaicCard::OnShardChanged});
    _shardChangedEvents.push_back(event);
  }
}

void MosaicCard::StopShardListening() {
  for (Game::GameEventResource* event : _shardChangedEvents)
    event->UnregisterListener({this, &MosaicCard::OnShardChanged});
  _shardChangedEvents.clear();
}

void MosaicCard::OnActivated() {
  _wiring.badgeText.SetText("!");
  if (!_activeMosaic) return;
  // Listeners are dropped on deactivation, so stock may have changed unnoticed; the badge is
  // worked out anew after registering.
  StartShardListening();
  RefreshBadge();
}

void MosaicCard::OnDestroyed() {
  // The button and the shard events hold callbacks to this card and must let go of them before it
  // is gone.
  _wiring.button.onClick.Remove({this, &MosaicCard::OnClicked});
  StopShardListening();
  _wiring.image.SetMaterial(std::nullopt);
}

}  // namespace Brackenhold::Meta::Mosaic
