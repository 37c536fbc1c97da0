/*
 * Checks how terms are looked up, filled in and shown, both through the static Localization calls
 * and through a LocalizedLabel that writes into a Label beside it. The terms, the current language
 * and the list of missing terms are state shared behind those static calls, so a test that needs
 * terms of its own adds them under "Test/" first. The later tests turn to the shipped term files:
 * reading them ahead of a restart, recognising their text and checking that English and Persian
 * agree.
 */
#include "engine/localization/localization.h"

#include "engine/core/regex.h"
#include "engine/localization/localized_label.h"
#include "engine/storage/files.h"
#include "engine/ui/label.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using LocalizationTest = EngineTest;

TEST_F(LocalizationTest, ALabelFollowsItsParametersAndTheLanguageEvenWhileHidden) {
  Localization::AddTerm("Test/Gift", {.en = "{[name]} gave {[value]}", .fa = "{[name]} {[value]} سکه داد"});
  Node& node = Root().AddChild("Gift");
  Label& label = node.Add<Label>();
  // The value given for "name" is itself "{[value]}". It comes out as written, "{[value]} gave 3"
  // and not "3 gave 3", so text that was filled in is not searched for places again.
  auto& localized =
      node.Add<LocalizedLabel>({.label = label, .term = "Test/Gift", .parameters = {{"name", "{[value]}"}}});
  localized.SetParameter("value", 3);
  EXPECT_EQ(label.Text(), "{[value]} gave 3");

  // The node is hidden before the changes and no frame runs after them, so the label has to be
  // rewritten by the calls themselves.
  node.SetActive(false);
  localized.SetParameter("name", "سارا");
  Localization::SetLanguage("Persian");
  // An unknown language leaves the current one in force: the text stays Persian and runs right to
  // left.
  Localization::SetLanguage("Klingon");
  EXPECT_EQ(label.Text(), "سارا 3 سکه داد");
  EXPECT_TRUE(label.Style().rightToLeft);

  // Switching off the component, unlike hiding its node, cuts the label loose, so a text set by
  // hand outlives the next change of language.
  localized.SetEnabled(false);
  label.SetText("plain");
  Localization::SetLanguage("English");
  EXPECT_EQ(label.Text(), "plain");
}

// A vendor's screen keeps to the phone's language: in English its numbers are Latin, whatever the game draws.
TEST_F(LocalizationTest, ALabelKeptInOneLanguageTakesItsDirectionAndDigits) {
  Localization::AddTerm("Test/Countdown", {.en = "Closes in {[value]} s", .fa = "{[value]} ثانیه‌ی دیگر"});
  Localization::SetLanguage("Persian");
  Node& node = Root().AddChild("Countdown");
  Label& label = node.Add<Label>();
  auto& localized = node.Add<LocalizedLabel>({.label = label, .term = "Test/Countdown", .parameters = {{"value", 3}}});
  EXPECT_TRUE(label.Style().rightToLeft);
  EXPECT_FALSE(label.Style().latinDigits);

  // The label changes at once, without a frame, while the language set for the rest stays Persian.
  localized.FixLanguage("English");
  EXPECT_EQ(label.Text(), "Closes in 3 s");
  EXPECT_FALSE(label.Style().rightToLeft);
  EXPECT_TRUE(label.Style().latinDigits);
}

TEST_F(LocalizationTest, EnglishTakesTheSingularFormForACountOfOne) {
  Localization::AddTerm("Test/Win",
                        {.en = "Win {[value]} games", .fa = "{[value]} بازی را ببر", .enOne = "Win a game"});
  Localization::AddTerm("Test/Spend", {.en = "Spend {[value]} coins"});
  const auto win = [](const FormatValue& count) { return Localization::Translate("Test/Win", {{"value", count}}); };
  EXPECT_EQ(win(1), "Win a game");
  EXPECT_EQ(win(2), "Win 2 games");
  // The singular goes by the whole count, not its last digit, so 11 and 0 both take the plural
  // form.
  EXPECT_EQ(win(11), "Win 11 games");
  EXPECT_EQ(win(0), "Win 0 games");
  // Without a parameter called "value" there is no count to go by: the plural form comes back with
  // its place unfilled.
  EXPECT_EQ(Localization::Translate("Test/Win"), "Win {[value]} games");
  EXPECT_EQ(Localization::Translate("Test/Spend", {{"value", 1}}), "Spend 1 coins") << "no singular form given";
  Localization::SetLanguage("Persian");
  // The singular form belongs to English. Persian uses its one text for a count of 1 too.
  EXPECT_EQ(win(1), "1 بازی را ببر");
}

TEST_F(LocalizationTest, AMissingTermShowsIsListedAndHealsWhenItIsAdded) {
  Label& label = Root().Add<Label>();
  Root().Add<LocalizedLabel>({.label = label, .term = "Test/Late"});
  // TryTranslate reports a missing term to its caller alone. The list below holds just the term
  // that the label asked for.
  EXPECT_EQ(Localization::TryTranslate("Test/Optional"), std::nullopt);
  EXPECT_EQ(label.Text(), "Test/Late");
  EXPECT_THAT(Localization::MissingTerms(), testing::ElementsAre("Test/Late"));

  EXPECT_TRUE(Localization::AddTerm("Test/Late", {.en = "Here"}));
  // The first text stands: adding a term that exists returns false and changes nothing.
  EXPECT_FALSE(Localization::AddTerm("Test/Late", {.en = "Again"}));
  EXPECT_EQ(label.Text(), "Here");
  EXPECT_THAT(Localization::MissingTerms(), testing::IsEmpty());
}

// Read ahead on a thread of their own, the shipped terms reach the next run's first lookup as that run would read
// them itself, without what the run before added.
TEST_F(LocalizationTest, TermsReadAheadReachTheNextRunWhole) {
  // Taken before the test adds its term, so that equality after the restart shows both that no
  // shipped term is lost and that the added one is gone.
  const std::vector<std::string> readInTheRun = Localization::Terms();
  Localization::AddTerm("Test/Added", {.en = "Added"});
  Localization::ReadAhead();
  Restart();
  EXPECT_EQ(Localization::Terms(), readInTheRun);
  EXPECT_FALSE(Localization::HasTerm("Test/Added"));
}

// A copy of a shipped file is known by its name and whole text, so that whoever holds one need not read it again.
TEST_F(LocalizationTest, TheShippedTermsKnowTheFilesTheyReadWhole) {
  const std::string text = Files::Read(Files::Shipped("terms/general.json"));
  EXPECT_TRUE(Localization::HoldsShippedFile("general.json", text));
  std::string changed = text;
  // One more term goes in behind the first brace, under the same file name, so the name alone must
  // not be enough.
  changed.insert(changed.find('{') + 1, "\"Test/New\": {\"en\": \"New\", \"fa\": \"New\"},");
  EXPECT_FALSE(Localization::HoldsShippedFile("general.json", changed));
  EXPECT_FALSE(Localization::HoldsShippedFile("views.json", text));
  EXPECT_FALSE(Localization::HoldsShippedFile("missing.json", text));
}

TEST_F(LocalizationTest, EveryShippedTermStandsOnceAndHasTheSamePlacesInBothLanguages) {
  // A named place is matched whole, a numbered one just up to its number: "{0}" and "{0:N0}" both
  // give "{0", so formats may differ between languages. The set drops order and repeats, which may
  // differ as well.
  const auto placesOf = [place = Regex(R"(\{\[\w+\]\}|\{[0-9]+)")](const Json& text) {
    const std::vector<Regex::Groups> found = place.FindAll(text.ToString());
    return std::set(found.begin(), found.end());
  };
  std::map<std::string, Path> homes;
  // With an error code the iterator does not throw on a folder it cannot open. It equals the end,
  // and the loop has no turns.
  std::error_code noFolder;
  for (const Path& file : std::filesystem::directory_iterator(Files::Shipped("terms"), noFolder)) {
    const Json terms = Json::Parse(Files::Read(file));
    for (const auto& [term, texts] : terms.Members()) {
      SCOPED_TRACE(term + " in " + file.filename().string());
      // emplace keeps the first file's name when the term is there already, so the message can
      // tell where else it stands.
      EXPECT_TRUE(homes.emplace(term, file.filename()).second) << "also in " << homes[term];
      EXPECT_TRUE(Localization::HasTerm(term));
      EXPECT_EQ(texts["en"].ToString().empty(), texts["fa"].ToString().empty());
      EXPECT_EQ(placesOf(texts["en"]), placesOf(texts["fa"]));
      if (texts.Has("enOne")) {
        // The singular may leave places out, as "Win a game" does with its count, but may not add
        // one. std::ranges::includes needs sorted input, which the sets give.
        EXPECT_TRUE(std::ranges::includes(placesOf(texts["en"]), placesOf(texts["enOne"])));
        EXPECT_TRUE(placesOf(texts["en"]).contains(Regex::Groups{"{[value]}"}))
            << "the singular form follows the count \"value\"";
      }
    }
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
