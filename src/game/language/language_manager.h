// Keeps the localisation on the language in `languageVariable`, and carries out requests to change it.
#pragma once

#include "engine/scene/component.h"
#include "game/records/language_type.h"

namespace Brackenhold::Game {

class LanguageManager final : public Component {
 public:
  /// The saved language. When none is saved that can be read and played, Persian is saved and returned.
  static LanguageModel LoadCurrentLanguage();
  static void ChangeLanguage(LanguageModel wanted);

 private:
  void OnCreated() override;
};

}  // namespace Brackenhold::Game
