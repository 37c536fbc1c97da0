/*
 * Plays at random: a step rolls a number and turns it into taps, a drag, a word, the back key or a
 * pause. Its choices are drawn from one seeded source, so an added or reordered draw changes the
 * rest of a run. Play restarts a game that has quit and gathers the panels open after each step.
 */
#include "drive/monkey.h"

#include "drive/on_screen.h"
#include "engine/core/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"
#include "engine/ui/input.h"
#include "game/language/language_events.h"
#include "game/modes/level_events.h"
#include "game/modes/level_manager.h"
#include "game/words/word_validator_cached.h"

namespace Brackenhold::Drive {

std::set<std::string> Monkey::Play(int steps) {
  std::set<std::string> panels;
  for (; steps > 0; --steps) {
    _driver.device.EnsureStarted();
    Step();
    if (_driver.device.HasQuit()) _driver.device.Restart();
    for (std::string& panel : OnScreen::Panels()) panels.insert(std::move(panel));
  }
  return panels;
}

void Monkey::Step() {
  const int roll = _random.Range(0, 100);
  // The bounds are cumulative: a roll of 62 passes 50 and 60 and becomes a drag.
  if (roll < 50) {
    _driver.TapAt(ChooseTapPoint());
  } else if (roll < 60) {
    const Vec2 point = ChooseTapPoint();
    for (int tap = 0; tap < 2 && !_driver.device.HasQuit(); ++tap) _driver.TapAt(point);
  } else if (roll < 65) {
    // Drawn in a statement of its own, because C++ leaves the order of two calls among the
    // arguments open.
    const Vec2 from = AnyFraction();
    _driver.Drag(from, AnyFraction());
  } else if (roll < 80) {
    PlayWord();
  } else if (roll < 84) {
    _driver.Back();
  } else {
    _driver.Wait(_random.Range(0.0f, _random.Chance(0.1) ? 4.0f : 0.6f));
  }
}

Vec2 Monkey::AnyFraction() { return {_random.Range(0.0f, 1.0f), _random.Range(0.0f, 1.0f)}; }

Vec2 Monkey::ChooseTapPoint() {
  const Vec2 anywhere = AnyFraction() * Screen::CanvasSize();
  if (_random.Chance(0.15)) return anywhere;
  const std::vector<std::string> buttons = OnScreen::Buttons();
  // The blind point also serves when no button works or the chosen name gives no point.
  return buttons.empty() ? anywhere : OnScreen::TapPointOf(_random.Pick(buttons)).value_or(anywhere);
}

void Monkey::PlayWord() {
  constexpr std::u32string_view kLetters = U"aeilnrstqzابتدرسلمنهویژ 1";
  std::u16string word = _random.Chance(0.5) ? ChooseRealWord() : u"";
  if (word.empty()) {
    std::u32string letters;
    for (int length = _random.Range(1, 12); length > 0; --length) letters += _random.Pick(kLetters);
    word = Text::ToUtf16(Text::ToUtf8(letters));
  }
  InputFeed::Type(Text::ToUtf8(word));
  InputFeed::PressKey(Key::Enter);
  _driver.device.RunFrame();
}

std::u16string Monkey::ChooseRealWord() {
  const auto* levels = Scenes::Find<Game::LevelManager>();
  if (!levels || !levels->IsPlaying()) return {};
  const std::u16string& answer = Game::loadLevelVariable->Value().CurrentWord;
  // Half the words try to be real and a fifth of those are the answer, so about one word in ten
  // wins during a level. The others share the answer's length.
  if (_random.Chance(0.2)) return answer;
  const std::vector<std::u16string> words = Game::WordValidatorCached::GetLoadedWordsForLanguageLength(
      Game::CurrentLanguageName(), static_cast<int>(answer.size()));
  return words.empty() ? std::u16string() : _random.Pick(words);
}

}  // namespace Brackenhold::Drive
