#include "game/language/language_manager.h"

#include <stdexcept>
#include <string>

#include "engine/localization/localization.h"
#include "foundation/logging/my_debug.h"
#include "game/language/language_events.h"

namespace Brackenhold::Game {
namespace {

bool IsPlayable(LanguageType language) {
  return language == LanguageType::English || language == LanguageType::Persian;
}

}  // namespace

void LanguageManager::OnCreated() {
  Listen(this, *changeLanguageGameEvent, &LanguageManager::ChangeLanguage);
  languageVariable->SetValue(LoadCurrentLanguage());
  ChangeLanguage(languageVariable->Value());
}

LanguageModel LanguageManager::LoadCurrentLanguage() {
  try {
    // A damaged save may name no language that can be played; the game would then mix one language's words with
    // another's keyboard and dictionary, and no word could be won.
    if (const LanguageModel* saved = languageVariable->Load(); saved && IsPlayable(saved->name)) return *saved;
    if (languageVariable->Load()) MyDebug::LogWarning("Ignoring the saved language, which is none that can be played");
  } catch (const std::invalid_argument& error) {
    MyDebug::LogWarning("{}", error.what());
  }
  constexpr LanguageModel kFirstLanguage = LanguageModel::Of(LanguageType::Persian);
  languageVariable->SetValue(kFirstLanguage);
  return kFirstLanguage;
}

void LanguageManager::ChangeLanguage(LanguageModel wanted) {
  const std::string before(Localization::Language());
  languageVariable->SetValue(wanted);
  if (const std::string name = EnumName(wanted.name); Localization::HasLanguage(name)) {
    Localization::SetLanguage(name);
    languageVariable->SetValue(LanguageModel::Of(wanted.name));
  }
  onLanguageChangedEvent->Raise(Localization::Language() != before);
}

}  // namespace Brackenhold::Game
