/*
 * Loads the level word list and checks its size and both ends; 801 entries are 800 words plus one
 * empty string.
 */
#include "game/menu/level_loader.h"

#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using LevelLoaderTest = EngineTest;

TEST_F(LevelLoaderTest, ReadsTheFirstColumnAfterTheHeader) {
  const std::vector<std::string> words = Game::LevelLoader::LoadFromFile();
  ASSERT_EQ(words.size(), 801U);
  EXPECT_EQ(words.front(), "SALT");
  EXPECT_EQ(words.back(), "") << "the final line feed";
}

}  // namespace
}  // namespace Brackenhold::Testing
