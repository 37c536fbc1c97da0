/*
 * Checks that panel ids keep their numbers when their list changes. Tests feed one generated text
 * back in as the previous table and read its numbers out again, so writing and reading are checked
 * together. The last two hold the committed headers to their lists and pin a few numbers.
 */
#include "panel_ids/panel_id_code_generator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "ui/framework/lurbin_panel_ids.h"

namespace Brackenhold::PanelIdCodeGenerator {
namespace {

using Numbers = std::map<std::string, int>;

std::string Generate(const std::vector<std::string>& ids, const std::string& previous = "") {
  return GeneratePanelIdsClassWithEnum(ids, previous, {});
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), {}};
}

TEST(PanelIdGenerator, IdsKeepTheirNumbersAndARemovedNumberIsNeverReused) {
  const std::string first = Generate({"A", "B", "C", "D"});
  EXPECT_EQ(ReadAssignedIds(first).numbers, (Numbers{{"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}}));

  // Without D the enum ends at C = 2. Only the remembered last number, 3, makes New get 4 in the
  // next step and not D's old 3.
  const std::string withoutTheLast = Generate({"C", "A", "B"}, first);
  const std::string changed = Generate({"New", "C", "A"}, withoutTheLast);
  EXPECT_EQ(ReadAssignedIds(changed).numbers, (Numbers{{"A", 0}, {"C", 2}, {"NEW", 4}}));
  // The enum is ordered by number, the strings by the list, where New stands before A.
  EXPECT_LT(changed.find("A = 0,"), changed.find("NEW = 4,"));
  EXPECT_LT(changed.find("NEW = \"New\""), changed.find("A = \"A\""));
}

TEST(PanelIdGenerator, SkipsEmptyIdsAndLaterSpellingsOfOneName) {
  // Both my-view and My View become MY_VIEW: the first keeps its string, and neither the second
  // nor the empty id uses up a number, so Other gets 1.
  const std::string code = Generate({"my-view", "", "My View", "Other"});
  EXPECT_EQ(ReadAssignedIds(code).numbers, (Numbers{{"MY_VIEW", 0}, {"OTHER", 1}}));
  EXPECT_THAT(code, testing::HasSubstr("MY_VIEW = \"my-view\""));
}

TEST(PanelIdGenerator, ReadsHandWrittenTables) {
  // D counts on from C = 7. The last assigned id is the highest number, 8, not the final -2, and
  // the second enum is not read.
  const AssignedIds ids = ReadAssignedIds("enum Ids {\n A,\n // B,\n C = 7,\n D,\n E = -2,\n};\nenum More {\n F,\n};");
  EXPECT_EQ(ids.numbers, (Numbers{{"A", 0}, {"C", 7}, {"D", 8}, {"E", -2}}));
  EXPECT_EQ(ids.lastAssignedId, 8);
  EXPECT_EQ(ReadAssignedIds("damaged // last-assigned-id: 12").lastAssignedId, 12);
}

// A header damaged by hand can hold numbers that no 32-bit value holds: they count for nothing, as any other line of
// another form, and the generator still writes the table.
TEST(PanelIdGenerator, PassesOverNumbersTooLargeForTheTable) {
  const std::string damaged = "// last-assigned-id: 99999999999\nenum Ids {\n A = 3,\n B = 99999999999,\n C,\n};";
  const AssignedIds ids = ReadAssignedIds(damaged);
  EXPECT_EQ(ids.numbers, (Numbers{{"A", 3}, {"C", 4}}));
  EXPECT_EQ(ids.lastAssignedId, 4);
  // B gets 5 because 4 was C's, which still counts as assigned after C leaves the list.
  EXPECT_EQ(ReadAssignedIds(Generate({"A", "B"}, damaged)).numbers, (Numbers{{"A", 3}, {"B", 5}}));
}

TEST(PanelIdGenerator, TheGamesHeadersMatchTheirLists) {
  const std::filesystem::path root = LURBIN_SOURCE_DIR;
  const std::string tables[][3] = {{"panels.txt", "lurbin_panel_ids.h", "LurbinPanelIds"},
                                   {"message_popups.txt", "message_popup_ids.h", "MessagePopupIds"}};
  for (const auto& [list, header, name] : tables) {
    const std::filesystem::path committed = root / "src/ui/framework" / header;
    // The generator rewrites a copy, so the committed header stays untouched; the process id keeps
    // runs side by side apart.
    const std::filesystem::path copy = fmt::format("{}{}-{}", testing::TempDir(), getpid(), header);
    std::filesystem::copy_file(committed, copy, std::filesystem::copy_options::overwrite_existing);
    GeneratePanelIdsClassWithEnumToFile(root / "tools/panel_ids" / list, copy, {name, name + "Enum"});
    EXPECT_EQ(Read(copy), Read(committed));
    std::filesystem::remove(copy);
  }
}

TEST(LurbinPanelIds, StoredNumbersAndUnknownValuesKeepTheirMeaning) {
  using Ui::LurbinPanelIds, Ui::LurbinPanelIdsEnum;
  EXPECT_EQ(LurbinPanelIds::ToId(LurbinPanelIdsEnum{16}), "");
  // Written as plain numbers so that a renumbered table fails here.
  EXPECT_EQ(LurbinPanelIds::ToId(LurbinPanelIdsEnum{17}), "ShopInGameView");
  EXPECT_EQ(LurbinPanelIds::FromId("DuelMatchOverView"), LurbinPanelIdsEnum{57});
  EXPECT_EQ(LurbinPanelIds::FromId("pauseview"), LurbinPanelIdsEnum::JOURNEYWINVIEW);
}

}  // namespace
}  // namespace Brackenhold::PanelIdCodeGenerator
