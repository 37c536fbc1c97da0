/*
 * Checks the rules that a pack's manifest and files must pass before use, without any store or
 * network. Each table row spoils one valid input and names the exact problem expected, with an
 * empty text for acceptance. Where a row breaks several rules, the expected text also fixes which
 * rule is tried first. The last test holds the shipped files to the same rules, so they and their
 * manifests have to stay in step.
 */
#include "game/words/rules/word_pack_rules.h"

#include <gtest/gtest.h>

#include "pack_fixtures.h"

namespace Brackenhold::Game {
namespace {

/// "AAAA", "AAAB" and so on.
std::string Dictionary(int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += fmt::format("A{:c}{:c}{:c}\r\n\n", 'A' + i / 676, 'A' + i / 26 % 26, 'A' + i % 26);
  return text;
}

TEST(WordPackRules, AManifestIsRefusedForItsFirstFault) {
  using Manifest = WordPackManifest;
  // An empty file list is accepted but a missing one is not. The size may be 1 to 8,388,608 bytes,
  // with both sides of the upper limit tried. A missing meta prints as three empty fields, which
  // leaves just the spaces after "format". A checksum has to be lower case and of exact length, so
  // even a trailing line break spoils it.
  const std::pair<void (*)(Manifest&), std::string> cases[] = {
      {[](Manifest& m) { m.files->clear(); }, ""},
      {[](Manifest& m) { m.files->front().size = 8'388'608; }, ""},
      {[](Manifest& m) { m.pack = "words.persian"; }, "it is words.persian"},
      {[](Manifest& m) { m.meta->language = "english"; }, "format 1 words english"},
      {[](Manifest& m) { m.meta->format = 2; }, "format 2 words English"},
      {[](Manifest& m) { m.meta.reset(); }, "format   "},
      {[](Manifest& m) { m.files.reset(); }, "no files, or too many"},
      {[](Manifest& m) { m.files->resize(65); }, "no files, or too many"},
      {[](Manifest& m) { m.files->front().name = "../x"; }, "unknown file ../x"},
      {[](Manifest& m) { m.files->front().name = "word_meanings/Persian.txt"; },
       "unknown file word_meanings/Persian.txt"},
      {[](Manifest& m) { m.files->front().sha256[0] = 'A'; }, kMeanings + " has no checksum"},
      {[](Manifest& m) { m.files->front().sha256 += '\n'; }, kMeanings + " has no checksum"},
      {[](Manifest& m) { m.files->front().size = 0; }, kMeanings + " has no size"},
      {[](Manifest& m) { m.files->front().size = 8'388'609; }, kMeanings + " has no size"},
      {[](Manifest& m) { m.files->push_back(m.files->front()); }, "a file is listed twice"},
  };
  for (const auto& [spoil, problem] : cases) {
    // Every case gets a fresh manifest with one file, so no change carries over and front() has
    // something to refer to.
    Manifest manifest = ManifestOf(2, {{kMeanings, "x"}});
    spoil(manifest);
    EXPECT_EQ(WordPackRules::CheckManifest("English", "words.english", manifest).value_or(""), problem);
  }
}

TEST(WordPackRules, AFileIsRefusedForItsFirstFault) {
  const std::string good = Dictionary(1000);
  // The generated words all start with A, so "SALT" is missing unless a row adds it. The rows with
  // 999 words, a wrong length, lower case, a duplicate or a BOM lack it too, yet report their own
  // fault, so the missing answer is looked for last.
  const struct {
    std::string name;
    std::string content;
    std::string problem;
  } cases[] = {
      {kFourLetters, good + "SALT", ""},
      {kFourLetters, good, "drops the answer «SALT»"},
      {kFourLetters, Dictionary(999), "only 999 words"},
      {kFourLetters, good + "SALTY", "«SALTY» is not 4 letters"},
      {kFourLetters, good + "salt", "«salt» is not normalized"},
      {kFourLetters, good + "AAAB", "«AAAB» is listed twice"},
      {kFourLetters, "\uFEFF" + good, "starts with a BOM"},
      {"words_by_language_length/English_10.txt", good,
       "words_by_language_length/English_10.txt is not a English word file"},
      {kMeanings, "A\t\tfirst\r\nB\tb\tsecond", ""},
      {kMeanings, "\r\n", "no meanings"},
      {kMeanings, "A\tfirst", "«A\tfirst» is not key, spelling and meaning"},
      {kMeanings, "A\t\tfirst\nA\t\tagain", "«A» is listed twice"},
  };
  for (const auto& [name, content, problem] : cases) {
    // Both answers are passed for each file, but "ABOUT" has five letters and is not missed in the
    // four-letter list.
    EXPECT_EQ(WordPackRules::Check("English", name, content, {"ABOUT", "SALT"}).value_or(""), problem);
  }
}

TEST(WordPackRules, TheShippedFilesWouldPassAsAPack) {
  for (const std::string language : {"English", "Persian"}) {
    const auto manifest = FromJsonText<WordPackManifest>(Shipped(WordFiles::ManifestName(language)));
    EXPECT_EQ(WordPackRules::CheckManifest(language, WordPackManifest::PackName(language), manifest), std::nullopt);
    for (const std::string& name : {WordFiles::WordsName(language, 4), WordFiles::MeaningsName(language)}) {
      // No answers are passed here, so this covers the form of the files and not which words they
      // must hold.
      EXPECT_EQ(WordPackRules::Check(language, name, Shipped(name), {}), std::nullopt);
      // The checksum covers the exact bytes, so an edit to one of these files, even to its line
      // endings, needs a new checksum in the manifest.
      EXPECT_EQ(manifest.FindFile(name)->sha256, Sha256Hex(Shipped(name)));
    }
  }
}

}  // namespace
}  // namespace Brackenhold::Game
