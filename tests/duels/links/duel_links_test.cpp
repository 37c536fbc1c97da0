/*
 * Checks how duel links are read and built: a host is normalized, a code is looked for under a
 * path of an accepted host, and an invite address is put together and parsed back. The accepted
 * hosts depend on an override that the link test changes as it goes, so the order of its checks
 * matters.
 */
#include "duels/links/duel_links.h"

#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

namespace DuelLinks = Duels::DuelLinks;

// An unparsable link and a link without a valid code both give nullopt, so a refusal does not tell
// which it was.
std::optional<std::string> CodeOf(std::string_view link, std::string_view path = "d") {
  const std::optional<Url> url = Url::Parse(link);
  return url ? DuelLinks::CodeUnder(*url, path) : std::nullopt;
}

TEST(DuelLinksTest, AHostIsMadeUsableOrRefused) {
  EXPECT_EQ(DuelLinks::NormalizeHost(" HTTPS://Play.Lurbin.Example/ "), "play.lurbin.example");
  for (const char* bad : {"ftp://a.example", "ab", "localhost", ".a.example", "a.example.", "a_b.example", "  "}) {
    EXPECT_FALSE(DuelLinks::NormalizeHost(bad)) << bad;
  }
}

using DuelLinksHostTest = EngineTest;

TEST_F(DuelLinksHostTest, LinksOnTheShareHostCarryTheirCodes) {
  EXPECT_EQ(DuelLinks::ShareHost(), "lurbin.example") << "the built-in host while the configuration names none";
  // A host with a space in it is not usable, so the built-in one stays in force.
  DuelLinks::ShareHostOverride() = "Bad Host";
  EXPECT_EQ(DuelLinks::ShareHost(), "lurbin.example");
  DuelLinks::ShareHostOverride() = "play.lurbin.example";

  EXPECT_EQ(CodeOf("https://play.lurbin.example/d/ab12cd34"), "AB12CD34");
  EXPECT_EQ(CodeOf("https://www.lurbin.example/D/ab12cd34"), "AB12CD34") << "the built-in host works too";
  EXPECT_EQ(CodeOf("https://lurbin.example/d?code=wxyz"), "WXYZ");
  EXPECT_EQ(CodeOf("https://lurbin.example/f?id=ab12cd34", "f"), "AB12CD34");
  EXPECT_EQ(CodeOf("com.brackenhold.lurbin://d/ab12"), "AB12");
  EXPECT_EQ(CodeOf("COM.BRACKENHOLD.LURBIN://d/ab12"), "AB12");
  // Refused in turn: a further path segment, three characters where four pass, a foreign host, a
  // hyphen, an empty code, a wrong scheme, and the path f where d was asked for, in both link
  // forms.
  for (const char* bad :
       {"https://lurbin.example/d/ab12/x", "https://lurbin.example/d/abc", "https://other.example/d/ab12",
        "https://lurbin.example/d/ab-12", "https://lurbin.example/d?code=", "ftp://lurbin.example/d/ab12",
        "com.brackenhold.lurbin://f/ab12", "https://lurbin.example/f/ab12cd34"}) {
    EXPECT_FALSE(CodeOf(bad)) << bad;
  }
  // The code is trimmed, the blank token is left out of the query, and the space in the match id
  // becomes %20.
  EXPECT_EQ(DuelLinks::InviteUrl(" AB12CD34 ", " ", "m 1"), "https://play.lurbin.example/d/AB12CD34?match=m%201");
  EXPECT_FALSE(DuelLinks::InviteUrl(" ", "t", "m"));
  EXPECT_EQ(DuelLinks::ParseInvite(" https://play.lurbin.example/d/AB12CD34?t=x "), "AB12CD34");
}

}  // namespace
}  // namespace Brackenhold::Testing
