// Writes the daily challenge's word table once from the word lists, and checks the committed table while the game is
// built.
#include <fmt/format.h>

#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "daily_words/daily_word_table.h"
#include "engine/core/text.h"
#include "engine/storage/files.h"

namespace {

using namespace Brackenhold;

/// The words of every file, without the lines that say what a file is.
std::vector<std::string> WordsOf(const std::vector<std::string>& files) {
  std::vector<std::string> words;
  for (const std::string& file : files) {
    for (const std::string& line : Text::Lines(Files::Read(file))) {
      if (!line.empty() && line.front() != '#') words.push_back(line);
    }
  }
  return words;
}

// Exit code 2 marks a wrong call, apart from the 1 that stands for a failed check or an exception.
int Usage() {
  fmt::print(stderr,
             "Usage: lurbin-daily-words generate SEED OUT_TABLE REFUSED_FILE --english FILE... --persian FILE...\n"
             "       lurbin-daily-words check TABLE ASSETS_FOLDER REFUSED_FILE\n");
  return 2;
}

int Generate(const std::vector<std::string>& arguments) {
  const std::uint64_t seed = std::stoull(arguments[0]);
  DailyWords::WordLists words;
  std::vector<std::string> english;
  std::vector<std::string> persian;
  // Points at the list that takes the next file. It is null until a switch comes, so a file named
  // before --english or --persian ends in the usage text. A switch may come again later and adds
  // to the same list.
  std::vector<std::string>* into = nullptr;
  words.refused = WordsOf({arguments[2]});
  for (std::size_t i = 3; i < arguments.size(); ++i) {
    if (arguments[i] == "--english")
      into = &english;
    else if (arguments[i] == "--persian")
      into = &persian;
    else if (into)
      into->push_back(arguments[i]);
    else
      return Usage();
  }
  words.english = WordsOf(english);
  words.persian = WordsOf(persian);
  // The days are made before the output is opened, so a run that throws for want of words leaves
  // an existing table as it was.
  const std::vector<DailyWords::Day> days = DailyWords::Generate(words, seed);
  std::ofstream(arguments[1], std::ios::binary) << DailyWords::Write(days);
  fmt::print("Generated {} daily challenge entries.\n", days.size());
  return 0;
}

// A line that Read rejects throws instead of becoming a fault, and main turns that into the same
// exit code 1.
int Check(const std::vector<std::string>& arguments) {
  const std::vector<std::string> faults =
      DailyWords::Check(DailyWords::Read(Files::Read(arguments[0])), arguments[1], WordsOf({arguments[2]}));
  for (const std::string& fault : faults) fmt::print(stderr, "{}: {}\n", arguments[0], fault);
  return faults.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) try {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // The counts include the command itself: generate needs three fixed arguments and takes the
  // switches and files after them, while check takes exactly three.
  if (arguments.size() >= 4 && arguments[0] == "generate") return Generate({arguments.begin() + 1, arguments.end()});
  if (arguments.size() == 4 && arguments[0] == "check") return Check({arguments.begin() + 1, arguments.end()});
  return Usage();
} catch (const std::exception& error) {
  fmt::print(stderr, "lurbin-daily-words: {}\n", error.what());
  return 1;
}
