/*
 * Stages the reveal of a round's summary by rewinding the finished summary and playing it forward
 * again. Prepare records the rest values once, then shows the scores without the round's points
 * and the crown of the earlier leader, and hides what is to appear. Play lays the steps into one
 * sequence at absolute times, where each step answers when it ends so that the next can wait for
 * it. The show ends in Finished, or in Stop when a tap cuts it short; both leave the final scores
 * and crowns. Play does nothing unless Prepare has run since the last stop.
 */
#include "duels/ui/views/duel_round_summary_presentation.h"

#include <algorithm>
#include <cmath>

#include "duels/ui/views/duel_pose.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/group.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"

namespace Brackenhold::Duels::Ui {
namespace {

using State = DuelRoundIndicatorState;

// Input is read through replaceable functions: the accessors below hand out mutable references,
// and Tick calls whatever stands there.
PerRun<std::function<bool()>> tappedThisFrame{[] { return std::function<bool()>(Input::PointerPressedThisFrame); }};
PerRun<std::function<bool()>> pressHeld{[] { return std::function<bool()>(Input::PointerHeld); }};

// 1 when mine is ahead, -1 when theirs is, 0 on a tie; CrownOf reads the same signs.
int Compare(int mine, int theirs) { return mine > theirs ? 1 : mine < theirs ? -1 : 0; }

Group& GroupOf(Node& node) { return node.GetOrAdd<Group>(); }

// The middle of the rectangle rather than the node's origin, which depends on the pivot.
Vec2 Centre(const Node& node) {
  const Rect local = node.LocalRect();
  return node.LocalToWorld((local.min + local.max) * 0.5f);
}

}  // namespace

std::function<bool()>& DuelRoundSummaryPresentation::TappedThisFrame() { return *tappedThisFrame; }
std::function<bool()>& DuelRoundSummaryPresentation::PressHeld() { return *pressHeld; }

void DuelRoundSummaryPresentation::SetResultIndicator(DuelRoundIndicator* indicator) {
  // Passing the same indicator again keeps the recorded result. After Prepare its slot may read as
  // upcoming, and recording that would lose the result that StampResult has to show.
  if (indicator == _resultIndicator) return;
  // The former indicator gets its result and scale back before it is let go.
  ShowResult();
  _resultIndicator = indicator;
  if (!indicator) return;
  _resultState = indicator->State();
  _resultScore = indicator->Score();
  _resultRound = indicator->Round();
  _resultStyle = indicator->Style();
  const Vec2 scale = indicator->GetNode().Scale();
  // A slot shrunk to nothing at this moment would otherwise have zero as its rest scale and stay
  // invisible.
  _resultScale = scale == Vec2(0) ? Vec2(1) : scale;
}

void DuelRoundSummaryPresentation::ShowResult() {
  if (!_resultIndicator || !_resultIndicator->IsAlive()) return;
  _resultIndicator->GetNode().SetScale(_resultScale);
  _resultIndicator->SetState(_resultRound, _resultState, true, _resultStyle, _resultScore);
}

void DuelRoundSummaryPresentation::CaptureScale(Node* node) {
  // The first scale recorded wins, so a call during an animation cannot replace the rest value.
  if (node && !_scales.contains(node)) _scales[node] = node->Scale();
}

void DuelRoundSummaryPresentation::Capture() {
  // Runs once, on the first Prepare, while the parts still stand as designed. Later shows reuse
  // these values, since by then a part may be tinted, faded or in the middle of a move.
  if (_captured) return;
  _captured = true;
  const Wiring& w = _wiring;
  for (Label* label : {w.word, w.result, w.title, w.myScore, w.theirScore, w.myGain, w.theirGain}) {
    if (!label) continue;
    CaptureScale(&label->GetNode());
    _colors[label] = label->GetColor();
  }
  CaptureScale(w.myCrown);
  CaptureScale(w.theirCrown);
  CaptureScale(w.nextAction);
  if (w.wordGlow) _colors[w.wordGlow] = w.wordGlow->GetColor();
  for (Label* gain : {w.myGain, w.theirGain}) {
    if (gain) _gainPositions[&gain->GetNode()] = gain->GetNode().LocalPosition();
  }
  for (Node* crown : {w.myCrown, w.theirCrown}) {
    if (!crown) continue;
    _crowns[crown] = {crown->Parent(), crown->SiblingIndex(), crown->LocalPosition(), crown->Rotation(),
                      crown->Scale()};
  }
  if (w.scoreboardGroup) _scoreboardAlpha = w.scoreboardGroup->Opacity();
}

void DuelRoundSummaryPresentation::Prepare(bool hasFinishedRound, bool myCorrectWord, int myPoints, int theirPoints) {
  Capture();
  const Wiring& w = _wiring;
  // The summary has already written its new scores and crowns. They are read before Stop, which
  // puts back the texts and crowns of the previous show.
  const std::string myText = w.myScore ? std::string(w.myScore->Text()) : "";
  const std::string theirText = w.theirScore ? std::string(w.theirScore->Text()) : "";
  const bool myCrown = w.myCrown && w.myCrown->IsActiveSelf();
  const bool theirCrown = w.theirCrown && w.theirCrown->IsActiveSelf();
  // Cleared before Stop, whose closing ApplyStyle would otherwise tint this summary with the last
  // round's success.
  _success = false;
  Stop();
  // The stop put back the last show's scores; these are the summary's.
  if (w.myScore) w.myScore->SetText(myText);
  if (w.theirScore) w.theirScore->SetText(theirText);

  _myCrownActive = myCrown;
  _theirCrownActive = theirCrown;
  _myFinal = myText;
  _theirFinal = theirText;
  const std::optional<int> myFinal = Text::ParseInt(myText);
  const std::optional<int> theirFinal = Text::ParseInt(theirText);
  // Points lie between 0 and the final score, so the count never starts below zero: 5 points on a
  // final 3 become 3. An unfinished round or a score that is no number gives 0. The inner max
  // keeps the bounds in order for a negative final, as std::clamp requires.
  const auto clamp = [hasFinishedRound](int points, std::optional<int> final) {
    return hasFinishedRound && final ? std::clamp(points, 0, std::max(0, *final)) : 0;
  };
  _myPoints = clamp(myPoints, myFinal);
  _theirPoints = clamp(theirPoints, theirFinal);
  if (w.myScore && myFinal) w.myScore->SetText(std::to_string(*myFinal - _myPoints));
  if (w.theirScore && theirFinal) w.theirScore->SetText(std::to_string(*theirFinal - _theirPoints));
  _success = hasFinishedRound && myCorrectWord;

  _previousLeader = _finalLeader = myCrown ? 1 : theirCrown ? -1 : 0;
  if (w.animateLeadership && myFinal && theirFinal) {
    // The leader before the round follows from the scores without its points. At 7 to 6 with 2
    // points for me, it was 5 to 6, so the leader goes from -1 to 1 and the crown changes hands.
    _previousLeader = Compare(*myFinal - _myPoints, *theirFinal - _theirPoints);
    _finalLeader = Compare(*myFinal, *theirFinal);
    _myCrownActive = *myFinal > *theirFinal;
    _theirCrownActive = *theirFinal > *myFinal;
  }
  _hasRound = hasFinishedRound;
  // Set after Stop, which clears it. With no cards to stage, no success and no points, Play has
  // nothing to show.
  _pending = Staged() || _success || _myPoints > 0 || _theirPoints > 0;
  if (w.wordRow) w.wordRow->SetActive(hasFinishedRound);
  const bool showMine = w.animateLeadership ? _previousLeader == 1 : _myCrownActive;
  const bool showTheirs = w.animateLeadership ? _previousLeader == -1 : _theirCrownActive;
  if (w.myCrown) w.myCrown->SetActive(showMine);
  if (w.theirCrown) w.theirCrown->SetActive(showTheirs);
  ApplyStyle();
  const bool animatesWord = _success || (Staged() && _hasRound);
  if (animatesWord && w.word) {
    // Stop has restored the word's colour by now, so this is its rest opacity and not the 0 of an
    // earlier Prepare.
    _wordAlpha = w.word->GetColor().a;
    w.word->SetAlpha(0);
  }
  // The cards, the buttons and the result stay hidden until Play brings them in; both cards must
  // be set for a staged show.
  if (Staged()) {
    GroupOf(*w.myCard).SetOpacity(0);
    GroupOf(*w.theirCard).SetOpacity(0);
    SetButtonsUsable(false, 0);
    if (_resultIndicator) _resultIndicator->SetState(_resultRound, State::Upcoming, false, _resultStyle, std::nullopt);
  }
}

void DuelRoundSummaryPresentation::ApplyStyle() {
  const Wiring& w = _wiring;
  // The glow may be the word itself, and switching that off would hide the word on a failed round.
  if (w.wordGlow && w.wordGlow != w.word) w.wordGlow->GetNode().SetActive(_success);
  // Nothing is undone here for a failed round: the plain colours come from Stop, which restores
  // them before it calls this.
  if (!_success) return;
  if (w.word) w.word->SetColor(w.successColor.WithAlpha(w.word->GetColor().a));
  if (w.myGain) w.myGain->SetColor(w.successColor);
  if (w.result) w.result->SetColor({1, 0.9f, 0.5f, 1});
}

void DuelRoundSummaryPresentation::SetButtonsUsable(bool usable, float opacity) {
  for (Node* action : _wiring.actions) {
    if (!action) continue;
    Group& group = GroupOf(*action);
    group.SetOpacity(opacity);
    group.SetInteractable(usable);
    group.SetBlocksTouch(usable);
  }
}

void DuelRoundSummaryPresentation::Play() {
  if (!_pending) return;
  _pending = false;
  const Wiring& w = _wiring;
  _intro = Tweens::Sequence(this).SetUnscaled().OnComplete({this, &DuelRoundSummaryPresentation::Finished});
  // A finished round gives the word a head start before the first card slides in.
  const float t0 = _hasRound ? 0.26f : 0.05f;
  const float tStamp = t0 + CardStagger + CardSlide + CardSettle;
  // CountScore and AnimateLeadership add this offset to their times, so it is set before they are
  // called. In a staged show the count begins 0.9 after it, which is 0.7 after the stamp starts;
  // otherwise the offset is 0.
  _stage = Staged() ? tStamp - 0.2f : 0;

  // These steps read world positions while they are being built, so they come before SlideCard,
  // which moves the cards off their places. Each answers its end time, and the crown waits for the
  // later of the two counts.
  const float myDone = CountScore(w.myScore, _myFinal, _myPoints, w.myGain, _success && w.animateLeadership);
  const float theirDone = CountScore(w.theirScore, _theirFinal, _theirPoints, w.theirGain, false);
  const float leadDone = AnimateLeadership(std::max(myDone, theirDone));
  float stampDone = 0;
  if (Staged()) {
    SlideCard(*w.myCard, 1, t0);
    SlideCard(*w.theirCard, -1, t0 + CardStagger);
    stampDone = StampResult(tStamp);
  }
  const float reveal = Staged() ? std::max({stampDone, myDone, theirDone, leadDone}) : 0;
  if (Staged()) RevealActions(reveal);

  const bool animatesWord = _success || (Staged() && _hasRound);
  if (w.word && animatesWord) {
    Node& word = w.word->GetNode();
    const Vec2 rest = _scales[&word];
    word.SetScale(rest * Vec2(0.82f, 0.62f));
    // When the glow is the word itself, the glow's own fade further down brings it in; a second
    // fade here would work on the same opacity.
    if (!(_success && w.wordGlow == w.word)) {
      _intro.Insert(0, Tweens::Alpha(*w.word).To(_wordAlpha, 0.1f).SetEase(Ease::Linear));
    } else {
      w.word->SetAlpha(_wordAlpha);
    }
    _intro.Insert(0, Tweens::Scale(word).To(rest * Vec2(1.12f, 1.16f), 0.22f).SetEase(Ease::OutCubic));
    _intro.Insert(0.22f, Tweens::Scale(word).To(rest, 0.2f).SetEase(Ease::OutBack));
    // A success has its own haptic at 0.12, so only the other case gets this one.
    if (!_success) _intro.InsertCallback(0.22f, {this, [this] { Haptic(HapticPreset::LightImpact); }});
  }
  if (w.nextAction && (_success || Staged())) {
    // The pulse waits for everything before it. Unstaged, a rewarded count ends at 0.9 + 0.4 = 1.3
    // and a crown that stays jumps until 1.94, so the pulse starts at 1.99; with little to show it
    // still waits until 1.22.
    const float at = Staged() ? reveal + 0.32f : std::max(leadDone + 0.05f, 1.22f);
    const Vec2 rest = _scales[w.nextAction];
    _intro.Insert(at, Tweens::Scale(*w.nextAction).To(rest * 1.035f, 0.14f).SetEase(Ease::OutSine));
    _intro.Insert(at + 0.14f, Tweens::Scale(*w.nextAction).To(rest, 0.14f).SetEase(Ease::InOutSine));
  }
  if (_success) {
    if (w.title) {
      Node& title = w.title->GetNode();
      title.SetScale(_scales[&title] * 0.85f);
      _intro.Insert(0.12f, Tweens::Scale(title).To(_scales[&title], 0.3f).SetEase(Ease::OutBack));
    }
    if (w.scoreboardGroup) {
      // Dims relative to the recorded opacity, so a scoreboard resting at 0.8 starts from 0.52 and
      // returns to 0.8.
      w.scoreboardGroup->SetOpacity(0.65f * _scoreboardAlpha);
      _intro.Insert(0.3f, Tweens::Opacity(*w.scoreboardGroup).To(_scoreboardAlpha, 0.35f));
    }
    _intro.InsertCallback(0.12f, {this, [this] {
                                    Sfx(_wiring.winClip, 0.7f, 1);
                                    Haptic(HapticPreset::Success);
                                  }});
    if (w.wordGlow) {
      const float rest = _colors[w.wordGlow].a;
      w.wordGlow->SetAlpha(0);
      _intro.Insert(0.12f, Tweens::Alpha(*w.wordGlow).To(rest, 0.3f));
    }
  }
}

float DuelRoundSummaryPresentation::CountScore(Label* label, const std::string& final, int points, Label* gain,
                                               bool heroReward) {
  const std::optional<int> total = Text::ParseInt(final);
  // 0 means that nothing was counted, which drops out of the caller's max.
  if (points < 1 || !label || !total) return 0;
  const int start = *total - points;
  const float duration = heroReward ? 0.4f : _wiring.scoreDuration;
  // Relative to _stage, the gain pops up from 0.22 to 0.47, flies from 0.55 to 0.9 and fades from
  // 0.82. It is gone just as the count starts, so the points seem to enter the score.
  const float countAt = _stage + 0.9f;
  if (gain) {
    Node& node = gain->GetNode();
    const Vec2 rest = _scales[&node];
    gain->SetText("+" + std::to_string(points));
    // The recorded colour also brings back the opacity that an earlier fade took to 0; the success
    // tint then goes on my gain alone.
    gain->SetColor(_colors[gain]);
    if (gain == _wiring.myGain && _success) gain->SetColor(_wiring.successColor);
    node.SetActive(true);
    const Vec2 end = Centre(label->GetNode());
    Vec2 begin = node.LocalToWorld(Vec2(0));
    if (heroReward && _wiring.word && _wiring.wordRow) {
      // A rewarded gain rises out of the word, starting below its centre. WorldUp carries the
      // row's scale, so the 115 shrinks with the layout.
      begin = Centre(_wiring.word->GetNode()) - 115.0f * WorldUp(_wiring.wordRow);
    } else {
      // An earlier flight ended on the score, so the gain returns to its recorded place before its
      // world position is read.
      node.SetLocalPosition(_gainPositions[&node]);
      begin = node.WorldPosition();
    }
    node.SetWorldPosition(begin);
    node.SetScale(rest * (Staged() ? 0.0f : 0.4f));
    _intro.Insert(_stage + 0.22f,
                  Tweens::Scale(node).To(rest * (heroReward ? 1.45f : 1.0f), 0.25f).SetEase(Ease::OutBack));
    // From (0, 0) to (200, 100) the control point is (100, 125). Halfway, the curve passes (100,
    // 87.5), which is 37.5 above the straight line.
    const Vec2 control = (begin + end) * 0.5f + Vec2(0, 75);
    _intro.Insert(_stage + 0.55f, Tweens::Between(this, 0.0f, 1.0f, 0.35f, [&node, begin, control, end](float t) {
                                    node.SetWorldPosition(QuadraticBezier(begin, control, end, t));
                                  }).SetEase(Ease::InCubic));
    _intro.Insert(_stage + 0.55f, Tweens::Scale(node).To(rest * 0.55f, 0.35f).SetEase(Ease::InCubic));
    _intro.Insert(_stage + 0.82f, Tweens::Alpha(*gain).To(0, 0.08f));
    _intro.InsertCallback(countAt, {this, [&node] { node.SetActive(false); }});
  }
  _intro.Insert(countAt, Tweens::Between(this, start, *total, duration, [label](int shown) {
                           label->SetText(std::to_string(shown));
                         }).SetEase(Ease::OutCubic));
  Node& scoreNode = label->GetNode();
  const float punch = heroReward ? 0.18f : 0.09f;
  _intro.Insert(countAt + duration, Tweens::Scale(scoreNode).Punch(Vec2(punch), 0.23f, 2, 0.5f));
  if (heroReward) {
    _intro.InsertCallback(countAt, {this, [this] {
                                      Sfx(_wiring.rewardClip, 0.5f, 1.15f);
                                      Haptic(HapticPreset::LightImpact);
                                    }});
  }
  return countAt + duration;
}

Node* DuelRoundSummaryPresentation::CrownOf(int leader) const {
  return leader > 0 ? _wiring.myCrown : leader < 0 ? _wiring.theirCrown : nullptr;
}

float DuelRoundSummaryPresentation::AnimateLeadership(float scoreDone) {
  // Without a step for the crown, the count's own end time is passed on, so the later steps do not
  // wait longer.
  if (!_wiring.animateLeadership || (Staged() && _myPoints < 1 && _theirPoints < 1)) return scoreDone;
  Node* source = CrownOf(_previousLeader);
  Node* target = CrownOf(_finalLeader);
  const float at = std::max(scoreDone, _stage + 0.45f);
  if (!source && !target) return scoreDone;
  // The round ended in a tie, so the crown shrinks away; Finished later restores its scale while
  // it is inactive.
  if (source && !target) {
    _intro.Insert(at, Tweens::Scale(*source).To(Vec2(0), 0.22f).SetEase(Ease::InBack));
    _intro.InsertCallback(at + 0.22f, {this, [source] { source->SetActive(false); }});
    return at + 0.22f;
  }
  // The leader keeps the crown, which only hops on its place.
  if (target == source) {
    const CrownRest& rest = _crowns[target];
    _intro.Insert(at, Tweens::LocalPosition(*target).Jump(rest.position, 75, 1, 0.64f));
    _intro.Insert(at, Tweens::Scale(*target).Punch(0.5f * rest.scale, 0.64f, 3, 0.55f));
    _intro.Insert(at, Tweens::Rotation(*target).Punch(24.0f, 0.64f, 3, 0.55f));
    return at + 0.64f;
  }
  const DuelPose home = DuelPose::Of(*target);
  const Vec2 up = WorldUp(_wiring.wordRow);
  if (!source) {
    // From a tie to a leader, the crown waits unseen above its place, larger and tilted, and drops
    // from there. The pose is applied now because LandCrown reads it when the drop starts.
    DuelPose hover{home.position + 95.0f * up, 1.4f * home.scale, home.rotation - 22};
    hover.ApplyTo(*target);
    target->SetActive(false);
    _intro.InsertCallback(at, {this, [target] { target->SetActive(true); }});
    return LandCrown(*target, at, home.position, home.scale, home.rotation, up);
  }
  // The crown changes hands: it squashes, flies over to the new leader tilted, and lands.
  const DuelPose from = DuelPose::Of(*source);
  const Vec2 hover = home.position + 55.0f * up;
  const Vec2 control = (from.position + hover) * 0.5f + 60.0f * up;
  // Rotation counts counter-clockwise, so a flight to the right gets a negative tilt and the crown
  // leans the way it moves.
  const float tilt = home.position.x > from.position.x ? -38.0f : 38.0f;
  const CrownRest sourceRest = _crowns[source];
  _intro.Insert(at, Tweens::Scale(*source).To(sourceRest.scale * Vec2(0.82f, 0.72f), 0.16f).SetEase(Ease::InQuad));
  _intro.Insert(at, Tweens::Rotation(*source).To(sourceRest.rotation - 0.3f * tilt, 0.16f).SetEase(Ease::InQuad));
  // Shared between the callback that fills it and the tween that reads it, because the squashed
  // pose is known only once the sequence gets there.
  auto launch = std::make_shared<DuelPose>();
  _intro.InsertCallback(at + 0.16f, {this, [this, source, target, launch, from] {
                                       *launch = DuelPose::Of(*source);
                                       launch->position = from.position;
                                       const DuelPose keep = DuelPose::Of(*target);
                                       // The target crown flies under the other crown's parent.
                                       // Its world pose is read before the change and applied
                                       // after it, since a new parent would otherwise move it. It
                                       // then takes over the launch pose as the source vanishes,
                                       // so the two look like one crown.
                                       target->SetParent(*_crowns[source].parent);
                                       keep.ApplyTo(*target);
                                       if (Staged()) target->BringToFront();
                                       source->SetActive(false);
                                       target->SetActive(true);
                                       launch->ApplyTo(*target);
                                     }});
  _intro.Insert(at + 0.16f,
                Tweens::Between(this, 0.0f, 1.0f, 0.64f, [target, launch, from, control, hover, home, tilt](float t) {
                  // The arc is 0 at both ends and 1 halfway, so tilt and extra size appear only in
                  // flight. With rest scales of 1, the width halfway is 0.82 + 0.14 + 0.7 = 1.66,
                  // and it arrives at 1.1.
                  const float arc = std::sin(3.14159265f * t);
                  DuelPose pose;
                  pose.position = QuadraticBezier(from.position, control, hover, t);
                  pose.rotation = launch->rotation + (home.rotation - launch->rotation) * t + arc * tilt;
                  pose.scale = launch->scale + (1.1f * home.scale - launch->scale) * t + 0.7f * arc * home.scale;
                  pose.ApplyTo(*target);
                }).SetEase(Ease::InOutCubic));
  _intro.InsertCallback(at + 0.8f, {this, [this, target] {
                                      const DuelPose keep = DuelPose::Of(*target);
                                      const CrownRest& rest = _crowns[target];
                                      // The crown goes back to its own parent and place in the
                                      // order before landing, again with its world pose kept.
                                      target->SetParent(*rest.parent);
                                      target->SetSiblingIndex(rest.sibling);
                                      keep.ApplyTo(*target);
                                    }});
  return LandCrown(*target, at + 0.8f, home.position, home.scale, home.rotation, up);
}

float DuelRoundSummaryPresentation::LandCrown(Node& crown, float at, Vec2 home, Vec2 finalScale, float finalRotation,
                                              Vec2 up) {
  // Three moves make the landing: down past home into a squash for 0.18, up into a stretch for
  // 0.14, and back to the final pose for 0.24. Their sum is the 0.56 in the answer.
  const Vec2 impact = home - 14.0f * up;
  const Vec2 bounce = home + 20.0f * up;
  const Vec2 squash = finalScale * Vec2(1.35f, 0.68f);
  const Vec2 stretch = finalScale * Vec2(0.88f, 1.2f);
  // The first move starts from wherever the crown is when the landing begins, so its start is
  // filled in by a callback; the other two start from poses known now.
  auto hover = std::make_shared<DuelPose>();
  const auto move = [this, &crown](std::shared_ptr<DuelPose> start, DuelPose end, float from, float duration,
                                   Ease ease) {
    _intro.Insert(from, Tweens::Between(this, 0.0f, 1.0f, duration, [&crown, start, end](float t) {
                          DuelPose pose;
                          pose.position = start->position + (end.position - start->position) * t;
                          pose.scale = start->scale + (end.scale - start->scale) * t;
                          pose.rotation = start->rotation + (end.rotation - start->rotation) * t;
                          pose.ApplyTo(crown);
                        }).SetEase(ease));
  };
  _intro.InsertCallback(at, {this, [&crown, hover] { *hover = DuelPose::Of(crown); }});
  const DuelPose impactPose{impact, squash, finalRotation - 8};
  const DuelPose bouncePose{bounce, stretch, finalRotation + 5};
  move(hover, impactPose, at, 0.18f, Ease::InQuad);
  _intro.InsertCallback(at + 0.18f, {this, [this] { Haptic(HapticPreset::MediumImpact); }});
  move(std::make_shared<DuelPose>(impactPose), bouncePose, at + 0.18f, 0.14f, Ease::OutQuad);
  move(std::make_shared<DuelPose>(bouncePose), {home, finalScale, finalRotation}, at + 0.32f, 0.24f, Ease::InOutSine);
  return at + 0.56f;
}

void DuelRoundSummaryPresentation::SlideCard(Node& card, float side, float at) {
  // Homes are kept for one show and cleared at its end, so a layout that has moved the cards since
  // is picked up by the next.
  if (!_cardHomes.contains(&card)) _cardHomes[&card] = card.LocalPosition();
  CaptureScale(&card);
  const Vec2 home = _cardHomes[&card];
  // The card starts 1.15 of its width to the side: 460 for a width of 400. The minimum of 300
  // gives a card without a measured size some distance to travel.
  const float width = std::max(card.Size().x * card.Scale().x, 300.0f);
  card.SetLocalPosition(home + Vec2(side * 1.15f * width, 0));
  _intro.Insert(at, Tweens::LocalPosition(card).To(home, CardSlide).SetEase(Ease::OutBack, 1.9f));
  _intro.Insert(at, Tweens::Opacity(GroupOf(card)).To(1, 0.128f).SetEase(Ease::OutQuad));
  _intro.Insert(at + 0.176f, Tweens::Scale(card).Punch(Vec2(-0.07f, 0.08f), 0.304f, 5, 0.5f));
  _intro.InsertCallback(at + CardSlide, {this, [this] { Haptic(HapticPreset::LightImpact); }});
}

float DuelRoundSummaryPresentation::StampResult(float at) {
  if (!_resultIndicator) return at;
  DuelRoundIndicator* indicator = _resultIndicator;
  Node& slot = indicator->GetNode();
  // The card that holds the slot takes the blow.
  Node* card = slot.IsInside(*_wiring.myCard) ? _wiring.myCard : _wiring.theirCard;
  const Vec2 rest = _resultScale;
  // Prepare left the slot as upcoming. The recorded result appears only now, at 1.9 times its
  // size, and is slammed down from there.
  _intro.InsertCallback(at, {this, [this, indicator, &slot, rest] {
                               indicator->SetState(_resultRound, _resultState, true, _resultStyle, _resultScore);
                               slot.SetScale(1.9f * rest);
                             }});
  _intro.Insert(at, Tweens::Scale(slot).To(rest * Vec2(1.2f, 0.7f), ResultSlam).SetEase(Ease::InQuad));
  _intro.InsertCallback(at + ResultSlam,
                        {this, [this] {
                           Haptic(_resultState == State::Lost ? HapticPreset::Warning : HapticPreset::HeavyImpact);
                           // On a success the win sound has already played, so the stamp stays
                           // silent.
                           if (!_success) Sfx(_wiring.stampClip, 0.7f, 1);
                         }});
  _intro.Insert(at + ResultSlam, Tweens::Scale(slot).To(rest, ResultSettle).SetEase(Ease::OutBack, 2.4f));
  _intro.Insert(at + ResultSlam, Tweens::LocalPosition(*card).Punch(Vec2(0, -14), 0.26f, 6, 0.4f));
  return at + ResultSlam + ResultSettle;
}

void DuelRoundSummaryPresentation::RevealActions(float at) {
  for (Node* action : _wiring.actions) {
    if (!action) continue;
    CaptureScale(action);
    const Vec2 rest = _scales[action];
    action->SetScale(0.85f * rest);
    Group& group = GroupOf(*action);
    // The buttons take touches from the start of their fade, not from its end.
    _intro.InsertCallback(at, {this, [&group] {
                                 group.SetInteractable(true);
                                 group.SetBlocksTouch(true);
                               }});
    _intro.Insert(at, Tweens::Opacity(group).To(1, ActionsIn).SetEase(Ease::OutQuad));
    _intro.Insert(at, Tweens::Scale(*action).To(rest, ActionsIn).SetEase(Ease::OutBack));
  }
}

void DuelRoundSummaryPresentation::Finished() {
  // The tweens have reached their rest values by themselves, so only the crowns, which may have
  // changed parents, and the final texts need settling. The homes are dropped without moving the
  // cards.
  _intro = {};
  _cardHomes.clear();
  RestoreCrowns();
  ShowFinalScores();
}

void DuelRoundSummaryPresentation::ShowFinalScores() {
  // An empty text means that Prepare had no score to keep, and the label is left as it is.
  if (_wiring.myScore && !_myFinal.empty()) _wiring.myScore->SetText(_myFinal);
  if (_wiring.theirScore && !_theirFinal.empty()) _wiring.theirScore->SetText(_theirFinal);
  if (_wiring.myCrown) _wiring.myCrown->SetActive(_myCrownActive);
  if (_wiring.theirCrown) _wiring.theirCrown->SetActive(_theirCrownActive);
  for (Label* gain : {_wiring.myGain, _wiring.theirGain}) {
    if (gain) gain->GetNode().SetActive(false);
  }
}

void DuelRoundSummaryPresentation::RestoreCrowns() {
  for (auto& [node, rest] : _crowns) {
    Node& crown = *const_cast<Node*>(node);
    // The parent comes first, because the place in the order and the local position count within
    // it.
    if (rest.parent && crown.Parent() != rest.parent) crown.SetParent(*rest.parent);
    crown.SetSiblingIndex(rest.sibling);
    crown.SetLocalPosition(rest.position);
    crown.SetRotation(rest.rotation);
    crown.SetScale(rest.scale);
  }
}

void DuelRoundSummaryPresentation::Stop() {
  // A show that was prepared but not played is dropped too: Play then does nothing until the next
  // Prepare.
  _pending = false;
  const bool ran = _intro.IsActive();
  // The killed sequence leaves its parts wherever they were, so each recorded value is written
  // back below and the summary jumps to its end state.
  _intro.Kill();
  Tweens::Kill(this);
  _intro = {};
  if (!_captured) return;
  RestoreCrowns();
  for (auto& [node, scale] : _scales) const_cast<Node*>(node)->SetScale(scale);
  for (auto& [graphic, color] : _colors) const_cast<Graphic*>(graphic)->SetColor(color);
  for (auto& [node, position] : _gainPositions) const_cast<Node*>(node)->SetLocalPosition(position);
  if (_wiring.scoreboardGroup) _wiring.scoreboardGroup->SetOpacity(_scoreboardAlpha);
  for (auto& [card, home] : _cardHomes) card->SetLocalPosition(home);
  _cardHomes.clear();
  for (Node* card : {_wiring.myCard, _wiring.theirCard}) {
    if (card) GroupOf(*card).SetOpacity(1);
  }
  ShowResult();
  SetButtonsUsable(true, 1);
  ShowFinalScores();
  if (_wiring.word && !ran) {
    // A word faded out for a show that never played comes back.
    _wiring.word->SetAlpha(_colors.contains(_wiring.word) ? _colors[_wiring.word].a : 1);
  }
  // Comes last, since the recorded colours put back above have wiped the success tint.
  ApplyStyle();
}

void DuelRoundSummaryPresentation::Tick() {
  // Marks that the press which cut the show short is still down. The release is looked for before
  // a new tap is handled, so the mark lasts at least until the next tick.
  if (_settlingPress && !PressHeld()()) _settlingPress = false;
  if (Playing() && TappedThisFrame()()) {
    _settlingPress = PressHeld()();
    Stop();
  }
}

void DuelRoundSummaryPresentation::Sfx(const SoundClip& clip, float volume, float pitch) {
  // A clip without a name counts as no sound, and without a listener channel nothing is raised.
  if (_wiring.onSfxPlayed && !clip.name.empty()) _wiring.onSfxPlayed->Raise(clip, volume, pitch);
}

void DuelRoundSummaryPresentation::Haptic(HapticPreset preset) {
  if (_wiring.onHapticPlayed) _wiring.onHapticPlayed->Raise(preset);
}

}  // namespace Brackenhold::Duels::Ui
