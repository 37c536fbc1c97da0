/*
 * Runs word pack updates end to end: a pack is published on the test backend by its own command,
 * and the client then fetches, checks and activates it. Nothing is fetched before a sign-in, so
 * tests sign in first and again after each restart. The outcome is read from the requests the
 * backend has seen, the log, and whether the language counts as answered.
 */
#include "game/words/packs/pelm_storage_word_pack_source.h"

#include "pack_fixtures.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Game {
namespace {

namespace Faults = Testing::Faults;

class PublishedWordPackTest : public Testing::BackendTest {
 protected:
  /// The shipped four- and five-letter words, with one more of the latter.
  void Publish() {
    const TempFolder folder;
    Files::Write(folder.Path() / kFourLetters, Shipped(kFourLetters));
    Files::Write(folder.Path() / kFiveLetters, Shipped(kFiveLetters) + "QZXVJ\n");
    backend.Server().Run("publish-word-pack", {"English", "2", folder.Path()});
  }

  bool UpdateIfDue() { return Await(WordPacks::UpdateIfDue("English", {})); }
  // Moving the clock by the whole check interval makes the next check due. The restart ends the
  // sign-in, which has to be repeated before an update can ask anything.
  void StartAgainNextDay() {
    clock->MoveWallClock(WordPacks::CheckInterval.TotalSeconds());
    Restart();
    SignIn();
  }
};

TEST_F(PublishedWordPackTest, ReachesThePlayerAndIsNotAskedForAgainThatDay) {
  Publish();
  EXPECT_FALSE(UpdateIfDue()) << "nobody is signed in yet";
  SignIn();
  EXPECT_TRUE(UpdateIfDue());
  EXPECT_TRUE(NextLevelAccepts(u"QZXVJ"));
  // Two files were published, but the four-letter one equals the shipped file, so the five-letter
  // one is the single download.
  EXPECT_EQ(backend.Count("/files/"), 1);

  Restart();
  SignIn();
  EXPECT_FALSE(UpdateIfDue());
  EXPECT_EQ(backend.Count("/packs/"), 2);

  StartAgainNextDay();
  EXPECT_FALSE(UpdateIfDue());
  // The version in use is already the published one, so the server replies that nothing changed.
  // The update returns false, yet the language counts as answered.
  EXPECT_EQ(backend.Seen("/packs/").back().reply.status, 304);
  EXPECT_TRUE(WordPacks::Answered("English"));
}

TEST_F(PublishedWordPackTest, OnlyFailuresThatMayPassLeaveTheUpdateDue) {
  // A null warning means that nothing at all may be logged under the packs' prefix. A refusal by
  // status 403 or 404 on the manifest is quiet and settles the question, while a 404 on a file
  // does not.
  const struct {
    const char* route;
    Testing::Fault fault;
    bool answered;
    const char* warning;
  } cases[] = {
      {"/packs/", Faults::Answer(500, "{}"), false, "[WordPacks] Could not ask for words.english: "},
      {"/files/", Faults::Answer(404, "{}"), false,
       "[WordPacks] Could not download words_by_language_length/English_5"},
      {"/packs/", Faults::Answer(403, "{}"), true, nullptr},
      {"/packs/", Faults::Answer(404, R"({"detail":"Pack not found","code":"NOT_FOUND"})"), true, nullptr},
      {"/packs/", Faults::Answer(200, R"({"pack":"words.english","version":2,"meta":7,"files":[]})"), true,
       "[WordPacks] Refused words.english: "},
  };
  Publish();
  SignIn();
  for (const auto& [route, fault, answered, warning] : cases) {
    log.clear();
    // The fault holds until it is cleared, so a repeated request within the same update cannot
    // slip past it.
    backend.Inject(route, fault, Testing::TestBackend::kAlways);
    EXPECT_FALSE(UpdateIfDue());
    EXPECT_EQ(WordPacks::Answered("English"), answered);
    EXPECT_EQ(CountLogged(warning ? warning : "[WordPacks]"), warning ? 1 : 0);
    backend.ClearFaults();
    // An answered case closes the question for the day, so the clock has to move on before the
    // next case can ask. An unanswered one leaves the update due, and the next case starts at
    // once.
    if (answered) StartAgainNextDay();
  }
}

}  // namespace
}  // namespace Brackenhold::Game
