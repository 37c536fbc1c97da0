// The current language, and the events by which it changes.
#pragma once

#include <string>

#include "engine/core/per_run.h"
#include "foundation/events/game_event_listener.h"
#include "foundation/variables/saved_variable.h"
#include "game/records/language_type.h"  // IWYU pragma: export

namespace Brackenhold::Game {

using LanguageVariable = Saved<LanguageModel, "BH_Language_Current">;
using ChangeLanguageGameEvent = GameEventGeneric<LanguageModel>;
using ChangeLanguageGameEventListener = GameEventListenerGeneric<LanguageModel>;
using OnLanguageChangedEvent = GameEventGeneric<bool>;
using OnLanguageChangedEventListener = GameEventListenerGeneric<bool>;

inline PerRun<LanguageVariable> languageVariable;
/// Asks for a language: `changeLanguageGameEvent->Raise(LanguageModel::Of(LanguageType::English))`.
inline PerRun<ChangeLanguageGameEvent> changeLanguageGameEvent;
/// Follows every request, and tells whether the displayed language really changed.
inline PerRun<OnLanguageChangedEvent> onLanguageChangedEvent;

inline LanguageType CurrentLanguage() { return languageVariable->Value().name; }
/// "English" or "Persian": the form that the word functions take.
inline std::string CurrentLanguageName() { return EnumName(CurrentLanguage()); }

}  // namespace Brackenhold::Game
