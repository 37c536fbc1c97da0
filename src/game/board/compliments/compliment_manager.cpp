/*
 * Shows compliments that come in two ways: through the event for a revealed row, which is ignored
 * in a duel, and through direct calls that answer how long the text stays. Both end in
 * PlayCompliment, which stops what is playing, sets the term and its counts, chooses a
 * choreography and starts the player. Previews use the same label and player, so a real compliment
 * ends a running preview first. OnCreated makes the player that the other methods rely on.
 */
#include "game/board/compliments/compliment_manager.h"

#include <exception>
#include <limits>

#include "engine/core/random.h"
#include "engine/core/waits.h"
#include "engine/localization/localization.h"
#include "engine/scene/node.h"
#include "foundation/events/game_event_listener.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Game::Board {
void ComplimentManager::OnCreated() {
  Label& label = _wiring.complimentText.GetLabel();
  // Without a plate, the label's own node is what flies.
  Node& rect = _wiring.rect ? *_wiring.rect : label.GetNode();
  if (!_wiring.animationParent) _wiring.animationParent = rect.Parent();
  _animationPlayer = std::make_unique<ComplimentAnimationPlayer>(&label, _wiring.animationParent, &rect);
  Listen(this, *onShowCompliment, &ComplimentManager::ShowCompliment);
}

void ComplimentManager::OnActivated() {
  // A change of language fills the counts in again; OnDeactivated takes the handler off, so each
  // activation adds it once.
  Localization::Changed().Add({this, &ComplimentManager::UpdateComplimentParameters});
  _animationPlayer->Stop();
}

void ComplimentManager::OnDeactivated() {
  Localization::Changed().Remove({this, &ComplimentManager::UpdateComplimentParameters});
  StopPreview();
}

bool ComplimentManager::InDuel() const {
  return _wiring.gameModeVariable && _wiring.gameModeVariable->Value() == GameMode::Duel;
}

void ComplimentManager::ShowCompliment(const ComplimentData& data) {
  if (InDuel()) return;
  const auto rule = ComplimentRule::FindMatch(data, complimentRules, minimumMatchedLetterRatio);
  if (!rule) return;
  // FindMatch only answers rules with at least one usable term, so the pick below has something to
  // choose from.
  const std::vector<std::string> terms = rule->UsableTerms();
  PlayCompliment(Random::Pick(terms), data);
}

float ComplimentManager::ShowDuelCompliment(Duels::Core::DuelComplimentMoment moment, const ComplimentData& data) {
  const std::vector<std::string_view> terms = Duels::Core::DuelCompliments::TermsFor(moment);
  if (terms.empty()) return 0;
  return PlayCompliment(std::string(Random::Pick(terms)), data);
}

float ComplimentManager::ShowDuelGuessCompliment(const ComplimentData& data) {
  // The rules only decide whether the guess deserves praise; the words come from the duel's own
  // terms for the moment.
  if (!ComplimentRule::FindMatch(data, complimentRules, minimumMatchedLetterRatio)) return 0;
  return ShowDuelCompliment(Duels::Core::DuelComplimentMoment::GoodGuess, data);
}

float ComplimentManager::PlayCompliment(const std::string& term, const ComplimentData& data) {
  try {
    // A preview of all types left running would go on to its next type and replace this text.
    if (_previewRoutine) StopPreview();
    _animationPlayer->Stop();
    // Stored before UpdateComplimentParameters reads it, and kept for a later change of language.
    _currentComplimentData = data;
    _wiring.complimentText.SetTerm(term);
    UpdateComplimentParameters();
    const ComplimentAnimationType type = ComplimentAnimationSettings::SelectType(
        animationTypes, _previousAnimation, Random::Range(0, std::numeric_limits<int>::max()));
    // Previews do not set this, so they have no say in which choreography play chooses next.
    _previousAnimation = type;
    PlayAnimation(type);
    return showDelay + _animationPlayer->Timing().Total();
  } catch (const std::exception& failure) {
    // A failure costs only the praise: the caller gets 0, as when nothing is shown.
    _animationPlayer->Stop();
    MyDebug::LogException(failure, "");
    return 0;
  }
}

void ComplimentManager::PlayAnimation(ComplimentAnimationType type) {
  // Sound and haptic go along as a callback, so the player decides when they come.
  _animationPlayer->Play(type, animationSettings, showDelay, {this, [this, type] { PlayImpactFeedback(type); }}, {});
}

void ComplimentManager::PlayImpactFeedback(ComplimentAnimationType type) const {
  const bool smash = type == ComplimentAnimationType::Smash;
  RequestSound(_wiring.audioClip, 1, smash ? 0.92f : 1);
  RequestHaptic(smash ? HapticPreset::MediumImpact : HapticPreset::LightImpact);
}

void ComplimentManager::UpdateComplimentParameters() {
  // The label draws the language's digits.
  _wiring.complimentText.SetParameters(
      {{"GREEN", _currentComplimentData.greenCount}, {"YELLOW", _currentComplimentData.yellowCount}});
}

bool ComplimentManager::CanPreview() const { return IsActiveAndEnabled(); }

void ComplimentManager::PreviewAnimation(ComplimentAnimationType type) {
  if (!CanPreview()) return;
  // Ends a run through all types, which would otherwise replace the single one asked for.
  StopRoutine(_previewRoutine);
  _previewRoutine = {};
  ShowPreviewAnimation(type);
}

void ComplimentManager::ShowPreviewAnimation(ComplimentAnimationType type) {
  std::vector<std::string> pool;
  for (const ComplimentRule& rule : complimentRules) {
    for (const std::string& term : rule.UsableTerms()) {
      // Rules may share terms, as two of the default ones do; each term enters once, so none is
      // likelier for it.
      if (std::ranges::find(pool, term) == pool.end()) pool.push_back(term);
    }
  }
  if (pool.empty()) return;
  // The pool holds no duplicates, so taking out the last shown term leaves at least one.
  if (pool.size() > 1) std::erase(pool, _previousPreviewTerm);
  _previousPreviewTerm = Random::Pick(pool);
  _animationPlayer->Stop();
  // Sample counts for the text's parameters; no rule is checked against them.
  _currentComplimentData = {.greenCount = 2, .yellowCount = 1, .wordLength = 5, .hasNewClues = false};
  _wiring.complimentText.SetTerm(_previousPreviewTerm);
  UpdateComplimentParameters();
  PlayAnimation(type);
}

void ComplimentManager::PreviewAllAnimations() {
  if (!CanPreview()) return;
  StopPreview();
  _previewRoutine = StartRoutine(PreviewEveryAnimation());
}

Routine ComplimentManager::PreviewEveryAnimation() {
  for (const ComplimentAnimationType type : EnumValues<ComplimentAnimationType>()) {
    ShowPreviewAnimation(type);
    while (_animationPlayer->ActiveSequence()) co_await NextFrame();
    co_await DelayRealtime(0.35);
  }
  // PlayCompliment takes a set handle to mean that a preview is running, so the routine clears it
  // at its end.
  _previewRoutine = {};
}

void ComplimentManager::StopPreview() {
  StopRoutine(_previewRoutine);
  _previewRoutine = {};
  _animationPlayer->Stop();
}

}  // namespace Brackenhold::Game::Board
