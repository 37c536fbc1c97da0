/*
 * Exercises whole-file reads, writes, appends and removals on real files, in a temporary folder
 * that each test makes for itself. Entries are counted after a write, so a leftover draft beside
 * the target fails the test.
 */
#include "engine/storage/files.h"

#include <gtest/gtest.h>

#include "temp_folder/temp_folder.h"

namespace Brackenhold::Testing {
namespace {

namespace fs = std::filesystem;

TEST(Files, AWriteReplacesTheFileOrLeavesNoTrace) {
  const TempFolder folder;
  const Path file = folder.Path() / "packs/en.txt";
  EXPECT_EQ(Files::TryRead(file), std::nullopt);
  Files::Write(file, "a longer text");
  // The longer text goes first: a write that did not cut the old content would leave its tail
  // behind the new.
  Files::Write(file, "short");
  Files::Append(file, "er");
  EXPECT_EQ(Files::Read(file), "shorter");

  EXPECT_THROW(Files::Write(file.parent_path(), "over a folder"), fs::filesystem_error);
  // The two entries are the folder packs and en.txt in it, so the refused write left no draft.
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(folder.Path()), {}), 2);

  Files::Remove(file);
  // Removing a missing file is no error.
  Files::Remove(file);
  EXPECT_EQ(Files::TryRead(file), std::nullopt);
}

TEST(Files, AWriteByANamedDraftStartsOverTheDraftThatACutWriteLeft) {
  const TempFolder folder;
  const Path file = folder.Path() / "index.json";
  const Path draft = folder.Path() / "index.json.tmp";
  Files::Write(file, "old");
  Files::Write(draft, "half of a longer draft");
  Files::WriteByDraft(file, draft, "new");
  EXPECT_EQ(Files::Read(file), "new");
  EXPECT_FALSE(fs::exists(draft));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
}

TEST(Files, AFilesStartIsReadWithoutTheRest) {
  const TempFolder folder;
  const Path file = folder.Path() / "picture.png";
  EXPECT_EQ(Files::TryReadStart(file, 4), std::nullopt);
  Files::Write(file, std::string(100000, 'a') + "end");
  EXPECT_EQ(Files::TryReadStart(file, 4), "aaaa");
  EXPECT_EQ(Files::TryReadStart(file, 200000)->size(), 100003u) << "a file shorter than asked is read whole";
  EXPECT_EQ(Files::Read(file).size(), 100003u);
}

}  // namespace
}  // namespace Brackenhold::Testing
