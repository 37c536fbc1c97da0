/*
 * Checks that Url::Parse splits web and app links into their parts and gives nothing for other
 * text, and that query data is escaped and unescaped by percent codes.
 */
#include "engine/net/url.h"

#include <gtest/gtest.h>

namespace Brackenhold::Testing {
namespace {

TEST(Url, TakesWebAndAppLinksApart) {
  const Url web = Url::Parse("HTTPS://user@Api.Pelm.test:8443/api/a%20b/?x=1+2&name=%D8%B3&flag#top").value();
  EXPECT_TRUE(web.IsWeb());
  // The host is put in lower case and loses the user before it. The path stays escaped, while
  // query values are decoded: "1+2" gives "1 2".
  EXPECT_EQ(web.host, "api.pelm.test");
  EXPECT_EQ(web.port, 8443);
  EXPECT_EQ(web.path, "/api/a%20b/");
  EXPECT_EQ(web.QueryValue("x"), "1 2");
  EXPECT_EQ(web.QueryValue("name"), "س");
  // A name without "=" has an empty value, an absent one has none.
  EXPECT_EQ(web.QueryValue("flag"), "");
  EXPECT_EQ(web.QueryValue("other"), std::nullopt);

  const Url app = Url::Parse("lurbin://friend?code=AB12").value();
  EXPECT_FALSE(app.IsWeb());
  EXPECT_EQ(app.host, "friend");
  EXPECT_EQ(app.query, "code=AB12");

  for (const char* bad : {"", "/api/users/", "pelm.test/a", "https://", "https://a b/"}) {
    EXPECT_FALSE(Url::Parse(bad)) << bad;
  }
}

TEST(Url, EscapesAllButUnreservedCharacters) {
  EXPECT_EQ(EscapeUrlData("Asia/Tehran +é-._~"), "Asia%2FTehran%20%2B%C3%A9-._~");
  // Here "+" stays a plus, and "%zz", which is no hexadecimal code, is kept as it is.
  EXPECT_EQ(UnescapeUrlData("a%2Fb+%zz"), "a/b+%zz");
  EXPECT_EQ(FormatQuery({{"a", "1&2"}, {"b", ""}}), "a=1%262&b=");
}

}  // namespace
}  // namespace Brackenhold::Testing
