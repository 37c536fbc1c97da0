/*
 * Checks the table of duel texts against the localization that ships, then the two calls that fill
 * its gaps. The first tests need the table, the shipped term files and the running translations to
 * agree row by row. The later ones hand EnsureTerms rows of their own: it leaves a term that
 * exists as it is, adds a missing one, and returns whether it added something. After Hook, an
 * added term that was already looked up raises Changed, so that texts on screen are read again.
 */
#include "duels/ui/duel_terms.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "duels/core/duel_compliments.h"
#include "engine/core/json_tree.h"
#include "engine/localization/localization.h"
#include "engine/storage/files.h"
#include "support/engine_test.h"

namespace Brackenhold::Duels::Ui {
namespace {

using DuelTermsTest = Testing::EngineTest;

TEST_F(DuelTermsTest, TheTableHoldsEveryDuelTextOnceAsItShips) {
  const std::vector<DuelTerms::Row>& table = DuelTerms::Table();
  // 201 texts of the duels, the four that say whose time ran out, and the 29 compliments (one for their time).
  EXPECT_EQ(table.size(), 234);
  std::set<std::string> terms;
  for (const DuelTerms::Row& row : table) {
    EXPECT_TRUE(terms.insert(row.Term).second) << row.Term;
    EXPECT_FALSE(row.Persian.empty() || row.English.empty()) << row.Term;
    EXPECT_EQ(Localization::TranslateIn(Localization::kEnglish, row.Term), row.English) << row.Term;
    EXPECT_EQ(Localization::TranslateIn(Localization::kPersian, row.Term), row.Persian) << row.Term;
  }
  for (const auto& compliment : Core::DuelCompliments::Translations)
    EXPECT_TRUE(terms.contains(std::string(compliment.term)));
  for (const char* term : {"Duels/Title", "Msg/DuelRewardReady", "NotificationSettings/Matches",
                           "ContentManager/UnlockNotiffMessages/Duels", "Friends/Button/JoinDuel"}) {
    EXPECT_TRUE(terms.contains(term)) << term;
  }
  // The build's copies are the files the shipped terms were read from, so the start need not read the table.
  for (const auto& [name, text] : DuelTerms::TermFiles())
    EXPECT_TRUE(Localization::HoldsShippedFile(name, text)) << name;
}

TEST_F(DuelTermsTest, NoDuelTermIsDefinedInTwoFiles) {
  // A lookup of an unknown term in this map gives 0, so the check for 1 below fails for a term in
  // no file as well as for one in two.
  std::map<std::string, int> files;
  for (const auto& entry : std::filesystem::directory_iterator(Files::Shipped("terms"))) {
    const Json rows = Json::Parse(Files::Read(entry.path()));
    for (const JsonMember& member : rows.Members()) ++files[member.name];
  }
  for (const DuelTerms::Row& row : DuelTerms::Table()) EXPECT_EQ(files[row.Term], 1) << row.Term;
}

TEST_F(DuelTermsTest, OnlyMissingTermsAreAddedWithTheirPersianLettersInPlace) {
  // Read before EnsureTerms runs, so the comparison below shows that a translation already present
  // wins over the row's own text.
  const std::string offline = Localization::TranslateIn(Localization::kEnglish, "Duels/Msg/Offline");
  const std::vector<DuelTerms::Row> rows = {
      {.Term = "Duels/Msg/Offline", .Persian = "-", .English = "Translator's own"},
      {.Term = "Duels/Test/Added", .Persian = "بازي کني", .English = "Game"},
      {.Term = "Share/Test/Added", .Persian = "بازي کني", .English = "Game"},
  };
  EXPECT_TRUE(DuelTerms::EnsureTerms(rows));
  EXPECT_EQ(Localization::TranslateIn(Localization::kEnglish, "Duels/Msg/Offline"), offline);
  EXPECT_EQ(Localization::TranslateIn(Localization::kEnglish, "Duels/Test/Added"), "Game");
  // Both added rows carry the same Persian text. Under Duels/ its first yeh becomes U+06CC and its
  // last one the final form U+FBFD; under Share/ the letters stay as given.
  EXPECT_EQ(Localization::TranslateIn(Localization::kPersian, "Duels/Test/Added"), "بازی کن\uFBFD");
  EXPECT_EQ(Localization::TranslateIn(Localization::kPersian, "Share/Test/Added"), "بازي کني");

  EXPECT_FALSE(DuelTerms::EnsureTerms(rows));
  EXPECT_FALSE(DuelTerms::EnsureTerms(DuelTerms::Table()));
}

TEST_F(DuelTermsTest, ATermShownBeforeItWasAddedIsShownAgainOnce) {
  int changes = 0;
  Localization::Changed().Add({this, [&] { ++changes; }});
  // A term without a translation comes back as its own name. This lookup has to come before the
  // term is added, since it is what makes the addition count as a change.
  EXPECT_EQ(Localization::Translate("Duels/Test/Late"), "Duels/Test/Late");
  DuelTerms::Hook();
  EXPECT_EQ(changes, 0);

  EXPECT_TRUE(DuelTerms::EnsureTerms({{.Term = "Duels/Test/Late", .Persian = "دیر", .English = "Late"}}));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Localization::Translate("Duels/Test/Late"), "Late");
  // Switching language adds exactly one change, from 1 to 2, so the late term is not announced a
  // second time.
  Localization::SetLanguage(Localization::kPersian);
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace Brackenhold::Duels::Ui
