// Makes the dictionaries, meanings and manifests that ship with the game, while the game is built.
#include <fmt/format.h>

#include <exception>
#include <future>

#include "word_data/english.h"
#include "word_data/persian.h"
#include "word_data/word_pack_writer.h"

int main(int argc, char** argv) try {
  using namespace Brackenhold::WordData;
  // The program's name counts as well, so seven arguments make eight.
  if (argc != 8) {
    fmt::print(stderr,
               "Usage: lurbin-words SCOWL_FOLDER WORDNET_FOLDER PERSIAN_DIC DATA_FOLDER ANSWERS_FOLDER DAILY_TABLE "
               "OUT_FOLDER\n");
    return 2;
  }
  const Sources sources{.scowl = argv[1],
                        .wordNet = argv[2],
                        .persianWords = argv[3],
                        .data = argv[4],
                        .answers = argv[5],
                        .dailyWords = argv[6]};
  // English is gathered on a second thread while this one does Persian. If Persian throws, the
  // future's destructor still waits for the task, so `sources` outlives its use there; get()
  // rethrows an English failure into the handler below.
  auto english = std::async(std::launch::async, [&] { WriteWordPack(EnglishWords(sources), argv[7]); });
  WriteWordPack(PersianWords(sources), argv[7]);
  english.get();
} catch (const std::exception& error) {
  fmt::print(stderr, "lurbin-words: {}\n", error.what());
  return 1;
}
