#include <gmock/gmock.h>

#include "social/friends/profile/friends/friend_row_view.h"
#include "social/friends/profile/friends/friends_page_view.h"
#include "social/friends/profile/views/profile_widgets.h"

namespace Brackenhold::Testing {
namespace {

using namespace Social::Friends;
using testing::ElementsAre;

TEST(FriendsPageTest, ACodeFieldKeepsCapitalsAndDigitsAndTurnsSmallLettersAndPersianDigitsIntoThem) {
  EXPECT_EQ(FriendsPageView::CodeCharacter(U'a'), U'A');
  EXPECT_EQ(FriendsPageView::CodeCharacter(U'Z'), U'Z');
  EXPECT_EQ(FriendsPageView::CodeCharacter(U'\u06F7'), U'7');
  EXPECT_EQ(FriendsPageView::CodeCharacter(U'\u0663'), U'3');
  EXPECT_EQ(FriendsPageView::CodeCharacter(U'-'), 0);
  EXPECT_EQ(FriendsPageView::CodeCharacter(U'\u0628'), 0);
}

TEST(FriendsPageTest, APastedInviteGivesTheCodeThatStandsAloneAndNothingInsideALongerRun) {
  EXPECT_EQ(FriendsPageView::CodeFromClipboard("Play Lurbin with me! My friend code:\nAB12CD34\nor open the link"),
            "AB12CD34");
  EXPECT_EQ(FriendsPageView::CodeFromClipboard("ab12cd34"), "AB12CD34");
  EXPECT_EQ(FriendsPageView::CodeFromClipboard("XAB12CD34ZZZZZZ"), std::nullopt);
  EXPECT_EQ(FriendsPageView::CodeFromClipboard(""), std::nullopt);
  EXPECT_EQ(FriendsPageView::CodeFromClipboard("Enter this code in Word Duels \U0001F511 K7PQ2M3"), "K7PQ2M3")
      << "a duel's join code, when no friend code stands alone";
  EXPECT_EQ(FriendsPageView::CodeFromClipboard("code: AB12CD34, duel: K7PQ2M3"), "AB12CD34");
}

TEST(FriendRowTest, EachListOffersItsOwnActionsAndABlankNameIsADash) {
  using enum FriendAction;
  EXPECT_THAT(FriendRowView::ActionsFor(FriendListKind::Friends), ElementsAre(Remove, Block));
  EXPECT_THAT(FriendRowView::ActionsFor(FriendListKind::Incoming), ElementsAre(Accept, Decline, Block));
  EXPECT_THAT(FriendRowView::ActionsFor(FriendListKind::Outgoing), ElementsAre(Cancel));
  EXPECT_THAT(FriendRowView::ActionsFor(FriendListKind::Blocked), ElementsAre(Unblock));
  EXPECT_EQ(FriendRowView::DisplayName("  "), "-");
  EXPECT_EQ(FriendRowView::DisplayName("<size=300>X"), "<size=300>X");
  EXPECT_EQ(FriendRequestsBadge::Format(99), "99");
  EXPECT_EQ(FriendRequestsBadge::Format(100), "99+");
}

}  // namespace
}  // namespace Brackenhold::Testing
