/*
 * Seeds players with a backend command on a fresh folder and checks the rows it leaves in the
 * database, then a rename and two refused commands. The seeding prints one JSON object per line
 * for each player, and the first line supplies the ids for the later queries and commands.
 */
#include <gtest/gtest.h>

#include "engine/core/text.h"
#include "local_backend/backend.h"
#include "temp_folder/temp_folder.h"

namespace Brackenhold::Testing {
namespace {

using LocalBackend::Backend;

TEST(SeededPlayersTest, PlayersAreSeededWithNamesAvatarsAndMostlyAPublicProfile) {
  TempFolder folder;
  Backend backend(LocalBackend::Options::FromSettings(folder.Path(), std::make_shared<VirtualClock>()));
  const std::vector<std::string> lines = Text::Split(backend.Run("seed-players", {"20"}), "\n", {.skipEmpty = true});
  ASSERT_EQ(lines.size(), 20u);
  const Json first = Json::Parse(lines[0]);
  EXPECT_EQ(first["name"], "علی");
  EXPECT_EQ(first["public_id"].ToString().size(), 8u);

  LocalBackend::Database& db = backend.Db();
  // Sixteen of the twenty have a public profile, which leaves four without one.
  EXPECT_EQ(db.Row("SELECT COUNT(*) AS n FROM saves WHERE key = 'PublicProfile' AND is_public = 1")["n"], 16);
  EXPECT_EQ(db.Row("SELECT COUNT(DISTINCT name) AS n FROM players")["n"], 20) << "names repeat with a number";
  EXPECT_EQ(db.Row("SELECT COUNT(*) AS n FROM players WHERE avatar_asset IS NULL")["n"], 0);
  const Json profile =
      Json::Parse(db.Row("SELECT value FROM saves WHERE player = ?", {first["uuid"]})["value"].ToString());
  EXPECT_EQ(profile["playerId"], first["uuid"]);
  EXPECT_EQ(profile["guessDistribution"].Items().size(), 6u);

  // The name is stored exactly as given, markup included.
  backend.Run("rename", {first["public_id"].ToString(), "<size=300>X"});
  EXPECT_EQ(db.Row("SELECT name FROM players WHERE uuid = ?", {first["uuid"]})["name"], "<size=300>X");
  EXPECT_THROW(backend.Run("seed-players", {"0"}), LocalBackend::Refusal);
  // Both ids are the same, and a player cannot befriend itself.
  EXPECT_THROW(backend.Run("befriend", {first["uuid"].ToString(), first["uuid"].ToString()}), LocalBackend::Refusal);
}

}  // namespace
}  // namespace Brackenhold::Testing
