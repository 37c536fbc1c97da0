/*
 * Runs the operator's save commands and the player's cloud-save requests against one backend, so
 * that what one side writes the other must read. Both tests register a player first, because each
 * command names its player by an id.
 */
#include "local_backend/call.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

using CloudSaveCommandsTest = BackendTest;

TEST_F(CloudSaveCommandsTest, AnOperatorStagesAPrivateSaveAndReadsItBack) {
  const TestBackend::Player player = backend.RegisterPlayer();
  // The player goes by publicId here and by uuid below, so both ids must lead to the same save.
  // The command is given no visibility, and the save comes out private.
  backend.Server().Run("set-save", {player.publicId, "PlayerDataForce", R"({"coinsToSum": 350})"});
  EXPECT_EQ(backend.Server().Run("show-save", {player.uuid, "PlayerDataForce"}), "{\"coinsToSum\":350}\nprivate\n");
  EXPECT_EQ(Json::Parse(backend.Ask(player, "GET", "/cloudsave/?key=PlayerDataForce").body)["value"]["coinsToSum"],
            350);

  backend.Ask(player, "POST", "/cloudsave/", R"({"key":"PublicProfile","value":{"name":"x"},"is_public":true})");
  EXPECT_EQ(backend.Server().Run("show-save", {player.uuid, "PublicProfile"}), "{\"name\":\"x\"}\npublic\n");
}

TEST_F(CloudSaveCommandsTest, TextThatIsNotJsonOrAnUnknownPlayerIsRefusedAndChangesNothing) {
  const TestBackend::Player player = backend.RegisterPlayer();
  backend.Server().Run("set-save", {player.uuid, "PlayerData", "[1,2]"});
  // Broken JSON, an empty key and an unknown player, in that order. The first aims at the key that
  // already holds [1,2], so a write that slipped through would show in the read after the loop.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {player.uuid, "PlayerData", "{broken"}, {player.uuid, "", "1"}, {"nobody", "PlayerData", "1"}}) {
    EXPECT_THROW(backend.Server().Run("set-save", arguments), LocalBackend::Refusal) << arguments[2];
  }
  EXPECT_EQ(backend.Server().Run("show-save", {player.uuid, "PlayerData"}), "[1,2]\nprivate\n");
  EXPECT_THROW(backend.Server().Run("show-save", {player.uuid, "Missing"}), LocalBackend::Refusal);
}

}  // namespace
}  // namespace Brackenhold::Testing
