/*
 * Shows a reserved shard as a tile that flies from its button to its region, and reports how the
 * flight ended. PlayFlight enters the flight in _activeFlights, cuts the region's shape from the
 * pattern's pictures, takes a tile from the pool and starts a routine that runs the phases one
 * after another. If the pictures are still being read, the routine waits for them first.
 * FlightLanded is raised at touchdown, before the settling animation, and FlightCancelled when a
 * flight ends without landing. The shape cache holds one pair of mask and artwork at a time, and
 * finished tiles go back to the pool.
 */
#include "meta/mosaic/board/flying/mosaic_flying_tile_presenter.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "meta/mosaic/board/masks/mosaic_pattern_pictures.h"
#include "meta/mosaic/board/masks/mosaic_region_target_resolver.h"
#include "meta/mosaic/board/model/tile_pattern_manager.h"

namespace Brackenhold::Meta::Mosaic {
namespace {

namespace Resolver = MosaicRegionTargetResolver;

constexpr float kPi = std::numbers::pi_v<float>;
// SetOutline replaces the alpha, so only the red, green and blue given here reach the screen.
constexpr Color kOutlineColor{1, 0.88f, 0.55f, 0.78f};
/// The lean of the wind-up, as a share of the flight's tilt.
constexpr float kWindupLean = -0.22f;

/// Runs `apply` from 0 to 1 over `duration` seconds of unscaled time, ending in the frame that reaches 1.
Routine AnimatePhase(float duration, std::function<void(float)> apply) {
  // A phase without length still applies its end state, so the next phase starts from the right
  // pose and no frame is spent.
  if (duration <= 0) {
    apply(1);
    co_return;
  }
  float elapsed = 0;
  while (true) {
    co_await NextFrame();
    elapsed += Time::UnscaledDelta();
    // Clamped because the last frame mostly runs past the end; the surplus time is dropped, not
    // carried into the next phase.
    apply(Clamp01(elapsed / duration));
    if (elapsed >= duration) co_return;
  }
}

// The fallback covers vectors of length 0.1 or less, whose squared length is at most 0.01, and so
// avoids dividing by zero when start and destination coincide.
Vec2 NormalizedOr(Vec2 vector, Vec2 fallback) {
  return glm::dot(vector, vector) > 0.01f ? glm::normalize(vector) : fallback;
}

/// Our pixels run from the bottom row up; an image's from the top down.
Sprite SpriteOf(int width, int height, const std::vector<Pixel>& pixelsFromBottom) {
  Image image({width, height});
  // The vector must hold exactly width times height pixels: more would write past the image, fewer
  // would leave rows unset.
  std::copy(pixelsFromBottom.begin(), pixelsFromBottom.end(), image.Data());
  image.FlipVertically();
  return Sprite::FromImage(std::move(image));
}

}  // namespace

// Fast at first, then slowing: 0.5 gives 1 - 0.125 = 0.875. The input is not clamped, so callers
// keep it within 0 to 1.
float MosaicFlyingTilePresenter::EaseOutCubic(float v) { return 1 - std::pow(1 - v, 3.0f); }

float MosaicFlyingTilePresenter::SmoothStep01(float v) {
  // The clamp lets callers pass values outside 0 to 1; the tile's fade at the end of FlightRoutine
  // relies on it.
  const float c = Clamp01(v);
  return c * c * (3 - 2 * c);
}

// Runs from 0 to 1 but overshoots to about 1.1 near v = 0.58 before it comes back.
float MosaicFlyingTilePresenter::EaseOutBack(float v) {
  const float u = v - 1;
  return 1 + 2.70158f * u * u * u + 1.70158f * u * u;
}

void MosaicFlyingTilePresenter::OnCreated() {
  if (!_animationLayer) _animationLayer = &GetNode();
}

void MosaicFlyingTilePresenter::OnDeactivated() {
  CancelAll();
  // The first landing after a reactivation may sound at once.
  _nextSnapSoundAllowedTime = 0;
}

void MosaicFlyingTilePresenter::Configure(Node* layer, Node* destinationRect, TilePatternManager* manager,
                                          const FlyingTileAnimationSettings* settings) {
  _animationLayer = layer;
  _targetRect = destinationRect;
  _patternManager = manager;
  // Copied before Prewarm, which reads the tile count and size from the settings. Null keeps the
  // settings held so far.
  if (settings) _animationSettings = *settings;
  Prewarm();
  PrepareActivePatternCache();
}

// Geometry. Tiles are anchored at the layer's centre, which is its pivot, so layer points are measured from there.

Vec2 MosaicFlyingTilePresenter::GetCenterInLayer(const Node* sourceRect) const {
  // Without a source the tile starts from the layer's centre.
  if (!sourceRect || !_animationLayer) return Vec2(0);
  return _animationLayer->WorldToLocal(sourceRect->LocalToWorld(sourceRect->LocalRect().Center()));
}

Vec2 MosaicFlyingTilePresenter::GetTargetInLayer(Vec2 normalizedPoint) const {
  if (!_targetRect || !_animationLayer) return Vec2(0);
  const Rect board = _targetRect->LocalRect();
  // A point's share of the board, measured from its lower corner: on a board from -200 to 200,
  // 0.75 comes out at 100. It then goes through world space, so board and layer may differ in
  // place and scale.
  const Vec2 local = board.min + glm::clamp(normalizedPoint, Vec2(0), Vec2(1)) * board.Size();
  return _animationLayer->WorldToLocal(_targetRect->LocalToWorld(local));
}

Vec2 MosaicFlyingTilePresenter::GetTargetSizeInLayer(Vec2 normalizedMin, Vec2 normalizedMax) const {
  // Both corners are converted before subtracting, so the board's scale counts; the absolute value
  // keeps the size positive if an axis is mirrored.
  return glm::abs(GetTargetInLayer(normalizedMax) - GetTargetInLayer(normalizedMin));
}

// Flights.

bool MosaicFlyingTilePresenter::PlayFlight(const MosaicReservationHandle& reservation, Node* sourceRect) {
  // False means that no flight is kept and no event is raised; the caller still owns the
  // reservation and must release it.
  if (!reservation || !reservation->IsActive() || !_animationLayer || !_targetRect || !_patternManager) return false;
  const TilePatternSO* pattern = _patternManager->ActivePattern();
  if (!pattern || !reservation->Definition()) return false;
  const Task<SharedPatternPictures> reading = MosaicPatternPictureReader::Read(*pattern);
  const Vec2 start = GetCenterInLayer(sourceRect);
  ActiveFlight& flight = _activeFlights[reservation] = {.Reservation = reservation};
  if (reading.IsDone()) {
    const CachedRegionShape* shape = ShapeFor(reservation);
    if (!shape) {
      _activeFlights.erase(reservation);
      return false;
    }
    // The visual is stored before the routine starts, because FlightRoutine fetches it from
    // _activeFlights.
    flight.Visual = ShowTile(reservation, *shape);
    flight.Routine = StartRoutine(FlightRoutine(reservation, start, GetTargetInLayer(shape->NormalizedInteriorPoint)));
  } else {
    // The answer is true although no tile is visible yet; a failure after the reading is reported
    // by FlightCancelled instead.
    flight.Routine = StartRoutine(FlightAfterReading(reservation, reading, start));
  }
  tileLaunched.Raise();
  return true;
}

const MosaicFlyingTilePresenter::CachedRegionShape* MosaicFlyingTilePresenter::ShapeFor(
    const MosaicReservationHandle& reservation) {
  const TilePatternSO* pattern = _patternManager ? _patternManager->ActivePattern() : nullptr;
  const CachedRegionShape* shape = nullptr;
  if (!pattern || !reservation->Definition()) return nullptr;
  TryGetRegionShape(pattern->RegionIdMaskTexture(), pattern->PatternTexture(),
                    reservation->Definition()->RegionMaskId(), shape);
  return shape;
}

MosaicFlyingTilePresenter::FlyingVisual MosaicFlyingTilePresenter::ShowTile(const MosaicReservationHandle& reservation,
                                                                            const CachedRegionShape& shape) {
  Prewarm();
  FlyingVisual visual = AcquireVisual();
  ConfigureVisual(visual, reservation->Shard(), shape);
  return visual;
}

// A tile asked for while the board's pictures are still being read keeps its reservation, and leaves once they are
// in; one that cannot be shown then is cancelled, which gives its shard back.
Routine MosaicFlyingTilePresenter::FlightAfterReading(MosaicReservationHandle reservation,
                                                      Task<SharedPatternPictures> reading, Vec2 start) {
  co_await reading;
  const CachedRegionShape* shape = ShapeFor(reservation);
  // Looked up again after the wait, since CancelAll may have taken the flight away meanwhile.
  const auto found = _activeFlights.find(reservation);
  if (found == _activeFlights.end()) co_return;
  if (!shape) {
    // Erased before the events, so a handler that calls back in no longer finds this flight.
    _activeFlights.erase(found);
    flightCancelled.Raise();
    FlightCancelled.Raise(reservation);
    co_return;
  }
  found->second.Visual = ShowTile(reservation, *shape);
  // The destination is worked out now, so the shape pointer is not needed in later frames, when
  // the cache may have been cleared.
  co_await FlightRoutine(reservation, start, GetTargetInLayer(shape->NormalizedInteriorPoint));
}

Routine MosaicFlyingTilePresenter::FlightRoutine(MosaicReservationHandle reservation, Vec2 start, Vec2 destination) {
  const FlyingVisual visual = _activeFlights.at(reservation).Visual;
  Node& tile = *visual.Root;
  // A copy, so that a Configure in mid-flight does not change the timings or shapes of a tile
  // already on its way.
  const FlyingTileAnimationSettings settings = _animationSettings;
  const Color baseColor = visual.Image->GetColor();
  const Vec2 direction = destination - start;
  const float distance = glm::length(direction);
  const Vec2 travelDirection = NormalizedOr(direction, {0, 1});
  // Neighbouring regions bow to opposite sides.
  const float side = reservation->Definition() && reservation->RegionPosition() % 2 == 0 ? 1.0f : -1.0f;
  const float rotation = side * settings.RotationDegrees;
  // The wind-up pulls back by 3.5 % of the distance, between 12 and 30 units: 400 units give 14,
  // 1000 would give 35 and are held at 30.
  const Vec2 windupPosition = start - travelDirection * std::clamp(distance * 0.035f, 12.0f, 30.0f);
  const Vec2 windupScale{1.1f, 0.82f};
  tile.SetPosition(start).SetRotation(0);

  // The lambdas capture locals by reference; these live in this coroutine's frame while it awaits
  // the phase. Each phase up to touchdown begins with the outline values the previous one ended
  // on, here 0.78 and 2.5.
  co_await AnimatePhase(settings.SpawnPopDuration, [&](float t) {
    tile.SetScale(settings.SpawnScale + EaseOutBack(t) * (1 - settings.SpawnScale));
    SetOutline(visual, 0.35f + 0.43f * t, 1 + 1.5f * t);
  });

  co_await AnimatePhase(settings.AnticipationDuration, [&](float t) {
    const float s = SmoothStep01(t);
    tile.SetPosition(Lerp(start, windupPosition, s)).SetScale(Lerp(Vec2(1), windupScale, s));
    tile.SetRotation(kWindupLean * rotation * s);
    SetOutline(visual, 0.78f + 0.17f * s, 2.5f + 1.5f * s);
  });

  const Vec2 perpendicular = NormalizedOr({-direction.y, direction.x}, {0, 1});
  // The curve reaches half of the control point's offset: an ArcHeight of 185 lifts the middle of
  // the path by 92.5 units, and the sideways 40.7 bows it by about 20.
  const Vec2 control = (windupPosition + destination) * 0.5f + Vec2(0, settings.ArcHeight) +
                       perpendicular * settings.ArcHeight * 0.22f * side;
  co_await AnimatePhase(settings.FlightDuration, [&](float t) {
    const float s = SmoothStep01(t);
    const float swell = std::sin(kPi * t);
    tile.SetPosition((1 - s) * (1 - s) * windupPosition + 2 * (1 - s) * s * control + s * s * destination);
    // At t = 0 this equals the wind-up's lean, so the tilt does not jump; both terms have died
    // away at t = 1.
    tile.SetRotation(swell * rotation + (1 - s) * kWindupLean * rotation);
    // Straightens within the first 22 % of the flight, then stretches along its way.
    const float straighten = EaseOutCubic(std::min(1.0f, t / 0.22f));
    tile.SetScale(Lerp(windupScale, Vec2(1 - 0.025f * swell, 1 + 0.1f * swell), straighten));
    SetOutline(visual, 0.95f - 0.23f * s, 4 - 2 * s);
  });

  tile.SetPosition(destination).SetRotation(0).SetScale(1);
  // Marked before FlightLanded is raised: if a handler calls CancelAll, this flight must not be
  // reported as cancelled too.
  if (const auto found = _activeFlights.find(reservation); found != _activeFlights.end()) found->second.Landed = true;
  PlaySnapFeedback();
  tileLanded.Raise();
  // The region is committed here, while the tile still covers it; the settling that follows is for
  // show.
  FlightLanded.Raise(reservation);

  const float push = std::clamp(distance * 0.012f, 4.0f, 12.0f);
  const Vec2 impactPosition = destination + travelDirection * push;
  const Vec2 recoilPosition = destination - travelDirection * push * 0.22f;
  const float overshoot = settings.LandingOvershoot;
  // The tile flattens as it widens: an overshoot of 1.1 gives 0.84 along y, while 1.3 would give
  // 0.64 and is held at 0.78.
  const Vec2 impactScale{overshoot, std::max(0.78f, 1.94f - overshoot)};
  const Vec2 reboundScale(1 + (overshoot - 1) * 0.55f);
  // Impact, recoil and settling take 22, 34 and 44 % of the phase. Each part starts from the pose
  // in which the last one ended, so these shares and their divisors must change together.
  co_await AnimatePhase(settings.SnapDuration, [&](float t) {
    if (t < 0.22f) {
      const float c = EaseOutCubic(t / 0.22f);
      tile.SetPosition(Lerp(destination, impactPosition, c)).SetScale(Lerp(Vec2(1), impactScale, c));
    } else if (t < 0.56f) {
      const float c = EaseOutCubic((t - 0.22f) / 0.34f);
      tile.SetPosition(Lerp(impactPosition, recoilPosition, c)).SetScale(Lerp(impactScale, reboundScale, c));
    } else {
      const float u = (t - 0.56f) / 0.44f;
      tile.SetPosition(Lerp(recoilPosition, destination, SmoothStep01(u)))
          .SetScale(Lerp(reboundScale, Vec2(1), EaseOutBack(u)));
    }
    // Half a sine wave over the first 52 % of the phase, brightest at 0.62 when t is 0.26; the
    // minimum keeps it dark afterwards.
    visual.LandingFlash->SetColor(Color::White().WithAlpha(std::sin(kPi * std::min(1.0f, t / 0.52f)) * 0.62f));
    SetOutline(visual, 1 - SmoothStep01(t), 7 - 5 * t);
    // The tile stays opaque until t = 0.68, as negative inputs clamp to 0, and is half faded at
    // 0.84.
    visual.Image->SetColor(baseColor.WithAlpha(1 - SmoothStep01((t - 0.68f) / 0.32f)));
  });

  tile.SetPosition(destination).SetScale(1);
  FinishFlight(reservation);
}

void MosaicFlyingTilePresenter::FinishFlight(const MosaicReservationHandle& reservation) {
  const auto found = _activeFlights.find(reservation);
  // A flight that CancelAll has removed was recycled there; a second push would put the same tile
  // into the pool twice.
  if (found == _activeFlights.end()) return;
  const FlyingVisual visual = found->second.Visual;
  _activeFlights.erase(found);
  RecycleVisual(visual);
}

void MosaicFlyingTilePresenter::CancelAll() {
  if (_activeFlights.empty()) return;
  // The map is emptied first, so handlers that start or cancel flights do not touch the one being
  // walked.
  const auto flights = std::exchange(_activeFlights, {});
  for (const auto& [reservation, flight] : flights) {
    // The routine stops before its tile is recycled, or it would go on moving a tile that another
    // flight may take. A flight still waiting for pictures has no visual, which RecycleVisual
    // skips.
    if (flight.Routine) StopRoutine(flight.Routine);
    RecycleVisual(flight.Visual);
    // A landed tile's placement is committed already.
    if (flight.Landed) continue;
    flightCancelled.Raise();
    FlightCancelled.Raise(reservation);
  }
}

// Visuals.

MosaicFlyingTilePresenter::FlyingVisual MosaicFlyingTilePresenter::CreateVisual() {
  Node& root = _animationLayer->AddChild("FlyingMosaicTile");
  root.SetAnchors(Anchor::kCenter, Anchor::kCenter).SetPivot(Anchor::kCenter);
  root.SetSize(Vec2(_animationSettings.VisualSize));
  const auto picture = [&root](const char* name) {
    return &root.AddChild(name).Stretch().Add<Picture>({.color = Color::Clear(), .blocksTouch = false});
  };
  // The rim is a copy drawn behind the tile.
  FlyingVisual visual{.Root = &root, .Outline = picture("Outline")};
  visual.Image = picture("Tile");
  visual.LandingFlash = picture("LandingFlash");
  visual.Image->SetColor(Color::White());
  // Hidden until AcquireVisual hands it out.
  root.SetActive(false);
  return visual;
}

void MosaicFlyingTilePresenter::Prewarm() {
  // Without a layer nothing is marked as done, so ShowTile can try again later.
  if (_prewarmed || !_animationLayer) return;
  _prewarmed = true;
  for (int i = 0; i < _animationSettings.PrewarmCount; ++i) _pool.push(CreateVisual());
}

MosaicFlyingTilePresenter::FlyingVisual MosaicFlyingTilePresenter::AcquireVisual() {
  FlyingVisual visual;
  // Pool entries whose root is gone are thrown away until a usable one turns up.
  while (!_pool.empty() && !visual.Root) {
    visual = _pool.top();
    _pool.pop();
  }
  if (!visual.Root) visual = CreateVisual();
  visual.Root->SetActive(true);
  // The newest tile draws on top.
  visual.Root->BringToFront();
  return visual;
}

void MosaicFlyingTilePresenter::RecycleVisual(const FlyingVisual& visual) {
  if (!visual.Root) return;
  visual.Root->SetActive(false);
  _pool.push(visual);
}

void MosaicFlyingTilePresenter::ConfigureVisual(const FlyingVisual& visual, const TileShardSO* shard,
                                                const CachedRegionShape& shape) {
  Vec2 size = GetTargetSizeInLayer(glm::clamp(shape.NormalizedBoundsMin, Vec2(0), Vec2(1)),
                                   glm::clamp(shape.NormalizedBoundsMax, Vec2(0), Vec2(1)));
  // A missing board or an empty region gives no usable size, so the square default stands in.
  if (size.x <= 0 || size.y <= 0) size = Vec2(_animationSettings.VisualSize);
  // The target pixel is the tile's anchor, so a tile resting at its destination covers its region exactly.
  visual.Root->SetSize(size).SetPivot(shape.Pivot).SetScale(_animationSettings.SpawnScale).SetRotation(0);
  // Artwork pixels carry their own colours, and white leaves them unchanged; otherwise the shard's
  // colour tints the shape.
  const Color tint = shape.UsesArtworkPixels || !shard ? Color::White() : shard->VisualColor();
  for (Picture* picture : {visual.Image.Get(), visual.Outline.Get(), visual.LandingFlash.Get()}) {
    picture->SetSprite(shape.sprite);
    // The picture must fill the size set above, even where the board is stretched unevenly.
    picture->SetKeepAspect(false);
  }
  visual.Image->SetColor(tint);
  visual.LandingFlash->SetColor(Color::Clear());
  SetOutline(visual, 0.35f, 1);
}

void MosaicFlyingTilePresenter::SetOutline(const FlyingVisual& visual, float alpha, float distance) {
  if (!visual.Outline) return;
  visual.Outline->SetColor(kOutlineColor.WithAlpha(Clamp01(alpha)));
  // Shifts the copy right and down, so the rim shows along those two sides and widens with the
  // distance.
  visual.Outline->GetNode().SetPosition({distance, -distance});
}

// Feedback.

void MosaicFlyingTilePresenter::PlaySnapFeedback() {
  // Raised at every landing; the cooldown below limits the sound alone.
  if (_feedback.onSnapHapticPresetPlayed) _feedback.onSnapHapticPresetPlayed->Raise(_feedback.snapHapticPreset);
  const double now = Time::UnscaledElapsed();
  if (now < _nextSnapSoundAllowedTime) return;
  const SoundClip clip = GetRandomSnapSound();
  if (!clip || !_feedback.onSnapSoundPlayed) return;
  // The cooldown starts only when a sound is really sent. Landings within it stay silent and are
  // not made up for later.
  _nextSnapSoundAllowedTime = now + _feedback.snapSoundCooldown;
  _feedback.onSnapSoundPlayed->Raise(clip, 1, 0);
}

SoundClip MosaicFlyingTilePresenter::GetRandomSnapSound() const {
  const auto& sounds = _feedback.snapSounds;
  if (sounds.empty()) return _feedback.snapSound;
  const int count = static_cast<int>(sounds.size());
  // Starts at a random entry and walks round past empty ones: of three sounds, a start at 2 tries
  // 2, 0, 1. If all are empty, the single snapSound is used.
  const int start = Random::Range(0, count);
  for (int i = 0; i < count; ++i) {
    if (const SoundClip clip = sounds[(start + i) % count]) return clip;
  }
  return _feedback.snapSound;
}

// The cache of region shapes, per pair of mask and artwork, compared by identity.

bool MosaicFlyingTilePresenter::TryPrepareSourceCache(const SharedTexture& mask, const SharedTexture& artwork) {
  if (mask == _cachedMask && artwork == _cachedArtwork && _cachedMaskAnalysis) return true;
  // The pictures are read on a worker; until they are in, no shape can be had.
  const SharedPatternPictures pictures = MosaicPatternPictureReader::IfRead(mask, artwork);
  // The old shapes go even when the new pictures are not in yet, so a shape of another pattern
  // cannot be returned under the same region id.
  DestroyCachedShapes();
  if (!pictures) return false;
  _cachedMask = mask;
  _cachedArtwork = artwork;
  _cachedMaskAnalysis = pictures->analysis;
  if (!_cachedMaskAnalysis || _cachedMaskAnalysis->RegionCount() == 0) return false;
  _cachedArtworkPixels = pictures->artworkPixels;
  return true;
}

// A shape is cut on first request and kept under its mask id. The returned pointer holds until
// DestroyCachedShapes clears the cache.
bool MosaicFlyingTilePresenter::TryGetRegionShape(const SharedTexture& mask, const SharedTexture& artwork,
                                                  int regionMaskId, const CachedRegionShape*& shape) {
  shape = nullptr;
  if (!TryPrepareSourceCache(mask, artwork)) return false;
  if (const auto found = _shapeCache.find(regionMaskId); found != _shapeCache.end()) {
    shape = &found->second;
    return true;
  }
  std::optional<MosaicRegionMaskShape> cut;
  if (!Resolver::TryExtractShape(CachedMaskAnalysis(), regionMaskId, cut)) return false;
  std::vector<Pixel> pixels;
  // 0 by 0 when the artwork's pixels are unusable.
  const Image* artworkRows = _cachedArtworkPixels.get();
  const int cachedArtworkWidth = artworkRows ? artworkRows->Size().x : 0;
  const int cachedArtworkHeight = artworkRows ? artworkRows->Size().y : 0;
  const std::span<const Pixel> artworkPixels =
      artworkRows ? std::span(artworkRows->Data(), std::size_t{1} * cachedArtworkWidth * cachedArtworkHeight)
                  : std::span<const Pixel>();
  // The result is kept with the shape, because ConfigureVisual chooses the tint by it.
  const bool usesArtwork = Resolver::TryBuildCachedArtworkPixels(artworkPixels, cachedArtworkWidth, cachedArtworkHeight,
                                                                 _cachedMaskAnalysis->SourceWidth,
                                                                 _cachedMaskAnalysis->SourceHeight, &*cut, pixels);
  const auto [stored, inserted] =
      _shapeCache.emplace(regionMaskId, CachedRegionShape{.sprite = SpriteOf(cut->Width, cut->Height, pixels),
                                                          .NormalizedInteriorPoint = cut->NormalizedInteriorPoint,
                                                          .NormalizedBoundsMin = cut->NormalizedBoundsMin,
                                                          .NormalizedBoundsMax = cut->NormalizedBoundsMax,
                                                          .Pivot = cut->Pivot,
                                                          .UsesArtworkPixels = usesArtwork});
  shape = &stored->second;
  return true;
}

void MosaicFlyingTilePresenter::PrepareActivePatternCache() {
  const TilePatternSO* pattern = _patternManager ? _patternManager->ActivePattern() : nullptr;
  if (!pattern) return;
  const SharedTexture& mask = pattern->RegionIdMaskTexture();
  const SharedTexture& artwork = pattern->PatternTexture();
  // Starts the reading before the first launch, so that a tile seldom has to wait for it.
  const Task<SharedPatternPictures> reading = MosaicPatternPictureReader::Read(mask, artwork);
  if (reading.IsDone()) {
    TryPrepareSourceCache(mask, artwork);
    return;
  }
  // What comes in for a pattern that the board shows no longer is dropped.
  reading.OnDone({this, [this, mask, artwork] {
                    // Compared by identity with the captured pair. Without this check a late
                    // reading would clear the shapes of the pattern now shown.
                    const TilePatternSO* shown = _patternManager ? _patternManager->ActivePattern() : nullptr;
                    if (shown && shown->RegionIdMaskTexture() == mask && shown->PatternTexture() == artwork) {
                      TryPrepareSourceCache(mask, artwork);
                    }
                  }});
}

void MosaicFlyingTilePresenter::DestroyCachedShapes() {
  _shapeCache.clear();
  // The keys are forgotten along with the shapes, so the next request cannot take the emptied
  // cache for a prepared one.
  _cachedMask = nullptr;
  _cachedArtwork = nullptr;
  _cachedMaskAnalysis.reset();
  _cachedArtworkPixels = nullptr;
}

}  // namespace Brackenhold::Meta::Mosaic
