/*
 * Checks the design tool from its CSV reading up to whole command-line runs. The first tests call
 * the parser and the importers on the shipped example files. The rest go through a fixture that
 * writes a small word list, a journey and a funnel into a temporary folder, runs the command line
 * in-process on them and reads the reports back from the folder's "out". Several tests run the
 * tool more than once in the same folder, so a later run can take an earlier run's output as its
 * input.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "engine/core/format.h"
#include "leveldesign/files/csv.h"
#include "leveldesign/files/csv_importer.h"
#include "leveldesign/front_end/command_line.h"
#include "leveldesign/sample_words.h"
#include "temp_folder/temp_folder.h"

namespace Brackenhold::LevelDesignTool {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

Path Example(const char* name) { return Files::Shipped("../level_examples") / name; }

// A bare number above 1 is read as a percentage, so "12", "12%" and "0.12" all give 0.12, while a
// bare "1" stays 1 and "1%" is 0.01. A cell that holds no rate gives -1, and "nan" belongs there
// although number parsers commonly accept it.
TEST(Csv, ReadsQuotesAndRates) {
  EXPECT_THAT(Csv::ParseLine(R"(a,"b,""c""",)"), ElementsAre("a", R"(b,"c")", ""));
  EXPECT_EQ(Csv::Escape(R"(b,"c")"), R"("b,""c""")");
  const std::pair<const char*, float> rates[] = {{"12%", 0.12f}, {"12", 0.12f},    {"0.12", 0.12f}, {"1", 1},
                                                 {"1%", 0.01f},  {"0.8%", 0.008f}, {"many", -1},    {"nan", -1}};
  for (const auto& [cell, rate] : rates) EXPECT_FLOAT_EQ(Csv::ParseRate(cell), rate) << cell;
}

// One message list goes through all the imports. The exact match at the end therefore also proves
// that the files with a header added no message of their own.
TEST(CsvImporter, ReadsEveryLayoutOfTheExamples) {
  std::vector<std::string> messages;
  const auto words = CsvImporter::ImportWordDatabase(Example("words.csv"), messages);
  ASSERT_EQ(words.size(), 10u);
  EXPECT_FLOAT_EQ(words[0].frequency, 1);
  EXPECT_THAT(words[5].tags, ElementsAre("advanced", "spelling"));
  EXPECT_TRUE(words[8].banned);
  EXPECT_EQ(CsvImporter::ImportWordDatabase(Example("word_frequencies.csv"), messages).at(0).language, "fa");

  EXPECT_TRUE(CsvImporter::ImportLevelJourney(Example("journey.csv"), messages).at(0).levels.at(0).frozen);
  const auto cohorts = CsvImporter::ImportLevelJourney(Example("journey_by_cohort.csv"), messages);
  EXPECT_EQ(cohorts.at(1).cohortName, "b");
  EXPECT_EQ(cohorts.at(1).levels.size(), 2u);
  EXPECT_EQ(CsvImporter::ImportLevelJourney(Example("journey.txt"), messages).at(0).levels.at(2).level, 3);

  const auto funnel = CsvImporter::ImportFunnelData(Example("funnel.csv"), messages);
  EXPECT_FLOAT_EQ(funnel.at(0).churnRate, 0.008f);
  EXPECT_EQ(funnel.at(1).customMetrics.at("starts"), 950);
  EXPECT_THAT(messages, ElementsAre("Imported 6 words from headerless frequency database.",
                                    "Imported 3 levels from plain-text journey."));
}

class CommandLineTest : public testing::Test {
 protected:
  // Level n gets words[n], so words[0] and the words from 101 on stay out of the journey.
  CommandLineTest() {
    std::string database = "Word,Frequency\n";
    std::string journey = "Level,Word\n";
    const auto words = SampleWords(200);
    for (const WordEntry& entry : words) database += Format("{0},{1}\n", entry.word, entry.frequency);
    // Level 9 takes words[3], the word that level 3 already has. This is the one planted
    // duplicate, and the analysis must name level 3 as the place where it was first seen.
    for (int level = 1; level <= 100; ++level)
      journey += Format("{0},{1}\n", level, words[level == 9 ? 3 : level].word);
    Files::Write(In("words.csv"), database);
    Files::Write(In("journey.csv"), journey);
    Files::Write(In("funnel.csv"), "Level,Churn Rate\n5,0.2\n");
  }

  std::string In(const char* name) const { return folder.Path() / name; }
  std::string Report(const char* name) const { return Files::Read(folder.Path() / "out" / name); }

  // Returns the exit code of the tool. The journey's name is resolved inside the temporary folder,
  // so "out/..." feeds a report of an earlier run back in. Normal output and errors both land in
  // `printed`.
  int Run(std::vector<std::string> arguments, const char* journey = "journey.csv") {
    arguments.insert(arguments.end(), {"--words", In("words.csv"), "--journey", In(journey), "--out", In("out")});
    // Drops the text of the run before, so that a check on `printed` can't be met by an older
    // message.
    printed.str("");
    return RunCommandLine(arguments, printed, printed);
  }

  TempFolder folder;
  std::ostringstream printed;
};

TEST_F(CommandLineTest, AnalysingReportsARepeatedWordAndHighChurn) {
  ASSERT_EQ(Run({"analyze", "--funnel", In("funnel.csv")}), 0);
  EXPECT_TRUE(Report("analysis.csv").starts_with(std::string(Csv::kByteOrderMark) + "Cohort,Level,Word,"));
  // 100 levels and the header line make 101.
  EXPECT_EQ(Text::Lines(Report("analysis.csv")).size(), 101u);
  EXPECT_THAT(Report("problem_levels.csv"), HasSubstr("Duplicate normalized word; first seen at level 3."));
  EXPECT_THAT(Report("problem_levels.csv"), HasSubstr("High churn rate: 20%."));
  // The first three bytes are skipped, the length of a UTF-8 byte order mark, so that the parser
  // starts at the JSON itself.
  EXPECT_EQ(Json::Parse(Report("report.json").substr(3))["cohorts"][0]["levels"].Size(), 100u);
}

// Neither run is given a seed, so both use the default one and must write identical bytes. The
// third run then takes the generated file as its journey.
TEST_F(CommandLineTest, TheSameSeedGeneratesTheSameFileWhichImportsBack) {
  ASSERT_EQ(Run({"generate"}), 0);
  const std::string first = Report("generated_cohorts.csv");
  ASSERT_EQ(Run({"generate"}), 0);
  EXPECT_EQ(Report("generated_cohorts.csv"), first);
  ASSERT_EQ(Run({"analyze"}, "out/generated_cohorts.csv"), 0);
  EXPECT_THAT(printed.str(), HasSubstr("Cohort d: 100 levels"));
}

// The report made with no settings folder is the yardstick: the files that init writes must lead
// to the same bytes.
TEST_F(CommandLineTest, InitWritesTheDefaultsAndAMissingFileSwitchesItsChecksOff) {
  ASSERT_EQ(Run({"analyze"}), 0);
  const std::string byDefault = Report("analysis.csv");
  ASSERT_EQ(RunCommandLine({"init", In("settings")}, printed, printed), 0);
  ASSERT_EQ(Run({"analyze", "--settings", In("settings")}), 0);
  EXPECT_EQ(Report("analysis.csv"), byDefault);

  // With its file gone, the curve has no settings, and no text about a target curve may reach the
  // analysis.
  std::filesystem::remove(In("settings/CurveSettings.json"));
  Files::Write(In("settings/ExportSettings.json"), R"({"exportGeneratedCohortsCsv":false,"exportDataAssets":true})");
  ASSERT_EQ(Run({"export", "--settings", In("settings")}), 0);
  EXPECT_THAT(Report("analysis.csv"), testing::Not(HasSubstr("target curve")));
  EXPECT_THAT(Report("suggestions.csv"), HasSubstr("\nTRUE,A,"));
  EXPECT_FALSE(std::filesystem::exists(In("out/generated_cohorts.csv")));
  // The exported data asset is itself a valid journey, which the importer takes in JSON form.
  EXPECT_EQ(Run({"analyze"}, "out/LevelJourney.json"), 0);
}

TEST_F(CommandLineTest, UnusableInputGetsItsMessageAndLeavesTheReportsAlone) {
  ASSERT_EQ(Run({"analyze"}), 0);
  const std::string before = Report("report.json");
  Files::Write(In("empty.csv"), "");
  // Row numbers count the header as row 1, so the line of level 2, with its empty second cell, is
  // row 3.
  Files::Write(In("ragged.csv"), "Level,Word\n1\n2,,x,y\n");
  // The length is given because the literal holds a zero byte, at which a plain C string would
  // end. The bytes FF and FE never occur in UTF-8.
  Files::Write(In("binary.csv"), std::string("PK\x03\0\xFF\xFE", 6));
  const std::pair<const char*, const char*> cases[] = {{"missing.csv", "CSV file does not exist: "},
                                                       {"empty.csv", "CSV file is empty: "},
                                                       {"ragged.csv", "Level journey row 3 has no word column value."},
                                                       {"binary.csv", "is not UTF-8 text"}};
  for (const auto& [file, message] : cases) {
    EXPECT_EQ(Run({"analyze"}, file), 1);
    EXPECT_THAT(printed.str(), HasSubstr(message));
  }
  // Compared after all four failures: a run that stops on its input must not have touched the
  // earlier report.
  EXPECT_EQ(Report("report.json"), before);
}

}  // namespace
}  // namespace Brackenhold::LevelDesignTool
