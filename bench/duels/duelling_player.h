// A returning English player who may duel and has chosen a name, without lessons or ads in the way.
#pragma once

#include "engine/storage/prefs.h"
#include "meta/tutorial/core/tutorial_save_service.h"

namespace Brackenhold::Duels {

inline void PrepareDuellingPlayer() {
  for (const Meta::Tutorial::TutorialId id : EnumValues<Meta::Tutorial::TutorialId>()) {
    Prefs::SetInt(Meta::Tutorial::TutorialSaveService::StateKey(id),
                  static_cast<int>(Meta::Tutorial::TutorialState::Completed));
  }
  Prefs::SetString("BH_Language_Current", R"({"name":1,"isRTL":false})");
  Prefs::SetString("Intro_Key", R"({"isChangeLanguageShown":true})");
  Prefs::SetString("PlayerLevelInfo_English", R"({"CurrentJourneyLevel":6})");
  Prefs::SetInt("Profile.NameChosen", 1);
  Prefs::SetInt("IsAdPurchased", 1);
}

}  // namespace Brackenhold::Duels
