/*
 * Turns board events into material input for the mosaic graphic. The source is either a session or
 * a manager, stock and event bus; where both could answer, the session is asked first.
 * InitializeVisuals builds the material and fills both texel rows from the current board. After
 * that, handlers and routines edit the rows and mark them dirty for the late flush, while single
 * floats go straight to the material. _hasMaterial gates this work, so events and routines that
 * outlive the visuals do no harm. Subscriptions are tied to the stored handles and must be dropped
 * before those handles change.
 */
#include "meta/mosaic/board/rendering/tile_mosaic_renderer.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/render/data_texture.h"
#include "engine/scene/node.h"
#include "meta/mosaic/board/masks/mosaic_pattern_pictures.h"
#include "meta/mosaic/board/model/shard_inventory_manager.h"
#include "meta/mosaic/board/model/tile_pattern_manager.h"
#include "meta/mosaic/board/session/i_mosaic_restoration_session.h"

namespace Brackenhold::Meta::Mosaic {
namespace {

// A region without a shard is drawn white, so callers need no null check of their own.
Color ColorOf(const TileShardSO* shard) { return shard ? shard->VisualColor() : Color::White(); }

// The session interface does not derive from Object, so the dynamic_cast looks across to the
// object that implements it, and the handle is made from both. A null session, or one that is not
// an Object, gives an empty handle.
Handle<IMosaicRestorationSession> HandleOf(IMosaicRestorationSession* session) {
  const auto* owner = dynamic_cast<const Object*>(session);
  return owner ? Handle<IMosaicRestorationSession>(*session, *owner) : nullptr;
}

/// What the material reads until the pattern's pictures are in: no region anywhere, so the board shows its grout.
PerRun<SharedTexture> noPicture{[] { return DataTexture::FromRows(Image({1, 1})); }};

// Makes an N by 1 image, so the texel at index i belongs to mask id i. The texels are copied
// because the caller keeps its row and goes on editing it.
SharedTexture RowTexture(const std::vector<Pixel>& texels) {
  Image row({static_cast<int>(texels.size()), 1});
  std::ranges::copy(texels, row.Data());
  return DataTexture::FromRows(std::move(row));
}

}  // namespace

void TileMosaicRenderer::Configure(Graphic* image, TilePatternManager* manager, ShardInventoryManager* inventory,
                                   MosaicEventBus* bus, std::optional<Material> shader) {
  // Must come before the handles below change: Unsubscribe reaches the old source through them,
  // and afterwards the old source would still hold this renderer's handlers.
  Unsubscribe();
  // A session left here would still be asked first by ActivePattern, IsRegionCompleted and
  // AmountOf, and the new manager would be ignored.
  _session = nullptr;
  _targetImage = image;
  _patternManager = manager;
  _inventoryManager = inventory;
  _eventBus = bus;
  _shader = std::move(shader);
  Subscribe();
  // An inactive renderer is only rewired here; its visuals are not built by this call.
  if (IsActiveAndEnabled()) InitializeVisuals();
}

void TileMosaicRenderer::Configure(Graphic* image, IMosaicRestorationSession* restorationSession,
                                   std::optional<Material> shader) {
  Unsubscribe();
  _targetImage = image;
  _session = HandleOf(restorationSession);
  _shader = std::move(shader);
  // Session mode drops the manager's handles, so that once the session is cleared nothing falls
  // back to an earlier board.
  _patternManager = nullptr;
  _inventoryManager = nullptr;
  _eventBus = nullptr;
  Subscribe();
  if (IsActiveAndEnabled()) InitializeVisuals();
}

// Does nothing in manager mode. The handlers are removed while the handle still leads to the
// session, and only then is it emptied.
void TileMosaicRenderer::ClearSession() {
  if (!_session) return;
  Unsubscribe();
  _session = nullptr;
  ReleaseVisuals();
}

Node& TileMosaicRenderer::TargetRect() const { return _targetImage ? _targetImage->GetNode() : GetNode(); }

// Null when there is no source or the source has no pattern; callers treat both alike and draw
// nothing new.
const TilePatternSO* TileMosaicRenderer::ActivePattern() const {
  if (_session) return _session->ActivePattern();
  return _patternManager ? _patternManager->ActivePattern() : nullptr;
}

void TileMosaicRenderer::OnDestroyed() {
  Unsubscribe();
  ReleaseVisuals();
}

// Sources.

void TileMosaicRenderer::Subscribe() {
  // Unsubscribing first keeps any handler from being registered twice.
  Unsubscribe();
  // One source is followed, never both: the bus is used only when there is no session. An event
  // added to one branch is needed in the other as well, and in Unsubscribe.
  if (IMosaicRestorationSession* session = _session.Get()) {
    session->SubscribeShardSelected({this, &TileMosaicRenderer::HandleShardSelected});
    session->SubscribeInventoryChanged({this, &TileMosaicRenderer::HandleInventoryChanged});
    session->SubscribeRegionCompleted({this, &TileMosaicRenderer::HandleRegionCompleted});
    session->SubscribeRegionSelected({this, &TileMosaicRenderer::HandleRegionSelected});
    session->SubscribePatternCompleted({this, &TileMosaicRenderer::HandlePatternCompleted});
    session->SubscribeRegionReservationChanged({this, &TileMosaicRenderer::HandleRegionReservationChanged});
  } else if (MosaicEventBus* bus = _eventBus.Get()) {
    bus->ShardSelected.Subscribe({this, &TileMosaicRenderer::HandleShardSelected});
    bus->InventoryChanged.Subscribe({this, &TileMosaicRenderer::HandleInventoryChanged});
    bus->RegionCompleted.Subscribe({this, &TileMosaicRenderer::HandleRegionCompleted});
    bus->RegionSelected.Subscribe({this, &TileMosaicRenderer::HandleRegionSelected});
    bus->PatternCompleted.Subscribe({this, &TileMosaicRenderer::HandlePatternCompleted});
    bus->RegionReservationChanged.Subscribe({this, &TileMosaicRenderer::HandleRegionReservationChanged});
    // Only the bus announces a loaded pattern. In session mode the visuals are built by Configure,
    // OnStarted or a completed region that finds no material.
    bus->PatternLoaded.Subscribe({this, &TileMosaicRenderer::HandlePatternLoaded});
  }
}

// Checks both sources, unlike Subscribe, so it holds whichever mode was set before. Each line has
// to name the same object and method that Subscribe registered.
void TileMosaicRenderer::Unsubscribe() {
  if (IMosaicRestorationSession* session = _session.Get()) {
    session->UnsubscribeShardSelected({this, &TileMosaicRenderer::HandleShardSelected});
    session->UnsubscribeInventoryChanged({this, &TileMosaicRenderer::HandleInventoryChanged});
    session->UnsubscribeRegionCompleted({this, &TileMosaicRenderer::HandleRegionCompleted});
    session->UnsubscribeRegionSelected({this, &TileMosaicRenderer::HandleRegionSelected});
    session->UnsubscribePatternCompleted({this, &TileMosaicRenderer::HandlePatternCompleted});
    session->UnsubscribeRegionReservationChanged({this, &TileMosaicRenderer::HandleRegionReservationChanged});
  }
  if (MosaicEventBus* bus = _eventBus.Get()) {
    bus->ShardSelected.Unsubscribe({this, &TileMosaicRenderer::HandleShardSelected});
    bus->InventoryChanged.Unsubscribe({this, &TileMosaicRenderer::HandleInventoryChanged});
    bus->RegionCompleted.Unsubscribe({this, &TileMosaicRenderer::HandleRegionCompleted});
    bus->RegionSelected.Unsubscribe({this, &TileMosaicRenderer::HandleRegionSelected});
    bus->PatternCompleted.Unsubscribe({this, &TileMosaicRenderer::HandlePatternCompleted});
    bus->RegionReservationChanged.Unsubscribe({this, &TileMosaicRenderer::HandleRegionReservationChanged});
    bus->PatternLoaded.Unsubscribe({this, &TileMosaicRenderer::HandlePatternLoaded});
  }
}

// A position without a runtime state counts as not completed, and so does every region while there
// is no source.
bool TileMosaicRenderer::IsRegionCompleted(const TilePatternRegionDefinition& region) const {
  if (_session) return _session->IsRegionCompleted(region.Position());
  const TileRegionRuntimeState* state = _patternManager ? _patternManager->TryGetState(region.Position()) : nullptr;
  return state && state->IsCompleted();
}

// Without a source the amount is 0, which makes RefreshAvailability offer no region.
int TileMosaicRenderer::AmountOf(const TileShardSO* shard) const {
  if (_session) return _session->GetShardAmount(shard);
  return _inventoryManager ? _inventoryManager->GetAmount(shard) : 0;
}

// Visuals.

void TileMosaicRenderer::InitializeVisuals() {
  const TilePatternSO* pattern = ActivePattern();
  if (!pattern) return;
  if (!_targetImage) return Log::Error("TileMosaicRenderer is missing its target image.");
  // Starts from nothing, so a second call cannot leave reveals of the earlier pattern writing into
  // the new rows. It also forgets the selected shard, so the availability row stays empty until a
  // shard is selected again.
  ReleaseVisuals();

  // Mask ids index the row directly, so it needs one texel more than the highest id: a highest id
  // of 12 gives 13 texels, 0 to 12. The width is at least 2, even when the highest id is 0.
  _stateTextureWidth = std::max(2, pattern->MaxRegionMaskId() + 1);
  _stateValues.assign(_stateTextureWidth, Pixel{});
  _availabilityValues.assign(_stateTextureWidth, Pixel{});

  SharedTexture background = _settings.emptyBackgroundTexture;
  // Repeating sampling lets the tile bed be drawn several times across the picture, as the tiling
  // factor below asks.
  if (!background) background = DataTexture::Load(kEmptyBackgroundName, Sampling::Repeating);
  // The two region rows start empty and are set by the flush at the end of this method. A selected
  // id of -1 means none, since texel ids start at 0.
  const Material::Properties properties{
      {"_PatternTex", *noPicture},
      {"_RegionMaskTex", *noPicture},
      {"_RegionStateTex", SharedTexture()},
      {"_RegionAvailabilityTex", SharedTexture()},
      {"_StateTextureSize", static_cast<float>(_stateTextureWidth)},
      {"_SelectedRegionId", -1.0f},
      {"_PulseTime", 0.0f},
      {"_CompletionPulse", 0.0f},
      {"_EmptyTint", pattern->EmptyRegionTint()},
      {"_EmptyBackgroundTex", background},
      {"_EmptyBackgroundTiling", std::max(1.0f, _settings.emptyBackgroundTiling)},
      {"_UseEmptyBackground", background ? 1.0f : 0.0f},
      {"_SeparatorColor", pattern->SeparatorColor()},
      {"_EdgeCleanupRadius", _settings.edgeCleanupRadius},
      {"_EdgeCleanupThreshold", _settings.edgeCleanupThreshold},
      {"_EdgeCleanupStrength", _settings.edgeCleanupStrength},
  };
  std::optional<Material> material;
  // A shader passed to Configure wins over the one in the settings; the lookup by name is used
  // only when both are missing.
  if (const auto& chosen = _shader ? _shader : _settings.mosaicShader) {
    material.emplace(chosen->Name(), chosen->Code(), properties);
  } else {
    material = Material::Find(kShaderName, properties);
  }
  // The old visuals are already released here and _hasMaterial stays false, so a later completed
  // region tries the whole setup again.
  if (!material) return Log::Error("Could not find Brackenhold/Mosaic/RegionRevealUI shader.");
  _targetImage->SetMaterial(std::move(material));
  // Must be set before ShowPictures and FlushTextureUpdates, which return at once without it.
  _hasMaterial = true;
  // The pictures are read on a worker as the board opens, so that its first frame decodes neither.
  const Task<SharedPatternPictures> reading = MosaicPatternPictureReader::Read(*pattern);
  // Pictures that were read before go on at once. Otherwise the board shows the blank picture
  // until the callback, which may run after the pattern has changed; ShowPictures checks for that.
  if (reading.IsDone()) {
    ShowPictures(*pattern);
  } else {
    reading.OnDone({this, [this, pattern] { ShowPictures(*pattern); }});
  }

  // Every region is first written with its colour and progress 0. MarkCompletedRegions then raises
  // the finished ones to 1, so the order of the two steps matters.
  for (const auto& region : pattern->Regions()) {
    if (!region) continue;
    _progressByMaskId[region->RegionMaskId()] = 0;
    _colorByMaskId[region->RegionMaskId()] = ColorOf(region->RequiredShard());
    WriteStateTexel(region->RegionMaskId(), ColorOf(region->RequiredShard()), 0);
  }
  MarkCompletedRegions();
  RefreshAvailability();
  // Flushed now, without waiting for LateTick, so that the material does not stay without its
  // rows.
  FlushTextureUpdates();
}

// May be called late by the picture reader. If the visuals were released or another pattern became
// active meanwhile, the call is ignored, so old pictures cannot land on a new board.
void TileMosaicRenderer::ShowPictures(const TilePatternSO& pattern) {
  if (!_hasMaterial || !_targetImage || ActivePattern() != &pattern) return;
  // A picture that could not be read is left to the back end as it stands.
  const SharedPatternPictures pictures = MosaicPatternPictureReader::IfRead(pattern);
  _targetImage->SetMaterialProperty("_PatternTex", pictures ? pictures->artwork : pattern.PatternTexture());
  _targetImage->SetMaterialProperty("_RegionMaskTex", pictures ? pictures->mask : pattern.RegionIdMaskTexture());
}

// Can be called repeatedly and with nothing built. Routines are stopped before the maps and rows
// they write to are cleared.
void TileMosaicRenderer::ReleaseVisuals() {
  StopRoutine(_pulseRoutine);
  StopRoutine(_completionRoutine);
  for (const auto& [maskId, reveal] : _revealRoutines) StopRoutine(reveal);
  _revealRoutines.clear();
  _progressByMaskId.clear();
  _colorByMaskId.clear();
  _selectedShard = nullptr;
  // The image's material is removed only if this renderer set one; a material from elsewhere
  // stays.
  if (_targetImage && _hasMaterial) _targetImage->SetMaterial(std::nullopt);
  _hasMaterial = false;
  _stateValues.clear();
  _availabilityValues.clear();
  _stateTexture = nullptr;
  _availabilityTexture = nullptr;
  _stateTextureWidth = 0;
  // Clearing the flags drops any pending flush of the emptied rows and lets the next change ask
  // for a wake again.
  _stateTextureDirty = false;
  _availabilityTextureDirty = false;
}

// Writes finished regions at full progress with no reveal, for boards that open partly restored.
void TileMosaicRenderer::MarkCompletedRegions() {
  const TilePatternSO* pattern = ActivePattern();
  if (!pattern) return;
  for (const auto& region : pattern->Regions()) {
    if (!region || !IsRegionCompleted(*region)) continue;
    const Color color = ColorOf(region->RequiredShard());
    _progressByMaskId[region->RegionMaskId()] = 1;
    _colorByMaskId[region->RegionMaskId()] = color;
    WriteStateTexel(region->RegionMaskId(), color, 1);
  }
}

void TileMosaicRenderer::RefreshAvailability() {
  const TilePatternSO* pattern = ActivePattern();
  // Brings the row back to the current width, which is 0 after a release; the range check below
  // then lets no id through.
  if (std::ssize(_availabilityValues) != _stateTextureWidth) _availabilityValues.resize(_stateTextureWidth);
  // The row is rebuilt from zero each time, so regions that were completed, or whose shard ran out
  // or was deselected, lose their mark without being tracked.
  std::ranges::fill(_availabilityValues, Pixel{});
  // All three must hold: a pattern, a selected shard and at least one of it in stock. With an
  // amount of 0 the row stays empty even if regions still need that shard.
  if (pattern && _selectedShard && AmountOf(_selectedShard) > 0) {
    for (const auto& region : pattern->Regions()) {
      if (!region || region->RequiredShard() != _selectedShard || IsRegionCompleted(*region)) continue;
      const int maskId = region->RegionMaskId();
      if (maskId >= 0 && maskId < _stateTextureWidth) _availabilityValues[maskId] = {255, 255, 255, 255};
    }
  }
  MarkDirty(_availabilityTextureDirty);
}

// Stores the region's colour in the colour channels and its reveal progress in alpha. Ids outside
// the row are ignored, which covers all ids once the visuals are released and the width is 0.
void TileMosaicRenderer::WriteStateTexel(int maskId, Color color, float progress) {
  if (maskId < 0 || maskId >= _stateTextureWidth) return;
  // Straight colour: the material reads it whatever the reveal's alpha.
  _stateValues[maskId] = Pixel::From(color.WithAlpha(Clamp01(progress)));
  MarkDirty(_stateTextureDirty);
}

// A change that comes after this frame's flush, from a reveal's last step or a shard's count, is flushed in a frame
// of its own.
void TileMosaicRenderer::MarkDirty(bool& dirty) {
  // The exchange asks for a wake only on the first change since the last flush, so writing forty
  // texels costs one wake.
  if (!std::exchange(dirty, true)) WakeIn(0);
}

void TileMosaicRenderer::FlushTextureUpdates() {
  // Without a material the dirty flags stay set; ReleaseVisuals, which runs first in every
  // rebuild, resets them.
  if (!_hasMaterial || !_targetImage) return;
  // A texture never changes: a changed row is a new one, made once a frame however many texels moved.
  if (_stateTextureDirty) {
    _stateTexture = RowTexture(_stateValues);
    _targetImage->SetMaterialProperty("_RegionStateTex", _stateTexture);
  }
  if (_availabilityTextureDirty) {
    _availabilityTexture = RowTexture(_availabilityValues);
    _targetImage->SetMaterialProperty("_RegionAvailabilityTex", _availabilityTexture);
  }
  _stateTextureDirty = false;
  _availabilityTextureDirty = false;
}

// Drops the value when there is no material, so routines may call it after their loop without
// checking again.
void TileMosaicRenderer::SetFloat(const char* name, float value) {
  if (_hasMaterial && _targetImage) _targetImage->SetMaterialProperty(name, value);
}

// Reads the row in memory, which may be ahead of the texture until the next flush. An id outside
// the row gives a zero pixel.
Pixel TileMosaicRenderer::StateTexel(int maskId) const {
  return maskId >= 0 && maskId < std::ssize(_stateValues) ? _stateValues[maskId] : Pixel{};
}

Pixel TileMosaicRenderer::AvailabilityTexel(int maskId) const {
  return maskId >= 0 && maskId < std::ssize(_availabilityValues) ? _availabilityValues[maskId] : Pixel{};
}

// The pointer is borrowed from the image and holds only while the image keeps this material.
const Material* TileMosaicRenderer::RuntimeMaterial() const {
  return _hasMaterial && _targetImage ? _targetImage->GetMaterial().get() : nullptr;
}

// Returns 0 for a missing material or property as well as for a stored 0. The name must belong to
// a float property, because std::get throws on any other type.
float TileMosaicRenderer::FloatProperty(const char* name) const {
  const Material* material = RuntimeMaterial();
  if (!material) return 0;
  const auto found = material->GetProperties().find(name);
  return found == material->GetProperties().end() ? 0 : std::get<float>(found->second);
}

// Events.

void TileMosaicRenderer::HandleRegionCompleted(const RegionCompletedEvent& event) {
  if (!event.Definition) return;
  // Visuals made now show the region completed, without a reveal.
  if (!_hasMaterial) return InitializeVisuals();
  const int maskId = event.Definition->RegionMaskId();
  const Color color = ColorOf(event.Shard);
  _colorByMaskId[maskId] = color;
  // A reveal still running for this region is stopped first, so two routines do not write the same
  // texel. The new one goes on from the progress already reached.
  if (const auto running = _revealRoutines.find(maskId); running != _revealRoutines.end()) StopRoutine(running->second);
  _revealRoutines[maskId] = StartRoutine(RevealRoutine(maskId, color));
  // The region no longer counts as open, so its availability mark goes now, without waiting for
  // the reveal to end.
  RefreshAvailability();
}

Routine TileMosaicRenderer::RevealRoutine(int maskId, Color color) {
  const auto known = _progressByMaskId.find(maskId);
  const float start = known == _progressByMaskId.end() ? 0 : known->second;
  float elapsed = 0;
  while (elapsed < _settings.revealDuration && _hasMaterial) {
    co_await NextFrame();
    elapsed += Time::UnscaledDelta();
    const float t = Clamp01(elapsed / _settings.revealDuration);
    const float eased = 1 - std::pow(1 - t, 3.0f);
    const float progress = start + (1 - start) * eased;
    _progressByMaskId[maskId] = progress;
    WriteStateTexel(maskId, color, progress);
  }
  // With the visuals gone, the maps were cleared too, and writing now would put stale entries
  // back.
  if (!_hasMaterial) co_return;
  _progressByMaskId[maskId] = 1;
  WriteStateTexel(maskId, color, 1);
  // The routine removes its own handle as its last step, so the map holds only reveals that have
  // not finished.
  _revealRoutines.erase(maskId);
}

// A null shard is a deselection: the row empties and the pulse is not started again.
void TileMosaicRenderer::HandleShardSelected(const ShardSelectedEvent& event) {
  _selectedShard = event.Shard;
  RefreshAvailability();
  RestartPulse();
}

void TileMosaicRenderer::RestartPulse() {
  StopRoutine(_pulseRoutine);
  if (_selectedShard) _pulseRoutine = StartRoutine(PulseRoutine());
}

// Passes seconds within the current breath, not a 0 to 1 phase: with a duration of 1.4, a counter
// of 1.5 is sent as about 0.1.
Routine TileMosaicRenderer::PulseRoutine() {
  float counter = 0;
  while (_selectedShard && _hasMaterial) {
    counter += Time::UnscaledDelta();
    SetFloat("_PulseTime", std::fmod(counter, _settings.selectionPulseDuration));
    co_await NextFrame();
  }
  SetFloat("_PulseTime", 0);
}

void TileMosaicRenderer::HandleInventoryChanged(const InventoryChangedEvent& /*event*/) { RefreshAvailability(); }

void TileMosaicRenderer::HandleRegionSelected(const RegionSelectedEvent& event) {
  const TilePatternSO* pattern = ActivePattern();
  if (!_hasMaterial || !pattern) return;
  // A position the pattern does not know leaves the earlier selection on the material.
  if (const TilePatternRegionDefinition* region = pattern->TryGetRegion(event.Position)) {
    SetFloat("_SelectedRegionId", static_cast<float>(region->RegionMaskId()));
  }
}

void TileMosaicRenderer::HandleRegionReservationChanged(const RegionReservationChangedEvent& event) {
  if (!event.Definition) return;
  // A reserved region ends the shard selection here, while a reservation that is lifted keeps it.
  // The selected region is cleared in both cases, and the pulse restarts only if a shard is still
  // selected.
  if (event.IsReserved) _selectedShard = nullptr;
  SetFloat("_SelectedRegionId", -1);
  RefreshAvailability();
  RestartPulse();
}

void TileMosaicRenderer::HandlePatternCompleted(const PatternCompletedEvent& /*event*/) {
  // A repeated completion starts the pulse over, so two routines do not write the same property.
  StopRoutine(_completionRoutine);
  _completionRoutine = StartRoutine(CompletionRoutine());
}

// Half a sine wave: 0 at the start, 1 at 0.425 of the 0.85 seconds, and back to 0. The exact 0 is
// set at the end because the sine of a float pi is only close to it.
Routine TileMosaicRenderer::CompletionRoutine() {
  float elapsed = 0;
  while (elapsed < kCompletionPulseSeconds) {
    co_await NextFrame();
    elapsed += Time::UnscaledDelta();
    SetFloat("_CompletionPulse", std::sin(Clamp01(elapsed / kCompletionPulseSeconds) * std::numbers::pi_v<float>));
  }
  SetFloat("_CompletionPulse", 0);
}

void TileMosaicRenderer::HandlePatternLoaded(const PatternLoadedEvent& event) {
  // A new pattern may have other mask ids and another row width, so everything is rebuilt.
  if (IsActiveAndEnabled() && event.Pattern) InitializeVisuals();
}

}  // namespace Brackenhold::Meta::Mosaic
