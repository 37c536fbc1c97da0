// What the start-up remembers between runs, under "Intro_Key".
#pragma once

#include "engine/core/json.h"

namespace Brackenhold::App {

struct IntroDataModel {
  /// Once the player answered the language question, or the time zone answered it, it is never asked again.
  bool isChangeLanguageShown = false;

  LURBIN_JSON(isChangeLanguageShown)
};

}  // namespace Brackenhold::App
