/*
 * Checks the text rules of the friends page: which characters a code field takes, which code a
 * pasted text yields, which actions a list offers, and how names and counts are written. The
 * functions are called directly, without a screen, so the cases need no set-up and no order.
 */
#include <gmock/gmock.h>

#include "social/friends/profile/friends/friend_row_view.h"
#include "social/friends/profile/friends/friends_page_view.h"
#include "social/friends/profile/friends/player_name_digits.h"
#include "social/friends/profile/views/profile_widgets.h"

namespace Brackenhold::Testing {
namespace {

using namespace Social::Friends;
using testing::ElementsAre;

TEST(FriendsPageTest, ACodeFieldKeepsCapitalsAndDigitsAndTurnsSmallLettersAndPersianDigitsIntoThem) {
  EXPECT_EQ(FriendsPageView::CodeCharacter(U'a'), U'A');
  EXPECT_EQ(FriendsPageView::CodeCharacter(U'Z'), U'Z');
  // U+06F7 is the Persian seven and U+0663 the Arabic-Indic three. The two sets of digits have
  // separate code points, so each needs its own mapping.
  EXPECT_EQ(FriendsPageView::CodeCharacter(U'\u06F7'), U'7');
  EXPECT_EQ(FriendsPageView::CodeCharacter(U'\u0663'), U'3');
  // Zero stands for a refused character: here a hyphen and an Arabic letter, which has no
  // counterpart among the capitals.
  EXPECT_EQ(FriendsPageView::CodeCharacter(U'-'), 0);
  EXPECT_EQ(FriendsPageView::CodeCharacter(U'\u0628'), 0);
}

// A code that stands alone is found among words; without one, the first eight letters and digits are taken as they
// are, for the field to turn them into capitals.
TEST(FriendsPageTest, APastedInviteGivesTheCodeThatStandsAloneOrElseItsFirstEightLettersAndDigits) {
  EXPECT_EQ(FriendsPageView::CodeFromClipboard("Play Lurbin with me! My friend code:\nAB12CD34\nor open the link"),
            "AB12CD34");
  EXPECT_EQ(FriendsPageView::CodeFromClipboard("ab12cd34"), "ab12cd34");
  EXPECT_EQ(FriendsPageView::CodeFromClipboard("XAB12CD34ZZZZZZ"), "XAB12CD3") << "no code stands alone in a run";
  EXPECT_EQ(FriendsPageView::CodeFromClipboard("K7-PQ"), "K7PQ") << "a join code next to a hyphen is none";
  EXPECT_EQ(FriendsPageView::CodeFromClipboard("AB12CD3U"), "AB12CD3U") << "U is no code's letter";
  EXPECT_EQ(FriendsPageView::CodeFromClipboard(""), std::nullopt);
  // Persian digits do not count here, although the field converts them when they come one at a
  // time, so nothing is left to take.
  EXPECT_EQ(FriendsPageView::CodeFromClipboard("۱۲ !"), std::nullopt);
  // The fallback of the first eight letters would have given "Enterthi", so this result shows that
  // a join code standing alone is looked for before it.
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
  // 99 is the largest count written out.
  EXPECT_EQ(FriendRequestsBadge::Format(100), "99+");
}

// A name's ASCII digits are marked to stay Latin in the fonts that draw Persian ones; whatever else it holds stays
// as it stands, tags included.
TEST(PlayerNameDigitsTest, KeepsANamesDigitsLatinAndItsOtherCharactersLiteral) {
  using PlayerNameDigits::Keep;
  // U+2066 opens a left-to-right isolate and U+2069 closes it, so right-to-left text around the
  // name cannot reorder its parts.
  EXPECT_EQ(Keep("Mina 99", Font::Bold), "\u2066" + Literal("Mina ") + "<latin>99</latin>\u2069")
      << "the whole name stands apart in its own direction";
  // An icon font, no font at all or a name without ASCII digits needs no marking.
  EXPECT_EQ(Keep("Mina 99", Font::Icons), Literal("Mina 99"));
  EXPECT_EQ(Keep("Mina 99", std::nullopt), Literal("Mina 99"));
  EXPECT_EQ(Keep("Mina", Font::Medium), Literal("Mina"));
  EXPECT_EQ(Keep("\u0639\u0644\u06CC \u06F2\u06F1", Font::Bold), Literal("\u0639\u0644\u06CC \u06F2\u06F1"))
      << "Persian digits are the name's own";
  EXPECT_EQ(Keep("", Font::Bold), "");
  // With tags on, the added latin tag is consumed while the typed size tag comes out as visible
  // characters. Each stretch of other characters has its own U+2068 and U+2069, inside the outer
  // pair.
  const std::string tagged = Keep("<size=300>X", Font::Bold);
  EXPECT_EQ(DisplayText(tagged, {.tags = true}, true).text, "\u2066\u2068<size=\u2069300\u2068>X\u2069\u2069");
}

}  // namespace
}  // namespace Brackenhold::Testing
