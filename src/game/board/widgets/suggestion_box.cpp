/*
 * Shows a suggested word in a box that grows open, and hides it at once when the suggestion is
 * withdrawn or a correct word is submitted. Both signals arrive as game events, which the box
 * hears only while its node is active. Hiding therefore works through the group's opacity and
 * touch flags: deactivating the node would also remove the listeners, and the next suggestion
 * would go unheard.
 */
#include "game/board/widgets/suggestion_box.h"

#include "engine/core/text.h"
#include "engine/tween/tweens.h"
#include "game/board/guess_events.h"
#include "game/language/persian_letter_replacer.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {
namespace {

constexpr float kGrowSeconds = 0.5f;
constexpr const char* kSuggestionTerm = "WordHelp/Suggestion";

}  // namespace

void SuggestionBox::OnCreated() { ChangeVisualStat(false); }

void SuggestionBox::OnActivated() {
  onWordHelpSuggested->RegisterListener({this, &SuggestionBox::OnWordHelpSuggested});
  onPlayerSubmittedCorrectWord->RegisterListener({this, &SuggestionBox::OnPlayerSubmittedCorrect});
}

void SuggestionBox::OnDeactivated() {
  onWordHelpSuggested->UnregisterListener({this, &SuggestionBox::OnWordHelpSuggested});
  onPlayerSubmittedCorrectWord->UnregisterListener({this, &SuggestionBox::OnPlayerSubmittedCorrect});
}

void SuggestionBox::ChangeVisualStat(bool isOn) {
  _wiring.canvasGroup.SetOpacity(isOn ? 1 : 0);
  _wiring.canvasGroup.SetInteractable(isOn);
  // An invisible box must also let touches through to what lies beneath it.
  _wiring.canvasGroup.SetBlocksTouch(isOn);
}

void SuggestionBox::HideNow() {
  // Ends a growth that is still running. The scale may stay halfway, which does no harm as
  // ShowAnimate sets it anew.
  Tweens::Kill(&GetNode());
  ChangeVisualStat(false);
}

void SuggestionBox::OnWordHelpSuggested(const std::optional<WordHelpSuggestionData>& suggestion) {
  if (!suggestion || suggestion->SuggestedWord.empty()) {
    HideNow();
    return;
  }
  // The suggestion is UTF-16, while the letter replacer and the term's parameter work on UTF-8.
  std::string word = Text::ToUtf8(suggestion->SuggestedWord);
  if (PersianLetterReplacer::DoesTextContainPersianLetter(word))
    word = PersianLetterReplacer::ReplaceArabicLetters(word);
  _wiring.wordParam.SetTerm(kSuggestionTerm, {{"word", word}});
  ShowAnimate();
}

void SuggestionBox::ShowAnimate() {
  ChangeVisualStat(true);
  Node& box = GetNode();
  // A suggestion that comes while the box is still growing starts over from flat, instead of
  // having two tweens pull at one scale.
  Tweens::Kill(&box);
  box.SetScale({1, 0});
  // OutBack overshoots the full height a little before it settles at 1.
  Tweens::Sequence(&box).Append(Tweens::Scale(box).To(1, kGrowSeconds).SetEase(Ease::OutBack));
}

void SuggestionBox::OnPlayerSubmittedCorrect() { HideNow(); }

SuggestionBox& BuildSuggestionBox(Node& parent) {
  using namespace Ui::Kit;
  Shape& card = AddCard(parent, "SuggestionBox", Theme::kCream);
  // Low, so that on a short screen it reaches little of the empty row above it.
  Node& box = Fix(card.GetNode(), {Theme::kDialogContentWidth, Theme::kTouchSize - Theme::kStep});
  auto& group = box.Add<Group>();
  // Empty until a word comes: the term without one is no sentence, and too long for a narrow title.
  LocalizedLabel& text = AddText(box, "", {.type = Type::Body, .tags = true});
  text.GetNode().Stretch({.left = Theme::kStep, .right = Theme::kStep});
  // The component sits on the box itself, so GetNode() is the node that is scaled and that owns
  // the tweens.
  return box.Add<SuggestionBox>({.canvasGroup = group, .wordParam = text});
}

}  // namespace Brackenhold::Game::Board
