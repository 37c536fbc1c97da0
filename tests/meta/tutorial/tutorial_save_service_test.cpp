/*
 * Checks that tutorial states and discovered hints are kept in Prefs under fixed keys. The tests
 * write through the service and read the raw keys, or write raw values and ask the service, so
 * both the format and its reading are covered. Only 1 and 2 count as done.
 */
#include "meta/tutorial/core/tutorial_save_service.h"

#include "engine/storage/prefs.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using Meta::Tutorial::TutorialAbilityType;
using Meta::Tutorial::TutorialId;
using Meta::Tutorial::TutorialSaveService;

using TutorialSaveServiceTest = EngineTest;

TEST_F(TutorialSaveServiceTest, StatesAreStoredUnderTheKeysTheCloudSaveShares) {
  const TutorialSaveService save;
  save.MarkCompleted(TutorialId::FirstGameRules);
  save.MarkSkipped(TutorialId::QuestView);
  EXPECT_EQ(Prefs::GetInt("TutorialState_FirstGameRules"), 1);
  EXPECT_EQ(Prefs::GetInt("TutorialState_QuestView"), 2);

  const struct {
    int stored;
    bool done;
  } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {-1, false}};
  for (const auto [stored, done] : cases) {
    // Written past the service, which must see it at once and so cannot rely on a copy of its own.
    // GetState returns even 3 and -1 unchanged, though neither is done.
    Prefs::SetInt("TutorialState_MarathonFirstWin", stored);
    EXPECT_EQ(save.GetState(TutorialId::MarathonFirstWin), stored);
    EXPECT_EQ(save.IsDone(TutorialId::MarathonFirstWin), done) << stored;
  }
  EXPECT_EQ(save.GetState(TutorialId::Abilities), 0);

  // A killed game keeps what the frame committed.
  RunFrames(1);
  Restart();
  EXPECT_TRUE(save.IsDone(TutorialId::FirstGameRules));
  save.ResetAll();
  EXPECT_FALSE(save.IsDone(TutorialId::FirstGameRules));
  EXPECT_FALSE(Prefs::HasKey("TutorialState_QuestView"));
}

TEST_F(TutorialSaveServiceTest, OnlyTheDartAndTheLampFoundAloneAreRemembered) {
  const TutorialSaveService save;
  save.MarkAbilityUsed(TutorialAbilityType::MarathonSkip);
  save.MarkAbilityUsed(TutorialAbilityType::None);
  EXPECT_THAT(Prefs::Keys(), testing::IsEmpty());

  save.MarkAbilityUsed(TutorialAbilityType::Lamp);
  EXPECT_FALSE(save.HasUsedBothHints());
  // A stored 2 does not count as used, so the lamp is still the only hint found.
  Prefs::SetInt("TutorialAbilityUsed_Dart", 2);
  EXPECT_FALSE(save.HasUsedBothHints());
  Prefs::DeleteKey("TutorialAbilityUsed_Dart");
  save.MarkAbilityUsed(TutorialAbilityType::Dart);
  const auto revision = Prefs::Revision("TutorialAbilityUsed_Dart");
  save.MarkAbilityUsed(TutorialAbilityType::Dart);
  // Marking a hint already marked writes nothing, or the revision would have moved.
  EXPECT_EQ(Prefs::Revision("TutorialAbilityUsed_Dart"), revision);
  EXPECT_TRUE(save.HasUsedBothHints());

  save.MarkCompleted(TutorialId::QuestView);
  save.Reset(TutorialId::QuestView);
  EXPECT_TRUE(save.HasUsedBothHints());
  save.MarkCompleted(TutorialId::Abilities);
  // Resetting this one tutorial also forgets both hints, since with both known the lesson would be
  // skipped instead of played. Resetting QuestView above left them alone.
  save.Reset(TutorialId::Abilities);
  EXPECT_FALSE(save.HasUsedAbility(TutorialAbilityType::Dart));
  EXPECT_FALSE(save.HasUsedAbility(TutorialAbilityType::Lamp));
  EXPECT_FALSE(save.IsDone(TutorialId::Abilities));
}

}  // namespace
}  // namespace Brackenhold::Testing
