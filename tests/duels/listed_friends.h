// A friends backend for the duels' tests: it answers the lists it holds, and takes every action.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "social/friends/service/friends_service.h"

namespace Brackenhold::Testing {

// Answers from plain vectors that the test fills, and records the actions it is asked to take
// without letting them change those vectors.
class ListedFriends final : public Social::Friends::IFriendsApi, public std::enable_shared_from_this<ListedFriends> {
 public:
  using FriendEntry = Social::Friends::FriendEntry;
  using FriendListKind = Social::Friends::FriendListKind;

  static FriendEntry Friend(std::string uuid, std::string name, std::string publicId = "") {
    FriendEntry entry;
    // Built before uuid is moved from on the next line; with the uuid 7 and no public id given,
    // this makes P7.
    entry.public_id = publicId.empty() ? "P" + uuid : std::move(publicId);
    entry.uuid = std::move(uuid);
    entry.name = std::move(name);
    // Reads entry.name because the parameter has been moved from by now: Zed gives Zed_1 and,
    // below, avatar_Zed.
    entry.username = entry.name + "_1";
    entry.avatar_asset = "avatar_" + entry.name;
    return entry;
  }

  /// The friends service asks this backend from now on, with nothing loaded.
  void Install() {
    Social::Friends::FriendsService::Reset();
    // The object must already be owned by a shared_ptr; on a plain local one shared_from_this
    // throws std::bad_weak_ptr.
    Social::Friends::FriendsService::Api() = shared_from_this();
  }

  bool Ready() const override { return true; }
  std::string SelfUuid() const override { return "me"; }
  std::string SelfCode() const override { return "SELF1234"; }
  Task<Social::Friends::FriendList> GetList(FriendListKind kind) override {
    Social::Friends::FriendList list;
    list.detail = Pelm::Socialization::Logic::FriendStatusDetail{.code = 17};
    // A kind other than these two comes back as an empty list.
    if (kind == FriendListKind::Friends) list.users = friends;
    if (kind == FriendListKind::Blocked) list.users = blocked;
    co_return list;
  }
  Task<Social::Friends::FriendActionResult> Act(Social::Friends::FriendAction action, std::string uuid) override {
    // Only the record grows: whatever the action, the lists still hold what the test put there.
    acted.emplace_back(action, uuid);
    co_return Social::Friends::FriendActionResult{};
  }
  Task<Social::Friends::FriendActionResult> SendByCode(std::string) override {
    co_return Social::Friends::FriendActionResult{};
  }

  std::vector<FriendEntry> friends;
  std::vector<FriendEntry> blocked;
  std::vector<std::pair<Social::Friends::FriendAction, std::string>> acted;
};

}  // namespace Brackenhold::Testing
