/*
 * Builds one timed tween sequence for an ended duel and puts back what it moved when it finishes
 * or is cut short. Prepare records resting poses and hides the elements, Play lets one of four
 * choreographies fill the sequence, and Completed or Stop restores from the shared records in
 * _rests and _crowns. Start poses are set while the sequence is being built, except the crown's,
 * which are worked out when it falls. A second component draws a still glow mesh.
 */
#include "duels/ui/views/duel_match_over_intro.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "duels/ui/duel_round_indicator.h"
#include "duels/ui/views/duel_pose.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/group.h"
#include "engine/ui/label.h"
#include "engine/ui/mesh.h"
#include "engine/ui/particle_emitter.h"

namespace Brackenhold::Duels::Ui {
namespace {

using State = DuelRoundIndicatorState;

Group& GroupOf(Node& node) { return node.GetOrAdd<Group>(); }

}  // namespace

// Recording and restoring.

void DuelMatchOverIntro::Record(Node* node) {
  // The first recording wins: a node recorded again, perhaps while a tween has it moved, keeps its
  // earlier rest.
  if (node && !_rests.contains(node)) _rests[node] = {node->Scale(), node->LocalPosition()};
}

// Does its work once in the component's life, so the first call must come while the elements stand
// at rest. Crowns also need their parent, sibling index and rotation, since DropCrown moves them
// to another parent and spins them.
void DuelMatchOverIntro::Capture() {
  if (_captured) return;
  _captured = true;
  const Wiring& w = _wiring;
  for (Label* text : {w.title, w.compliment}) {
    if (text) Record(&text->GetNode());
  }
  Record(w.myCard);
  Record(w.theirCard);
  Record(w.rematch);
  for (Node* action : w.actions) Record(action);
  for (Node* crown : {w.myCrown, w.theirCrown}) {
    if (!crown) continue;
    Record(crown);
    _crowns[crown] = {crown->Parent(), crown->SiblingIndex(), crown->Rotation()};
  }
}

// The parent comes back first, because the recorded local position is relative to it, then the
// place among its children.
void DuelMatchOverIntro::RestoreCrown(Node& crown) {
  const auto found = _crowns.find(&crown);
  if (found == _crowns.end()) return;
  const CrownRest& rest = found->second;
  if (rest.parent && crown.Parent() != rest.parent) crown.SetParent(*rest.parent);
  crown.SetSiblingIndex(rest.sibling);
  crown.SetRotation(rest.rotation);
  if (const auto recorded = _rests.find(&crown); recorded != _rests.end()) {
    crown.SetLocalPosition(recorded->second.position);
    crown.SetScale(recorded->second.scale);
  }
}

// Crowns go first so that the positions written by the second loop land under the right parent.
// Rest holds no rotation, so the dots and the hero are turned back to 0 and the crowns to their
// recorded angle.
void DuelMatchOverIntro::RestoreTransforms() {
  for (auto& [node, rest] : _crowns) RestoreCrown(*const_cast<Node*>(node));
  for (auto& [node, rest] : _rests) {
    Node& element = *const_cast<Node*>(node);
    element.SetLocalPosition(rest.position);
    element.SetScale(rest.scale);
  }
  for (DuelRoundIndicator* dot : _dots) dot->GetNode().SetRotation(0);
  if (_hero) _hero->SetRotation(0);
  if (_wiring.myCrown) _wiring.myCrown->SetActive(_myCrownShown);
  if (_wiring.theirCrown) _wiring.theirCrown->SetActive(_theirCrownShown);
}

void DuelMatchOverIntro::SetUsable(Group& group, bool usable, float alpha) {
  group.SetOpacity(alpha);
  group.SetInteractable(usable);
  group.SetBlocksTouch(usable);
}

// The public steps.

void DuelMatchOverIntro::Prepare(DuelMatchOutcome outcome, Node* hero) {
  Capture();
  // The crowns' visibility must be read before Stop, which writes back the flags of the previous
  // run. The screen therefore has to switch the crowns on or off before it calls Prepare.
  const bool myCrown = _wiring.myCrown && _wiring.myCrown->IsActiveSelf();
  const bool theirCrown = _wiring.theirCrown && _wiring.theirCrown->IsActiveSelf();
  // Stop still needs the old _outcome and _hero to restore that hero's opacity, so both are
  // replaced only afterwards.
  Stop();
  _outcome = outcome;
  _hero = hero;
  if (hero) {
    Record(hero);
    GroupOf(*hero).SetOpacity(0);
  }
  _myCrownShown = myCrown;
  _theirCrownShown = theirCrown;
  _pending = true;
  for (Label* text : {_wiring.title, _wiring.compliment}) {
    if (text) text->SetAlpha(0);
  }
  for (Node* card : {_wiring.myCard, _wiring.theirCard}) {
    if (card) GroupOf(*card).SetOpacity(0);
  }
  for (Node* action : _wiring.actions) {
    if (action) SetUsable(GroupOf(*action), false, 0);
  }
  if (outcome == DuelMatchOutcome::Draw) _myCrownShown = _theirCrownShown = false;
  if (_wiring.myCrown) _wiring.myCrown->SetActive(false);
  if (_wiring.theirCrown) _wiring.theirCrown->SetActive(false);
}

// The choreography fills _intro and returns the second at which the buttons come in. Clearing
// _pending makes another call do nothing until the next Prepare.
void DuelMatchOverIntro::Play() {
  if (!_pending) return;
  _pending = false;
  _intro = Tweens::Sequence(this).SetUnscaled().OnComplete({this, &DuelMatchOverIntro::Completed});
  float reveal = 0;
  switch (_outcome) {
    case DuelMatchOutcome::Win: reveal = PlayWin(); break;
    case DuelMatchOutcome::Lose: reveal = PlayLose(); break;
    case DuelMatchOutcome::Draw: reveal = PlayDraw(); break;
    case DuelMatchOutcome::Unknown: reveal = PlayEnded(); break;
  }
  RevealActions(reveal);
}

// A full run ends by writing the exact rests over whatever the punches and overshooting eases
// left. Opacities are untouched, so a lost duel's picture keeps LoseHeroAlpha.
void DuelMatchOverIntro::Completed() {
  _intro = {};
  _shaking = false;
  RestoreTransforms();
}

void DuelMatchOverIntro::Stop() {
  _pending = false;
  // Tweens are killed before anything is restored, otherwise one still running could write over
  // the final pose.
  _intro.Kill();
  Tweens::Kill(this);
  _intro = {};
  if (!_captured) return;
  RestoreTransforms();
  for (DuelRoundIndicator* dot : _dots) {
    if (dot->IsAlive()) dot->SetState(dot->Round(), dot->State(), true, dot->Style(), dot->Score());
  }
  for (Group* group : _dimmed) group->SetOpacity(1);
  _dimmed.clear();
  for (Label* text : {_wiring.title, _wiring.compliment}) {
    if (text) text->SetAlpha(1);
  }
  if (_hero) GroupOf(*_hero).SetOpacity(_outcome == DuelMatchOutcome::Lose ? LoseHeroAlpha : 1);
  for (Node* card : {_wiring.myCard, _wiring.theirCard}) {
    if (card) GroupOf(*card).SetOpacity(1);
  }
  for (Node* action : _wiring.actions) {
    if (action) SetUsable(GroupOf(*action), true, 1);
  }
  if (_shaking && _wiring.shakeTarget) _wiring.shakeTarget->SetPosition(_shakeHome);
  _shaking = false;
  for (ParticleEmitter* emitter : _wiring.confetti) {
    emitter->Stop();
    emitter->Clear();
  }
}

// Building blocks: each inserts at `at`, seconds from the start, and answers when its part ends.

void DuelMatchOverIntro::Haptic(HapticPreset preset) {
  if (_wiring.onHapticPlayed) _wiring.onHapticPlayed->Raise(preset);
}

void DuelMatchOverIntro::Sfx(const SoundClip& clip) {
  if (_wiring.onSfxPlayed && !clip.name.empty()) _wiring.onSfxPlayed->Raise(clip, 0.8f, 1);
}

void DuelMatchOverIntro::Shake(float at, float strength) {
  Node* target = _wiring.shakeTarget;
  if (!target) return;
  // PlayWin shakes twice within one sequence. Home is kept from the first call, and _shaking stays
  // set until the end so that Stop knows to put the target back.
  if (!_shaking) _shakeHome = target->Position();
  _shaking = true;
  _intro.Insert(at, Tweens::Position(*target).Shake(0.32f, {.strength = strength, .vibrato = 22, .randomness = 90}));
}

// Starts at 2.4 times the rest size, hits flat at (1.15, 0.8) after 0.22 s, where haptic, sound
// and shake fall together, and springs back by 0.48 s. The large start is set at once and goes
// unseen because Prepare set the alpha to 0.
float DuelMatchOverIntro::SmashTitle(float at) {
  Label* title = _wiring.title;
  if (!title) return at;
  Node& node = title->GetNode();
  const Vec2 rest = _rests[&node].scale;
  node.SetScale(2.4f * rest);
  _intro.Insert(at, Tweens::Alpha(*title).To(1, 0.1f).SetEase(Ease::Linear));
  _intro.Insert(at, Tweens::Scale(node).To(rest * Vec2(1.15f, 0.8f), 0.22f).SetEase(Ease::InQuad));
  _intro.Insert(at + 0.22f, Tweens::Scale(node).To(rest, 0.26f).SetEase(Ease::OutBack, 2.5f));
  _intro.InsertCallback(at + 0.22f, {this, [this] {
                                       Haptic(HapticPreset::HeavyImpact);
                                       Sfx(_wiring.winClip);
                                     }});
  Shake(at + 0.22f, 10);
  return at + 0.48f;
}

float DuelMatchOverIntro::RiseTitle(float at) {
  Label* title = _wiring.title;
  if (!title) return at;
  Node& node = title->GetNode();
  const Vec2 rest = _rests[&node].scale;
  node.SetScale(0.85f * rest);
  _intro.Insert(at, Tweens::Alpha(*title).To(1, 0.3f).SetEase(Ease::Linear));
  _intro.Insert(at, Tweens::Scale(node).To(rest, 0.45f).SetEase(Ease::OutBack));
  return at + 0.45f;
}

float DuelMatchOverIntro::SlamHero(float at) {
  if (!_hero) return at;
  const Vec2 rest = _rests[_hero].scale;
  _hero->SetScale(2.0f * rest);
  _intro.Insert(at, Tweens::Opacity(GroupOf(*_hero)).To(1, 0.1f).SetEase(Ease::Linear));
  _intro.Insert(at, Tweens::Scale(*_hero).To(rest * Vec2(1.12f, 0.85f), 0.2f).SetEase(Ease::InQuad));
  _intro.Insert(at + 0.2f, Tweens::Scale(*_hero).To(rest, 0.28f).SetEase(Ease::OutBack, 2.4f));
  _intro.InsertCallback(at + 0.2f, {this, [this] { Haptic(HapticPreset::MediumImpact); }});
  return at + 0.48f;
}

// Counted from `at`, it lands at 0.32 s, flattens until 0.42 s, regains its shape while it rocks,
// and fades to LoseHeroAlpha from 0.82 s to 1.42 s, the end returned.
float DuelMatchOverIntro::DropHero(float at) {
  if (!_hero) return at;
  const Rest rest = _rests[_hero];
  _hero->SetLocalPosition(rest.position + Vec2(0, 240));
  _intro.Insert(at, Tweens::Opacity(GroupOf(*_hero)).To(1, 0.15f).SetEase(Ease::Linear));
  _intro.Insert(at, Tweens::LocalPosition(*_hero).To(rest.position, 0.32f).SetEase(Ease::InQuad));
  _intro.Insert(at + 0.32f, Tweens::Scale(*_hero).To(rest.scale * Vec2(1.1f, 0.86f), 0.1f).SetEase(Ease::OutQuad));
  _intro.InsertCallback(at + 0.32f, {this, [this] { Haptic(HapticPreset::LightImpact); }});
  _intro.Insert(at + 0.42f, Tweens::Scale(*_hero).To(rest.scale, 0.3f).SetEase(Ease::OutSine));
  _intro.Insert(at + 0.42f, Tweens::Rotation(*_hero).Punch(9.0f, 1.1f, 3, 0.3f));
  _intro.Insert(at + 0.82f, Tweens::Opacity(GroupOf(*_hero)).To(LoseHeroAlpha, 0.6f).SetEase(Ease::Linear));
  return at + 1.42f;
}

// The swaying punch waits until 0.4 s, after the turn back to level has ended at 0.38 s, so that
// two tweens don't drive the rotation at once.
float DuelMatchOverIntro::SwingHero(float at) {
  if (!_hero) return at;
  const Rest rest = _rests[_hero];
  _hero->SetLocalPosition(rest.position - Vec2(320, 0));
  _hero->SetRotation(-25);
  _intro.Insert(at, Tweens::Opacity(GroupOf(*_hero)).To(1, 0.2f).SetEase(Ease::Linear));
  _intro.Insert(at, Tweens::LocalPosition(*_hero).To(rest.position, 0.38f).SetEase(Ease::OutCubic));
  _intro.Insert(at, Tweens::Rotation(*_hero).To(0.0f, 0.38f).SetEase(Ease::OutCubic));
  _intro.Insert(at + 0.4f, Tweens::Rotation(*_hero).Punch(14.0f, 1.0f, 4, 0.4f));
  _intro.InsertCallback(at + 0.4f, {this, [this] { Haptic(HapticPreset::Selection); }});
  return at + 1.4f;
}

void DuelMatchOverIntro::SlideCard(Node* card, float side, float at) {
  if (!card) return;
  // Home is where the card stands when Play runs, not where Capture first saw it, and the record
  // is updated to match. A card moved by layout since Prepare thus ends in its new place.
  const Vec2 home = card->LocalPosition();
  _rests[card].position = home;
  // The floor of 300 gives a narrow card enough travel: at scale 1, a width of 200 starts 300 *
  // 1.15 = 345 units away, and a width of 400 starts 460 away.
  const float width = std::max(card->Size().x * card->Scale().x, 300.0f);
  card->SetLocalPosition(home + Vec2(width * 1.15f * side, 0));
  _intro.Insert(at, Tweens::LocalPosition(*card).To(home, CardSlide).SetEase(Ease::OutBack, 1.9f));
  _intro.Insert(at, Tweens::Opacity(GroupOf(*card)).To(1, 0.128f).SetEase(Ease::OutQuad));
  _intro.Insert(at + 0.176f, Tweens::Scale(*card).Punch(Vec2(-0.07f, 0.08f), 0.304f, 5, 0.5f));
  _intro.InsertCallback(at + CardSlide, {this, [this] { Haptic(HapticPreset::LightImpact); }});
}

float DuelMatchOverIntro::SlideCards(float at) {
  SlideCard(_wiring.myCard, 1, at);
  SlideCard(_wiring.theirCard, -1, at + CardStagger);
  // From 0.25 s, the second card starts at 0.31 s, arrives at 0.63 s and has settled at 0.79 s. A
  // missing card doesn't shorten this.
  return at + CardStagger + CardSlide + CardSettle;
}

void DuelMatchOverIntro::DimOpponentRounds(float at) {
  Node* card = _wiring.theirCard;
  if (!card) return;
  for (DuelRoundIndicator* dot : card->GetAllInChildren<DuelRoundIndicator>()) {
    Node* parent = dot->GetNode().Parent();
    // A dot directly under the card is passed over, as dimming its parent would dim the whole
    // card. Dots that share a parent yield one group, and the search in _dimmed keeps it from
    // getting two tweens.
    if (!parent || parent == card) continue;
    Group& group = GroupOf(*parent);
    if (std::ranges::find(_dimmed, &group) != _dimmed.end()) continue;
    _dimmed.push_back(&group);
    _intro.Insert(at, Tweens::Opacity(group).To(0.5f, 0.3f).SetEase(Ease::Linear));
  }
}

// Hops the dots in round order, then all together in a wave. Five dots from 0.95 s start between
// 0.95 and 1.31 s, the wave comes at 0.95 + 0.45 + 0.18 = 1.58 s, and the lap ends at 1.94 s.
// Without dots it takes no time and dims nothing.
float DuelMatchOverIntro::VictoryLap(float at) {
  _dots.clear();
  if (_wiring.myCard) _dots = _wiring.myCard->GetAllInChildren<DuelRoundIndicator>();
  std::ranges::sort(_dots, {}, &DuelRoundIndicator::Round);
  if (_dots.empty()) return at;
  for (DuelRoundIndicator* dot : _dots) Record(&dot->GetNode());
  DimOpponentRounds(at);
  const int n = static_cast<int>(_dots.size());
  for (int i = 0; i < n; ++i) {
    DuelRoundIndicator* dot = _dots[i];
    Node& node = dot->GetNode();
    const float t = at + LapStep * static_cast<float>(i);
    const bool solved = dot->State() == State::Solved;
    const Vec2 rest = _rests[&node].scale;
    _intro.Insert(t, Tweens::LocalPosition(node).Punch(Vec2(0, 22), 0.32f, 1, 0));
    _intro.Insert(t, Tweens::Scale(node).Punch((solved ? 0.5f : 0.3f) * rest, 0.32f, 2, 0.5f));
    if (solved) _intro.Insert(t, Tweens::Rotation(node).Punch(25.0f, 0.32f, 2, 0.5f));
    const HapticPreset haptic = i < n / 2 ? HapticPreset::LightImpact : HapticPreset::MediumImpact;
    _intro.InsertCallback(t, {this, [this, dot, haptic] {
                                dot->Flash(_wiring.victoryGold, 0.4f);
                                Haptic(haptic);
                              }});
  }
  const float wave = at + LapStep * static_cast<float>(n) + 0.18f;
  for (DuelRoundIndicator* dot : _dots) {
    Node& node = dot->GetNode();
    _intro.Insert(wave, Tweens::LocalPosition(node).Punch(Vec2(0, 30), 0.36f, 1, 0));
    _intro.Insert(wave, Tweens::Scale(node).Punch(0.2f * _rests[&node].scale, 0.36f, 2, 0.5f));
  }
  _intro.InsertCallback(wave, {this, [this] { Haptic(HapticPreset::MediumImpact); }});
  return wave + 0.36f;
}

float DuelMatchOverIntro::DropCrown(Node* crown, Node* card, float at, bool celebrate) {
  if (!crown) return at;
  struct Fall {
    Vec2 home{0}, homeScale{1}, sky{0}, landing{0}, bounce{0}, squash{1}, stretch{1};
    float homeRotation = 0;
  };
  // These poses are shared by the callbacks and tweens below and filled in only when the fall
  // begins. Before that the card may still be sliding, and a crown that moves with it would be
  // measured in the wrong place. The filling callback has to run before the first tween step,
  // which reads them.
  auto fall = std::make_shared<Fall>();
  _intro.InsertCallback(at, {this, [this, crown, card, fall] {
                               RestoreCrown(*crown);
                               const DuelPose home = DuelPose::Of(*crown);
                               const Vec2 up = WorldUp(card);
                               *fall = {.home = home.position,
                                        .homeScale = home.scale,
                                        .sky = home.position + 1100.0f * up,
                                        .landing = home.position - 16.0f * up,
                                        .bounce = home.position + 34.0f * up,
                                        .squash = home.scale * Vec2(1.45f, 0.6f),
                                        .stretch = home.scale * Vec2(0.85f, 1.25f),
                                        .homeRotation = home.rotation};
                               // For the fall the crown hangs under this component's node, in
                               // front of its other children. Its pose is applied again after the
                               // change of parent, here and on landing.
                               crown->SetParent(GetNode());
                               home.ApplyTo(*crown);
                               crown->BringToFront();
                               crown->SetActive(true);
                               DuelPose{fall->sky, 2.2f * fall->homeScale, fall->homeRotation + 540}.ApplyTo(*crown);
                             }});
  _intro.Insert(at, Tweens::Between(this, 0.0f, 1.0f, CrownFall, [crown, fall](float t) {
                      const float k = std::clamp(t, 0.0f, 1.0f);
                      DuelPose{fall->sky + (fall->landing - fall->sky) * t,
                               2.2f * fall->homeScale + (fall->homeScale - 2.2f * fall->homeScale) * k,
                               fall->homeRotation + (1 - t) * 540}
                          .ApplyTo(*crown);
                    }).SetEase(Ease::InQuad));
  _intro.InsertCallback(at + CrownFall, {this, [this, crown, fall, celebrate] {
                                           const CrownRest& rest = _crowns[crown];
                                           if (rest.parent) crown->SetParent(*rest.parent);
                                           crown->SetSiblingIndex(rest.sibling);
                                           DuelPose{fall->landing, fall->squash, fall->homeRotation}.ApplyTo(*crown);
                                           Haptic(HapticPreset::HeavyImpact);
                                           if (celebrate) {
                                             Sfx(_wiring.crownClip);
                                             for (ParticleEmitter* emitter : _wiring.confetti) emitter->Play();
                                           }
                                         }});
  if (card) _intro.Insert(at + CrownFall, Tweens::LocalPosition(*card).Punch(Vec2(0, -26), 0.32f, 3, 0.4f));
  Shake(at + CrownFall, celebrate ? 18.0f : 9.0f);
  _intro.Insert(at + CrownFall, Tweens::Between(this, 0.0f, 1.0f, 0.16f, [crown, fall](float t) {
                                  DuelPose{fall->landing + (fall->bounce - fall->landing) * t,
                                           fall->squash + (fall->stretch - fall->squash) * t, fall->homeRotation}
                                      .ApplyTo(*crown);
                                }).SetEase(Ease::OutQuad));
  // 0.66 is CrownFall plus the bounce's 0.16, so a change to either means changing this start and
  // the returned 0.92 too.
  _intro.Insert(at + 0.66f, Tweens::Between(this, 0.0f, 1.0f, 0.26f, [crown, fall](float t) {
                              DuelPose{fall->bounce + (fall->home - fall->bounce) * t,
                                       fall->stretch + (fall->homeScale - fall->stretch) * t, fall->homeRotation}
                                  .ApplyTo(*crown);
                            }).SetEase(Ease::InOutSine));
  return at + 0.92f;
}

float DuelMatchOverIntro::SmashCompliment(float at) {
  Label* compliment = _wiring.compliment;
  // A compliment that is switched off is skipped and `at` goes back unchanged, so the buttons come
  // sooner.
  if (!compliment || !compliment->GetNode().IsActiveSelf()) return at;
  Node& node = compliment->GetNode();
  const Vec2 rest = _rests[&node].scale;
  node.SetScale(1.9f * rest);
  node.SetRotation(-8);
  _intro.Insert(at, Tweens::Alpha(*compliment).To(1, 0.08f).SetEase(Ease::Linear));
  _intro.Insert(at, Tweens::Scale(node).To(rest * Vec2(1.12f, 0.85f), 0.18f).SetEase(Ease::InQuad));
  _intro.Insert(at, Tweens::Rotation(node).To(0.0f, 0.18f).SetEase(Ease::InQuad));
  _intro.Insert(at + 0.18f, Tweens::Scale(node).To(rest, 0.24f).SetEase(Ease::OutBack, 2.2f));
  _intro.InsertCallback(at + 0.18f, {this, [this] { Haptic(HapticPreset::MediumImpact); }});
  return at + 0.42f;
}

float DuelMatchOverIntro::RiseCompliment(float at) {
  Label* compliment = _wiring.compliment;
  if (!compliment || !compliment->GetNode().IsActiveSelf()) return at;
  Node& node = compliment->GetNode();
  const Vec2 rest = _rests[&node].position;
  node.SetLocalPosition(rest - Vec2(0, 60));
  _intro.Insert(at, Tweens::Alpha(*compliment).To(1, 0.3f).SetEase(Ease::Linear));
  _intro.Insert(at, Tweens::LocalPosition(node).To(rest, 0.4f).SetEase(Ease::OutCubic));
  return at + 0.4f;
}

void DuelMatchOverIntro::RevealActions(float at) {
  for (Node* action : _wiring.actions) {
    if (!action) continue;
    const Vec2 rest = _rests[action].scale;
    action->SetScale(0.85f * rest);
    Group& group = GroupOf(*action);
    // Buttons take taps from the start of their fade, not its end. Passing the group's current
    // opacity leaves that value to the tween that starts at the same moment.
    _intro.InsertCallback(at, {this, [this, &group] { SetUsable(group, true, group.Opacity()); }});
    _intro.Insert(at, Tweens::Opacity(group).To(1, ActionsIn).SetEase(Ease::OutQuad));
    _intro.Insert(at, Tweens::Scale(*action).To(rest, ActionsIn).SetEase(Ease::OutBack));
  }
}

// Choreographies: each answers when the buttons come.

float DuelMatchOverIntro::PlayWin() {
  // With five dots and nothing missing, the cards settle at 0.89 s, the lap runs from 0.95 to 1.94
  // s, the crown from 1.98 to 2.90 s and the compliment from 2.73 to 3.15 s, when the buttons
  // come.
  SmashTitle(0);
  SlamHero(0.18f);
  const float cards = SlideCards(0.35f);
  const float lap = VictoryLap(cards + 0.06f);
  const float crown = DropCrown(_wiring.myCrown, _wiring.myCard, lap + 0.04f, true);
  return SmashCompliment(crown - 0.17f);
}

float DuelMatchOverIntro::PlayLose() {
  RiseTitle(0);
  _intro.InsertCallback(0, {this, [this] { Sfx(_wiring.loseClip); }});
  DropHero(0.12f);
  const float cards = SlideCards(0.25f);
  const float crown = DropCrown(_wiring.theirCrown, _wiring.theirCard, cards + 0.16f, false);
  const float rise = RiseCompliment(crown - 0.07f);
  if (Node* rematch = _wiring.rematch) {
    // The 0.22 matches ActionsIn, so the rematch button is nudged 0.3 s after the buttons have
    // finished coming in.
    _intro.Insert(rise + 0.22f + 0.3f, Tweens::Scale(*rematch).Punch(0.12f * _rests[rematch].scale, 0.4f, 4, 0.6f));
  }
  return rise;
}

float DuelMatchOverIntro::PlayDraw() {
  RiseTitle(0);
  SwingHero(0.12f);
  // The cards settle at 0.79 s and bump in opposite vertical directions at 0.85 s, together with
  // haptic and sound. The compliment then rises from 1.21 to 1.61 s. No crown falls.
  const float cards = SlideCards(0.25f);
  if (_wiring.myCard)
    _intro.Insert(cards + 0.06f, Tweens::LocalPosition(*_wiring.myCard).Punch(Vec2(0, -28), 0.3f, 2, 0.4f));
  if (_wiring.theirCard) {
    _intro.Insert(cards + 0.06f, Tweens::LocalPosition(*_wiring.theirCard).Punch(Vec2(0, 28), 0.3f, 2, 0.4f));
  }
  _intro.InsertCallback(cards + 0.06f, {this, [this] {
                                          Haptic(HapticPreset::MediumImpact);
                                          Sfx(_wiring.drawClip);
                                        }});
  return RiseCompliment(cards + 0.42f);
}

// For an unknown outcome a picture, if there is one, only fades in, and the buttons come once the
// cards have settled, at 0.79 s.
float DuelMatchOverIntro::PlayEnded() {
  RiseTitle(0);
  if (_hero) _intro.Insert(0.12f, Tweens::Opacity(GroupOf(*_hero)).To(1, 0.3f).SetEase(Ease::Linear));
  return SlideCards(0.25f);
}

// The glow.

void DuelVictoryGlow::OnCreated() {
  _mesh = &GetNode().GetOrAdd<Mesh>();
  _mesh->SetColor(Color::White());
  _mesh->SetBlocksTouch(false);
  Rebuild();
}

// Draws a disc of four rings with 48 segments each, starting from an emptied mesh because it runs
// again on every resize. A resize that arrives before OnCreated finds no mesh and is ignored;
// OnCreated rebuilds anyway.
void DuelVictoryGlow::Rebuild() {
  if (!_mesh) return;
  _mesh->Clear();
  constexpr int kRing = 48;
  constexpr float kTurn = 6.2831853f;
  const Rect rect = GetNode().LocalRect();
  const Vec2 centre = rect.Center();
  const float radius = std::min(rect.Size().x, rect.Size().y) / 2;
  const Color color = _wiring.color;
  const auto at = [&](int ring, int j) {
    const float k = static_cast<float>(ring) / 4;
    const float angle = kTurn * static_cast<float>(j) / kRing;
    // The alpha falls off by the square, 1, 0.5625, 0.25, 0.0625 and 0 from centre to rim, so the
    // disc has no hard edge.
    const float fade = (1 - k) * (1 - k);
    return MeshVertex{centre + radius * k * Vec2(std::cos(angle), std::sin(angle)), color.WithAlpha(color.a * fade)};
  };
  for (int ring = 0; ring < 4; ++ring) {
    for (int j = 0; j < kRing; ++j) {
      const int next = (j + 1) % kRing;
      _mesh->AddTriangle(at(ring, j), at(ring, next), at(ring + 1, j));
      _mesh->AddTriangle(at(ring, next), at(ring + 1, next), at(ring + 1, j));
    }
  }
  if (!_wiring.rays) return;
  for (int i = 0; i < 12; ++i) {
    const float angle = kTurn * static_cast<float>(i) / 12;
    const auto point = [&](float a, float r, float alpha) {
      return MeshVertex{centre + r * Vec2(std::cos(a), std::sin(a)), color.WithAlpha(color.a * alpha)};
    };
    // Each ray is a wedge 0.2 radians wide at its base, which lies at 0.3 of the radius, and it
    // fades from 0.3 of the colour's alpha to nothing at its tip on the rim.
    _mesh->AddTriangle(point(angle - 0.1f, 0.3f * radius, 0.3f), point(angle + 0.1f, 0.3f * radius, 0.3f),
                       point(angle, radius, 0));
  }
}

}  // namespace Brackenhold::Duels::Ui
