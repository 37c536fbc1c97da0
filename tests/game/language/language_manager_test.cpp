/*
 * Checks how a language request travels from the event through LanguageManager into the stored
 * variable, the active localisation and the change event, and how the choice survives a restart.
 * Each run adds a new manager, which loads the save and falls back to Persian when it is unusable.
 */
#include "game/language/language_manager.h"

#include "engine/localization/localization.h"
#include "engine/storage/prefs.h"
#include "engine/ui/label.h"
#include "game/language/language_events.h"
#include "game/language/persian_letter_replacer.h"
#include "support/engine_test.h"

namespace Brackenhold::Game {
namespace {

using enum LanguageType;
using testing::ElementsAre;

class LanguageManagerTest : public Testing::EngineTest {
 protected:
  void OnRunStarted() override {
    changes.clear();
    // Registered before the manager is added, so the announcement it makes while starting is
    // recorded as the first entry.
    onLanguageChangedEvent->RegisterListener({this, [this](bool changed) { changes.push_back(changed); }});
    Root().AddChild("Language").Add<LanguageManager>();
  }

  std::vector<bool> changes;
};

TEST_F(LanguageManagerTest, StartsInPersianAndRemembersAnotherChoice) {
  EXPECT_EQ(Localization::Language(), "Persian");
  EXPECT_EQ(Prefs::GetString(languageVariable->SaveID()), R"({"name":2,"isRTL":true})");

  changeLanguageGameEvent->Raise({English, true});
  changeLanguageGameEvent->Raise({English, false});
  // The entries stand for the start in Persian, the switch to English, and the repeated request
  // that changed nothing.
  EXPECT_THAT(changes, ElementsAre(true, true, false));

  Restart();
  EXPECT_EQ(Localization::Language(), "English");
  changeLanguageGameEvent->Raise({Persian, false});
  // The direction follows from the language: the false in the request is replaced by true for
  // Persian.
  EXPECT_EQ(languageVariable->Value(), (LanguageModel{Persian, true}));
}

TEST_F(LanguageManagerTest, ARequestForNoLanguageIsStoredAndChangesNothingElse) {
  changeLanguageGameEvent->Raise({None, true});
  EXPECT_EQ(languageVariable->Value(), (LanguageModel{None, true}));
  EXPECT_EQ(Localization::Language(), "Persian");
  // The event is still raised, but with false, since the active language stayed the same.
  EXPECT_FALSE(changes.back());
}

TEST_F(LanguageManagerTest, ADamagedSaveStartsOverInPersian) {
  // Covers broken JSON, valid JSON of the wrong shape, numbers that are not accepted as a language
  // and fields of the wrong type.
  for (const char* damaged : {"{garbage", "null", "[]", R"({"name":0,"isRTL":false})", R"({"name":7,"isRTL":true})",
                              R"({"name":"x","isRTL":"x"})"}) {
    Prefs::SetString(languageVariable->SaveID(), damaged);
    Restart();
    EXPECT_EQ(languageVariable->Value(), (LanguageModel{Persian, true})) << damaged;
    EXPECT_EQ(Prefs::GetString(languageVariable->SaveID()), R"({"name":2,"isRTL":true})") << damaged;
    EXPECT_EQ(Localization::Language(), "Persian") << damaged;
  }
}

TEST_F(LanguageManagerTest, ALabelRunsInTheDirectionOfItsTextWhateverTheLanguage) {
  Label& label = Root().AddChild("Label").Add<Label>({});
  // Persian letters make the whole label run right to left, even when a number comes first.
  PersianLetterReplacer::HandleR2LText("12 گل", label);
  EXPECT_TRUE(label.Style().rightToLeft);
  EXPECT_EQ(label.Text(), "12 گل");
  PersianLetterReplacer::HandleR2LText("Rose", label);
  EXPECT_FALSE(label.Style().rightToLeft);
}

}  // namespace
}  // namespace Brackenhold::Game
