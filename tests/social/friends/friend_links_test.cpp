/*
 * Builds, parses and queues friend links and checks each result. Link and Parse turn codes into
 * links and back. Offer keeps one valid link waiting and raises Queued for it, until Take hands
 * over its code.
 */
#include "social/friends/service/friend_links.h"

#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Social::Friends;

using FriendLinksTest = EngineTest;

TEST_F(FriendLinksTest, AFriendLinkIsWrittenAndReadBack) {
  EXPECT_EQ(FriendLinks::Link(" AB12CD34 "), "https://lurbin.example/f/AB12CD34");
  EXPECT_FALSE(FriendLinks::Link(""));
  EXPECT_EQ(FriendLinks::Parse("https://lurbin.example/f?id=AB12CD34"), "AB12CD34");
  EXPECT_EQ(FriendLinks::Parse("https://lurbin.example/F/ab12cd34"), "AB12CD34");
  EXPECT_EQ(FriendLinks::Parse("https://lurbin.example/f/ab12cdi4"), "AB12CD14") << "look-alike letters fold";
  EXPECT_FALSE(FriendLinks::Parse("https://other.example/f/AB12CD34"));
  EXPECT_FALSE(FriendLinks::Parse("https://lurbin.example/d/AB12CD34"));
  EXPECT_FALSE(FriendLinks::Parse("https://lurbin.example/f/AB12")) << "a friend code has 8 to 12 characters";
}

TEST_F(FriendLinksTest, OneLinkWaitsAndTheSameLinkIsQueuedOnce) {
  int queued = 0;
  FriendLinks::Queued().Add({this, [&] { ++queued; }});
  const std::string link = "https://lurbin.example/f/ab12cd34";
  EXPECT_FALSE(FriendLinks::Offer("https://lurbin.example/d/AB12CD34", false));
  EXPECT_TRUE(FriendLinks::Offer(link, false));
  // The trailing question mark makes the text differ, so the repeat has to be recognised by more
  // than a comparison of raw strings.
  EXPECT_TRUE(FriendLinks::Offer(link + "?", true)) << "the same link through the other way";
  EXPECT_TRUE(FriendLinks::Offer(link, false));
  EXPECT_EQ(queued, 1);
  // Repeats with no time between them stay silent, but 5.1 seconds later the same link raises
  // Queued again, although it was never taken.
  RunFor(5.1);
  EXPECT_TRUE(FriendLinks::Offer(link, false));
  EXPECT_EQ(queued, 2);
  EXPECT_TRUE(FriendLinks::Offer("https://lurbin.example/f/ZZ12CD34", true));
  EXPECT_EQ(FriendLinks::Take(), "ZZ12CD34") << "a newer link replaces the waiting one";
  EXPECT_FALSE(FriendLinks::HasPending());
}

}  // namespace
}  // namespace Brackenhold::Testing
