#include "duels/runtime/duel_friends.h"

#include <gtest/gtest.h>

#include "social/friends/service/friends_service.h"
#include "support/engine_test.h"

namespace Brackenhold::Duels {
namespace {

using namespace Social::Friends;

FriendEntry Friend(std::string uuid, std::string publicId, std::string name) {
  FriendEntry entry;
  entry.uuid = std::move(uuid);
  entry.public_id = std::move(publicId);
  entry.name = std::move(name);
  entry.username = entry.name + "_1";
  entry.avatar_asset = "avatar_" + entry.name;
  return entry;
}

/// A backend that answers the friends list it holds and nothing else.
class ListedFriends final : public IFriendsApi {
 public:
  bool Ready() const override { return true; }
  std::string SelfUuid() const override { return "me"; }
  std::string SelfCode() const override { return "SELF1234"; }
  Task<FriendList> GetList(FriendListKind kind) override {
    FriendList list;
    list.detail = Pelm::Socialization::Logic::FriendStatusDetail{.code = 17};
    if (kind == FriendListKind::Friends) list.users = friends;
    co_return list;
  }
  Task<FriendActionResult> Act(FriendAction, std::string) override { co_return FriendActionResult{}; }
  Task<FriendActionResult> SendByCode(std::string) override { co_return FriendActionResult{}; }

  std::vector<FriendEntry> friends;
};

class DuelFriendsTest : public Testing::EngineTest {
 protected:
  void OnRunStarted() override {
    FriendsService::Reset();
    FriendsService::Api() = api;
  }

  std::shared_ptr<ListedFriends> api = std::make_shared<ListedFriends>();
};

TEST_F(DuelFriendsTest, AFriendIsFoundByUuidOrPublicIdAsTheFirstOfTheList) {
  EXPECT_EQ(DuelFriends::Find("u1"), std::nullopt);

  api->friends = {Friend("u1", "P1", "Ana"), Friend("u2", "u1", "Bo"), Friend("u3", "P3", "Cy")};
  ASSERT_TRUE(Await(FriendsService::Fetch(FriendListKind::Friends, true)));
  EXPECT_EQ(DuelFriends::Find("u1"),
            (Core::DuelPlayer{
                .Uuid = "u1", .PublicId = "P1", .Name = "Ana", .Username = "Ana_1", .AvatarAsset = "avatar_Ana"}));
  EXPECT_EQ(DuelFriends::Find("P3")->Uuid, "u3");
  EXPECT_EQ(DuelFriends::Find("p3"), std::nullopt);
  EXPECT_EQ(DuelFriends::Find(""), std::nullopt);
  EXPECT_EQ(DuelFriends::Find("stranger"), std::nullopt);
}

}  // namespace
}  // namespace Brackenhold::Duels
