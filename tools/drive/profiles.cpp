/*
 * Seeds the preference store with the state of a player past the first start. The second
 * preparation runs the first, then adds the language choice.
 */
#include "drive/profiles.h"

#include "engine/core/enum_names.h"
#include "engine/storage/prefs.h"
#include "meta/tutorial/core/tutorial_save_service.h"

namespace Brackenhold::Drive::Profiles {

void MarkLessonsDone() {
  for (const Meta::Tutorial::TutorialId id : EnumValues<Meta::Tutorial::TutorialId>()) {
    // Stores the enum's integer under the key that the save service builds.
    Prefs::SetInt(Meta::Tutorial::TutorialSaveService::StateKey(id),
                  static_cast<int>(Meta::Tutorial::TutorialState::Completed));
  }
}

void EnglishPastTheLessons() {
  MarkLessonsDone();
  Prefs::SetString("BH_Language_Current", R"({"name":1,"isRTL":false})");
  Prefs::SetString("Intro_Key", R"({"isChangeLanguageShown":true})");
}

}  // namespace Brackenhold::Drive::Profiles
