/*
 * Checks how a duel player is looked up in the fetched friends list, using a listed friends API
 * that is installed before the test body runs and filled by it.
 */
#include "duels/runtime/duel_friends.h"

#include <gtest/gtest.h>

#include "duels/listed_friends.h"
#include "social/friends/service/friends_service.h"
#include "support/engine_test.h"

namespace Brackenhold::Duels {
namespace {

using namespace Social::Friends;

// The helper below takes the name before the public id, so the last two arguments change places.
FriendEntry Friend(std::string uuid, std::string publicId, std::string name) {
  return Testing::ListedFriends::Friend(std::move(uuid), std::move(name), std::move(publicId));
}

class DuelFriendsTest : public Testing::EngineTest {
 protected:
  void OnRunStarted() override { api->Install(); }

  std::shared_ptr<Testing::ListedFriends> api = std::make_shared<Testing::ListedFriends>();
};

TEST_F(DuelFriendsTest, AFriendIsFoundByUuidOrPublicIdAsTheFirstOfTheList) {
  EXPECT_EQ(DuelFriends::Find("u1"), std::nullopt);

  // Bo's public id equals Ana's uuid, so "u1" fits two entries and the earlier one must win.
  api->friends = {Friend("u1", "P1", "Ana"), Friend("u2", "u1", "Bo"), Friend("u3", "P3", "Cy")};
  ASSERT_TRUE(Await(FriendsService::Fetch(FriendListKind::Friends, true)));
  EXPECT_EQ(DuelFriends::Find("u1"),
            (Core::DuelPlayer{
                .Uuid = "u1", .PublicId = "P1", .Name = "Ana", .Username = "Ana_1", .AvatarAsset = "avatar_Ana"}));
  EXPECT_EQ(DuelFriends::Find("P3")->Uuid, "u3");
  // Ids are compared with case, so "p3" does not find P3.
  EXPECT_EQ(DuelFriends::Find("p3"), std::nullopt);
  EXPECT_EQ(DuelFriends::Find(""), std::nullopt);
  EXPECT_EQ(DuelFriends::Find("stranger"), std::nullopt);
}

}  // namespace
}  // namespace Brackenhold::Duels
