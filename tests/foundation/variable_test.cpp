/*
 * Checks when saved variables write to the preference store, read from it and announce a change,
 * for a flag, a number and a JSON record, and how a list of texts is split. The shared variables
 * are globals wrapped in PerRun. Tests often change Prefs directly, past the variable, to see what
 * its next read makes of that, and use Restart where a value has to come back from the store.
 */
#include "foundation/variables/list_of_string_variable.h"
#include "foundation/variables/saved_variable.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

struct Wallet {
  int coins = 0;
  LURBIN_JSON(coins)
};

class CountingWallet final : public SavedVariable<Wallet> {
 public:
  CountingWallet() : SavedVariable("Wallet") {}

  int parses = 0;

 private:
  Wallet DeserializeSavedValue(const std::string& json) override {
    // Counted before the base class parses, so an attempt that throws counts too.
    ++parses;
    return SavedVariable::DeserializeSavedValue(json);
  }
};

PerRun<Saved<bool, "Sound", true>> sound;
PerRun<Saved<int, "Lives", 3>> lives;
PerRun<CountingWallet> wallet;

using VariableTest = EngineTest;

TEST_F(VariableTest, EveryWriteIsStoredBeforeItIsAnnounced) {
  std::vector<int> stored;
  // The callback reads the store and not the variable, so it sees the new number only if the write
  // came before the announcement.
  lives->onValueSet.RegisterListener({this, [&] { stored.push_back(Prefs::GetInt("Lives")); }});
  lives->SetValue(7);
  lives->SetValue(7);
  lives->ApplyChange(-2);
  // Setting an equal value is stored and announced again, hence two sevens, and then 7 - 2 = 5.
  EXPECT_THAT(stored, ElementsAre(7, 7, 5));

  Restart();
  EXPECT_EQ(lives->Value(), 5);
}

TEST_F(VariableTest, AMissingKeyReadsTheDefaultForAFlagAndTheLastValueForANumber) {
  EXPECT_EQ(lives->Value(), 3);
  sound->SetValue(false);
  lives->SetValue(9);
  EXPECT_FALSE(sound->Value());

  Prefs::DeleteAll();
  EXPECT_TRUE(sound->Value());
  EXPECT_EQ(lives->Value(), 9);

  Prefs::SetInt("Sound", 5);
  // A stored 5 does not count as true, and as the key exists the default of true is not used
  // either.
  EXPECT_FALSE(sound->Value());
}

TEST_F(VariableTest, WithoutAKeyTheStoreIsUntouched) {
  SavedVariable<int> unsaved("");
  unsaved.SetValue(4);
  // A reference reads through to a variable, here 4, or carries a constant of its own, here 6.
  EXPECT_EQ(IntReference(unsaved).Value(), 4);
  EXPECT_EQ(IntReference(6).Value(), 6);
  EXPECT_THAT(Prefs::Keys(), testing::IsEmpty());
}

TEST_F(VariableTest, AChangeInPlaceLastsOnlyWhenSavedAndIsNeverAnnounced) {
  wallet->onValueSet.RegisterListener([] { ADD_FAILURE(); });
  wallet->Edit().coins = 5;
  // The edit to 5 wrote nothing, so there is still no record to load.
  EXPECT_EQ(wallet->Load(), nullptr);

  wallet->Edit().coins = 6;
  wallet->Save();
  wallet->Edit().coins = 7;
  // The 7 was never saved, so the next read goes back to the stored 6.
  EXPECT_EQ(wallet->Value().coins, 6);
  EXPECT_EQ(Prefs::GetString("Wallet"), R"({"coins":6})");
}

TEST_F(VariableTest, StoredTextIsParsedOnlyWhenItChanges) {
  Prefs::SetString("Wallet", R"({"coins":1})");
  // The frame runs after each read, so the single parse counted below has to serve ten reads
  // spread over ten frames.
  for (int frame = 0; frame < 10; ++frame, RunFrames()) EXPECT_EQ(wallet->Value().coins, 1);
  EXPECT_EQ(wallet->parses, 1);

  Prefs::SetString("Wallet", R"({"coins":2})");
  EXPECT_EQ(wallet->Value().coins, 2);
  Prefs::DeleteKey("Wallet");
  // Deleting the key must also drop the record parsed earlier.
  EXPECT_EQ(wallet->Load(), nullptr);
}

// A reader that starts a record afresh when none is stored must do so for a cleared one too, rather than take a
// record of zeros: a balance stored as null would otherwise read as nothing left.
TEST_F(VariableTest, JsonNullHoldsNoRecord) {
  for (const char* cleared : {"null", " null\n"}) {
    Prefs::SetString("Wallet", cleared);
    EXPECT_EQ(wallet->Load(), nullptr) << cleared;
    // With no record loaded, Save has nothing to write and leaves the text exactly as it was.
    wallet->Save();
    EXPECT_EQ(Prefs::GetString("Wallet"), cleared);
  }
}

TEST_F(VariableTest, UnreadableTextFailsEveryReadAndIsKeptUntilAWrite) {
  // The message quotes at most 200 UTF-16 units: 199 plus `y` fits, and one more is cut and marked
  // with dots. The emoji takes two units, so a cut at 200 would split it, and it is left out
  // whole.
  const std::string start(199, 'x');
  const std::pair<std::string, std::string> cases[] = {
      {start + "y", "(200 chars): " + start + "y"},
      {start + "yz", "(201 chars): " + start + "y..."},
      {start + "🎁", "(201 chars): " + start + "..."},
  };
  for (const auto& [text, message] : cases) {
    Prefs::SetString("Wallet", text);
    // Saving before any read, and again after the failed ones, must not replace text that could
    // not be parsed.
    wallet->Save();
    const auto isUnreadable = ThrowsMessage<std::invalid_argument>(StrEq("Unreadable save 'Wallet' " + message));
    EXPECT_THAT([] { wallet->Value(); }, isUnreadable);
    EXPECT_THAT([] { wallet->Edit(); }, isUnreadable);
    wallet->Save();
    Restart();
    EXPECT_EQ(Prefs::GetString("Wallet"), text);
  }
  wallet->SetValue({.coins = 1});
  EXPECT_EQ(wallet->Value().coins, 1);
}

TEST_F(VariableTest, AListOfTextsIsFilledFromAFile) {
  ListOfStringVariable words;
  words.ApeendValue("a,b\r\nb,,c");
  // Commas and line ends both separate entries here; the empty entry and the second b are dropped.
  EXPECT_THAT(words.Value(), ElementsAre("a", "b", "c"));
  // Lines replace the three entries by position, with commas kept and the blank line skipped. The
  // fourth, h, has no place and throws, but the three before it stay changed.
  EXPECT_THROW(words.UpdateValue("d,e\nf\n\ng\nh"), std::out_of_range);
  words.MakeAllUpperCase();
  EXPECT_THAT(words.Value(), ElementsAre("D,E", "F", "G"));
}

}  // namespace
}  // namespace Brackenhold::Testing
