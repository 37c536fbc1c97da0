/*
 * Plays the burst on a revealed letter: the face swells and hops while a halo, a shine and
 * sometimes sparks run over it. Initialize comes first, as it records the nodes and the resting
 * pose that each run returns to. Play stops an earlier run, builds the accents if there are none,
 * and puts all tweens into one sequence, so that Stop can end them together. Between runs the
 * accents stay hidden under the face for reuse.
 */
#include "game/board/grid/letter_reveal_feedback.h"

#include <algorithm>

#include "engine/tween/tweens.h"
#include "engine/ui/mask.h"

namespace Brackenhold::Game::Board {
namespace {

/// Stretched over its parent, white, and never in the way of a touch.
Shape& AddAccentShape(Node& parent, std::string name, const Shape* like = nullptr) {
  Node& node = parent.AddChild(std::move(name)).Stretch();
  Shape::Wiring look{.color = Color::White(), .blocksTouch = false};
  if (like) {
    look.corners = like->GetCorners();
    look.outlineWidth = like->OutlineWidth();
    // A shape with an outline is copied as a hollow ring, one without as a solid.
    look.hollow = like->OutlineWidth() > 0;
  }
  return node.Add<Shape>(look);
}

Node& Centre(Node& node, float degrees) {
  // The shapes arrive stretched. With anchors and pivot in the middle, SetSize sets the real size
  // and positions count from the parent's centre.
  node.SetAnchors(Anchor::kCenter, Anchor::kCenter).SetPivot(Anchor::kCenter).SetRotation(degrees);
  return node;
}

/// Odd sparks take the first of each pair, even ones the second.
float Pick(int spark, float odd, float even) { return spark % 2 == 1 ? odd : even; }

}  // namespace

void LetterRevealFeedback::Initialize(Node& face, Shape& fill, Shape& outline) {
  _face = face;
  _fill = fill;
  _outline = outline;
  // Call this while the face is at rest: a pose read in the middle of a hop would be the one
  // restored after every run.
  _restPosition = face.Position();
  _restScale = face.Scale();
}

void LetterRevealFeedback::Restore() {
  // Either may be missing: the accents do not exist before the first run, and Play calls Stop
  // before it checks for a face.
  if (Node* face = _face.Get()) face->SetPosition(_restPosition).SetScale(_restScale);
  if (Node* accents = _accents.Get()) accents->SetActive(false);
}

void LetterRevealFeedback::Stop() {
  // Killed before the pose is restored, or the running tweens would move the face away again.
  _sequence.Kill();
  _sequence = {};
  Restore();
}

void LetterRevealFeedback::BuildAccents() {
  Node& face = *_face;
  Node& accents = face.AddChild("Reveal accents").Stretch();
  // Right after the fill: over its colour, but under later siblings such as a letter.
  accents.SetSiblingIndex(_fill->GetNode().SiblingIndex() + 1);
  _halo = AddAccentShape(accents, "Outline ripple", _outline.Get());
  Shape& mask = AddAccentShape(accents, "Shine mask", _fill.Get());
  // Cuts the shine to the fill's shape without being drawn itself; otherwise the bar would show
  // beside the tile as it enters and leaves.
  mask.GetNode().Add<Mask>({.shaped = true, .showsGraphic = false});
  _sweep = AddAccentShape(mask.GetNode(), "Diagonal shine");
  Centre(_sweep->GetNode(), -20);
  for (int i = 0; i < static_cast<int>(_sparks.size()); ++i) {
    _sparks[i] = AddAccentShape(accents, "Spark " + std::to_string(i));
    // Turned by 45 degrees, a square spark becomes a diamond.
    Centre(_sparks[i]->GetNode(), 45);
  }
  _accents = accents;
}

Color LetterRevealFeedback::HaloColor() const {
  const Color fill = _fill ? _fill->GetColor() : Color::White();
  constexpr float kTowardsWhite = 0.35f;
  return Color{fill.r + (1 - fill.r) * kTowardsWhite, fill.g + (1 - fill.g) * kTowardsWhite,
               fill.b + (1 - fill.b) * kTowardsWhite, 0};
}

void LetterRevealFeedback::Play(bool green, bool newDiscovery, Callback onComplete) {
  Stop();
  if (!_face) return;
  if (!_accents) BuildAccents();
  _accents->SetActive(true);

  const float strength = newDiscovery ? 1 : _settings.knownLetterStrength;
  const float d = green ? _settings.greenDuration : _settings.yellowDuration;
  const float s = green ? _settings.greenScale : _settings.yellowScale;
  const float hop = green ? _settings.greenHop : _settings.yellowHop;
  Node& face = *_face;
  const float h = face.Size().y;
  const Vec2 rest = _restScale;
  // A scale of 1.2 at strength 0.5 peaks at 0.5 * 0.2 + 1 = 1.1. The clamp holds for this swell
  // only, not for the hop.
  const float peak = std::clamp(strength, 0.0f, 1.0f) * (s - 1) + 1;
  const float t1 = 0.3f * d;

  Tween sequence = Tweens::Sequence(this);
  // Each Append begins a step and the Join after it runs alongside. The face rises until 30 % of
  // the duration, lands slightly wide and flat at 62 %, then settles: for 0.5 s, at 0.15, 0.31 and
  // 0.5.
  sequence.Append(Tweens::Scale(face).To(rest * peak, t1).SetEase(Ease::OutCubic))
      .Join(Tweens::PositionY(face).To(_restPosition.y + strength * h * hop, t1).SetEase(Ease::OutQuad))
      .Append(Tweens::Scale(face)
                  .To(Vec2(rest.x * (1 + 0.04f * strength), rest.y * (1 - 0.035f * strength)), 0.62f * d - t1)
                  .SetEase(Ease::InQuad))
      .Join(Tweens::PositionY(face).To(_restPosition.y, 0.62f * d - t1).SetEase(Ease::InQuad))
      .Append(Tweens::Scale(face).To(rest, d - 0.62f * d).SetEase(Ease::OutCubic));
  AddHalo(sequence, strength, t1);
  AddSweep(sequence, green, strength, t1);
  // Sparks are kept for a green letter that is also a new discovery.
  AddSparks(sequence, green && newDiscovery, t1);
  sequence.OnComplete({this, [this, onComplete] {
                         // Cleared and restored before the callback, so that an onComplete which
                         // calls Play again keeps its new sequence and its visible accents.
                         _sequence = {};
                         Restore();
                         onComplete();
                       }});
  _sequence = sequence;
}

void LetterRevealFeedback::AddHalo(Tween& sequence, float strength, float t1) const {
  Shape& halo = *_halo;
  halo.SetColor(HaloColor());
  // The last run left the halo enlarged. Growth and fade both end 0.3 s after the top of the hop.
  halo.GetNode().SetScale(1);
  sequence.Insert(t1, Tweens::Alpha(halo).To(0.5f * strength, 0.04f))
      .Insert(t1 + 0.04f, Tweens::Alpha(halo).To(0, 0.26f))
      .Insert(t1, Tweens::Scale(halo.GetNode()).To(Vec2(1 + 0.28f * strength), 0.3f).SetEase(Ease::OutCubic));
}

void LetterRevealFeedback::AddSweep(Tween& sequence, bool green, float strength, float t1) const {
  const Vec2 size = _face->Size();
  Node& sweep = _sweep->GetNode();
  // Taller than the face, so that the tilted bar still spans it. On a face of 100 by 100 it is 22
  // by 160 and travels from -100 to 100.
  sweep.SetSize({0.22f * size.x, 1.6f * size.y}).SetPosition({-size.x, 0});
  _sweep->SetColor(Color::White().WithAlpha((green ? 0.38f : 0.25f) * strength));
  sequence.Insert(0.5f * t1, Tweens::PositionX(sweep).To(size.x, 0.3f).SetEase(Ease::InOutSine));
}

void LetterRevealFeedback::AddSparks(Tween& sequence, bool show, float t1) const {
  const Vec2 size = _face->Size();
  const Color color = HaloColor();
  for (int i = 0; i < static_cast<int>(_sparks.size()); ++i) {
    Shape& spark = *_sparks[i];
    Node& node = spark.GetNode();
    // Set on each run, since sparks shown once would otherwise stay on for a letter that earns
    // none.
    node.SetActive(show);
    if (!show) continue;
    const float side = i < 2 ? -1.0f : 1.0f;
    // The first two sparks fly left, the others right. On a face of 100 by 100, spark 0 goes from
    // (-38, 30) to (-56, 42).
    const Vec2 start{0.38f * side * size.x, Pick(i, 0.45f, 0.3f) * size.y};
    // The lower limit of 3 keeps sparks visible on small faces: a width of 60 would give only 2.1.
    node.SetPosition(start).SetSize(Vec2(std::max(3.0f, 0.035f * size.x))).SetScale(0);
    spark.SetColor(color);
    const Vec2 end{start.x + Pick(i, 0.08f, 0.18f) * side * size.x, start.y + Pick(i, 0.27f, 0.12f) * size.y};
    // Flight, fade and shrinking all end 0.28 s after the top of the hop.
    sequence.Insert(t1, Tweens::Alpha(spark).To(0.9f, 0.04f))
        .Insert(t1, Tweens::Position(node).To(end, 0.28f).SetEase(Ease::OutQuad))
        .Insert(t1, Tweens::Scale(node).To(Vec2(1), 0.08f).SetEase(Ease::OutBack))
        .Insert(t1 + 0.04f, Tweens::Alpha(spark).To(0, 0.24f))
        .Insert(t1 + 0.08f, Tweens::Scale(node).To(Vec2(0), 0.2f));
  }
}

}  // namespace Brackenhold::Game::Board
