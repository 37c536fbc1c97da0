/*
 * Checks JSON on two levels: the Json tree, which parses and writes text, and records, whose
 * members are mapped to and from such a tree. The tree tests fix the exact text written and which
 * input is refused. The record tests run Level, Limits and Match through ToJsonText and
 * FromJsonText under different options, and tell those options apart by the members' initial
 * values. Changing an initial value in these structs therefore changes what the tests prove.
 */
#include "engine/core/json.h"

#include <gmock/gmock.h>

#include <map>
#include <ranges>
#include <set>

namespace Brackenhold::Testing {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

enum class Mode { Easy, Hard };
LURBIN_ENUM_NAMES(Mode, Easy, Hard);

// Its own defaults, 1 and 2, differ from the 10 and 20 that Level gives its limits, so a test can
// see whether a nested record was merged into the old one or built afresh.
struct Limits {
  int low = 1;
  int high = 2;
  LURBIN_JSON(low, high)
};

struct Level {
  int64_t ticks = 0;
  float share = 0.8f;
  Mode mode = Mode::Easy;
  char16_t letter = u'ب';
  std::optional<std::string> note = "none";
  // Starts with one element, so that a reader which appended to the list instead of replacing it
  // would be noticed.
  std::vector<bool> tries = {true};
  std::map<Mode, std::set<int>> scores;
  Limits limits{10, 20};
  DateTime at;
  LURBIN_JSON(ticks, share, mode, letter, note, tries, scores, limits, at)
};

struct Match {
  std::string id;
  Mode mode = Mode::Hard;
  int seat = -1;
  int round = 0;
  Json others;

  // One mapping serves both directions. A computed member is only written: when read it is
  // skipped, yet its name counts as known, so it does not end up among the others. A usual value
  // replaces the zero that omitDefaults otherwise compares with.
  void MapJson(JsonMapper& json) {
    json.Field("match_id", id, {.required = true});
    json.Field("mode", mode, {.enumByName = true});
    json.Field("seat", seat, {.usual = -1});
    json.Field("round", round);
    json.Computed("seated", seat >= 0);
    json.OtherMembers(others);
  }
};

TEST(JsonTree, KeepsOrderIntegersAndTheShortestFloats) {
  const std::string text =
      R"({"z":[9223372036854775807,-9223372036854775808,18446744073709551615],"a":[120.0,0.1,1e+30],"n":null,"t":"ب\"\n","e":{}})";
  const Json json = Json::Parse(text);
  EXPECT_EQ(json.Dump(), text);
  EXPECT_TRUE(json.Has("n"));
  // Looking up a missing name or index gives null, so a chain of lookups needs no check at each
  // step. Has() is what tells a member that is null from one that is absent.
  EXPECT_TRUE(json["missing"][3]["deeper"].IsNull());
  // A number too large for the asked type gives no value instead of a wrapped one; the third
  // element exceeds even a signed 64-bit integer.
  EXPECT_EQ(json["z"][0].AsInt(), std::nullopt);
  EXPECT_EQ(json["z"][2].AsInt64(), std::nullopt);
  EXPECT_EQ(Json::Parse(R"({"a":1,"b":[],"a":[2]})").DumpIndented(), "{\n  \"a\": [\n    2\n  ],\n  \"b\": []\n}");
}

TEST(JsonTree, EveryCharacterOfAStringIsWrittenSoThatItReadsBackAsItWas) {
  std::string every;
  // Starts at 1; the zero character is covered by the escapes in the test of the standard's JSON.
  for (int byte = 1; byte < 0x80; ++byte) every += static_cast<char>(byte);
  every += "ب یک\U0001F511";
  EXPECT_EQ(Json::Parse(Json(every).Dump()).ToString(), every);
  const std::string written = Json::Object({{"k\"\\", "\x01\b\f\n\r\t\x1F\x7F/ب"}}).Dump();
  EXPECT_EQ(written, "{\"k\\\"\\\\\":\"\\u0001\\b\\f\\n\\r\\t\\u001f\x7F/ب\"}");
}

TEST(JsonTree, OfTwoMembersWithOneNameTheLaterWinsInTheFirstOnesPlaceInObjectsSmallAndLarge) {
  for (const int count : {3, 16, 17, 40}) {
    std::string text = "{";
    for (int at = 0; at < count; ++at) text += fmt::format(R"("m{}":{},)", at, at);
    // Names the first and the last member a second time. For a count of 3 the text is m0:0, m1:1,
    // m2:2, m0:"again", m2:"last", and three members must remain.
    text += fmt::format(R"("m0":"again","m{}":"last"}})", count - 1);
    const Json json = Json::Parse(text);
    ASSERT_EQ(json.Size(), count) << count;
    EXPECT_EQ(json.Members().front().name, "m0");
    EXPECT_EQ(json["m0"], Json("again"));
    EXPECT_EQ(json.Members().back().name, fmt::format("m{}", count - 1));
    EXPECT_EQ(json.Members().back().value, Json("last"));
    EXPECT_EQ(json["m1"], Json(1));
  }
}

TEST(JsonTree, ComparesDeeplyWithoutRegardToMemberOrder) {
  EXPECT_EQ(Json::Parse(R"({"a":1,"b":[2]})"), Json::Parse(R"({"b":[2.0],"a":1})"));
  const char* distinct[] = {"null", "false", "0",   "-1", "18446744073709551615", "0.5",
                            "\"\"", "[]",    "[0]", "{}", R"({"a":null})"};
  for (const char* a : distinct) {
    // The pointers a and b are equal only for the same entry of the list, so each text must equal
    // itself and nothing else, in both orders. The list holds close pairs such as -1 and
    // 18446744073709551615, which share their 64 bits, and an empty object beside one with a null
    // member.
    for (const char* b : distinct) EXPECT_EQ(Json::Parse(a) == Json::Parse(b), a == b) << a << " " << b;
  }
}

TEST(JsonTree, HostileTextIsRefusedAndBrokenTextIsStillWritten) {
  for (const std::string& text :
       std::vector<std::string>{"", "{", "1 2", "<html>", "\"\xFF\"", "1e999", std::string(100'000, '[')}) {
    // The 100,000 open brackets must end in an error at the depth limit; a reader that recursed
    // once per bracket could exhaust the stack.
    EXPECT_THROW(Json::Parse(text), JsonError) << text.substr(0, 9);
  }
  EXPECT_TRUE(Json::TryParse(std::string(64, '[') + std::string(64, ']')));
  // Writing does not fail on bad content: a stray byte becomes U+FFFD, and NaN, which JSON has no
  // number for, becomes a string.
  EXPECT_EQ(Json::Array({"a\xFF", NAN}).Dump(), "[\"a\uFFFD\",\"NaN\"]");
  EXPECT_EQ(Json::Object({{"a", "x\"\n"}, {"b", "ب\"\xFF"}}).Dump(), "{\"a\":\"x\\\"\\n\",\"b\":\"ب\\\"\uFFFD\"}");
}

TEST(JsonTree, ReadsTheStandardsJsonAndNothingLooser) {
  const std::pair<std::string, std::string> read[] = {
      {"\xEF\xBB\xBF {\"a\" : [ 1 , -0 , -0.0 ] }\r\n\t", R"({"a":[1,0,-0.0]})"},
      {"[18446744073709551616,-9223372036854775809]", "[1.8446744073709552e+19,-9.223372036854776e+18]"},
      {"[1E2,1.5e-3,1e-999,-1e-999,0e999]", "[100.0,0.0015,0.0,-0.0,0.0]"},
      {R"("\"\\\/\b\f\n\r\t\u00e9\u20AC\ud83d\ude00\u0000")",
       "\"\\\"\\\\/\\b\\f\\n\\r\\t\u00e9\u20ac\U0001F600\\u0000\""},
      {"\"\xC2\x80\xE0\xA0\x80\xED\x9F\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF\"",
       "\"\xC2\x80\xE0\xA0\x80\xED\x9F\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF\""},
      {R"({"k":{"k":{}},"e":"","t":true,"f":false,"n":null})", R"({"k":{"k":{}},"e":"","t":true,"f":false,"n":null})"},
  };
  // An integer beyond 64 bits turns into a float, a number too small becomes a zero that keeps its
  // sign, and -0 without a fraction is plain 0. A byte order mark is skipped only at the very
  // start.
  for (const auto& [text, written] : read) EXPECT_EQ(Json::Parse(text).Dump(), written) << text;
  // Grouped by kind: numbers and words, structure, escapes, and bytes that are not UTF-8, such as
  // overlong forms, surrogates and values above U+10FFFF.
  const std::vector<std::string> refused[] = {
      {"01", "-", "1.", ".5", "1e", "+1", "-1e999", "NaN", "tru", "nulls", "/**/1", "\f1"},
      {"[1,]", "[,]", R"({"a":1,})", R"({"a" 1})", "{1:2}", "[1 2]", "\"a", "\xEF\xBB{}", "[1]\xEF\xBB\xBF"},
      {"\"\x01\"", "\"\\x\"", "\"\\u12g4\"", R"("\ud800")", R"("\udc00")", R"("\ud800\u0041")"},
      {"\"\xC0\x80\"", "\"\xE0\x9F\x80\"", "\"\xED\xA0\x80\"", "\"\xF0\x8F\xBF\xBF\"", "\"\xF4\x90\x80\x80\"",
       "\"\xC2\""},
  };
  for (const std::string& text : std::views::join(refused)) {
    EXPECT_THROW(Json::Parse(text), JsonError) << text;
  }
  // The length is passed so that the zero byte is part of the text; a reader that stopped at it
  // would accept the 1.
  EXPECT_THROW(Json::Parse(std::string("1\0", 2)), JsonError);
  std::string deepest;
  for (int depth = 0; depth < Json::kMaxDepth; ++depth) deepest += R"({"a":)";
  deepest += "1" + std::string(Json::kMaxDepth, '}');
  EXPECT_TRUE(Json::TryParse(deepest));
  // One array around the deepest accepted objects is a level too many, so arrays and objects count
  // towards the same limit.
  EXPECT_FALSE(Json::TryParse("[" + deepest + "]"));
}

TEST(JsonRecord, ComesBackAsItWasWritten) {
  const Level level{.ticks = 638'448'068'961'234'567,
                    .note = std::nullopt,
                    .scores = {{Mode::Hard, {2, 1}}},
                    .at = DateTime::FromUnixSeconds(60)};
  // The enum is written as a number when it is a value but by name when it is a map key, and the
  // set gives its numbers in order, so {2, 1} becomes [1,2].
  const std::string text = ToJsonText(level);
  EXPECT_EQ(text, R"({"ticks":638448068961234567,"share":0.8,"mode":0,"letter":"ب","note":null,"tries":[true],)"
                  R"("scores":{"Hard":[1,2]},"limits":{"low":10,"high":20},"at":"1970-01-01T00:01:00Z"})");
  EXPECT_EQ(ToJsonText(FromJsonText<Level>(text)), text);
  EXPECT_EQ(ToJsonText(FromJsonText<Level>(text, kLightJson), kLightJson), text);
}

TEST(JsonRecord, NestedRecordsMergeOrAreReplacedAndListsNeverGrow) {
  // Also covers what the default options forgive: names in another case, a number given as a
  // string, an enum name in another case and an unknown member.
  const std::string text = R"({"LIMITS":{"low":"5"},"tries":[false,false],"mode":"hard","unknown":1})";
  const Level merged = FromJsonText<Level>(text);
  EXPECT_EQ(merged.limits.low, 5);
  EXPECT_EQ(merged.limits.high, 20);
  EXPECT_EQ(merged.mode, Mode::Hard);
  EXPECT_THAT(merged.tries, ElementsAre(false, false));

  const Level replaced = FromJsonText<Level>(text, kReplaceJson);
  // Replaced limits start from the defaults of Limits, so high is 2 and not Level's 20. A member
  // the text does not mention, such as the note, keeps its value in either mode.
  EXPECT_EQ(replaced.limits.high, 2);
  EXPECT_EQ(replaced.note, "none");
}

TEST(JsonRecord, AMisfitSpoilsTheFullFormButOnlyItselfInTheLightForm) {
  for (const char* member : {R"("ticks":null)", R"("ticks":1.5)", R"("share":[])", R"("mode":"Medium")",
                             R"("tries":{})", R"("limits":{"low":2147483648})", R"("letter":"ab")", R"("at":"soon")"}) {
    const std::string text = fmt::format("{{{}}}", member);
    EXPECT_THROW(FromJsonText<Level>(text), JsonError) << text;
    // Each text has one misfit, so a light reading must equal an untouched Level. That includes
    // low, where 2147483648 is one more than an int holds.
    EXPECT_EQ(ToJson(FromJsonText<Level>(text, kLightJson)), ToJson(Level())) << text;
  }
  // Each record on the way out puts its member's name in front, so the message spells the path to
  // the misfit.
  EXPECT_THAT([] { FromJsonText<Level>(R"({"limits":{"low":true}})"); },
              ThrowsMessage<JsonError>(StrEq("limits: low: expected an integer but found a flag")));
  // The light form matches names exactly, so LOW is an unknown member here. It still throws when
  // the whole text is not an object.
  EXPECT_EQ(FromJsonText<Limits>(R"({"LOW":7})", kLightJson).low, 1);
  EXPECT_EQ(FromJsonText<Limits>(R"({"low":null})", {.nullKeepsDefault = true}).low, 1);
  EXPECT_THROW(FromJsonText<Limits>("[]", kLightJson), JsonError);
  EXPECT_FALSE(TryFromJsonText<Limits>("null"));
}

TEST(JsonRecord, FieldsFollowTheirOwnRules) {
  const Match match = FromJsonText<Match>(R"({"later":[1],"match_id":"m","seated":"ignored"})");
  EXPECT_EQ(ToJsonText(match), R"({"match_id":"m","mode":"Hard","seat":-1,"round":0,"seated":false,"later":[1]})");
  // The mode is written although Hard is its initial value in Match, because only zero or the
  // stated usual value counts as a default. A seat of 0 is therefore written too.
  EXPECT_EQ(ToJsonText(match, {.omitDefaults = true}), R"({"match_id":"m","mode":"Hard","later":[1]})");
  EXPECT_EQ(ToJson(Match{.seat = 0}, {.omitDefaults = true})["seat"], 0);
  EXPECT_THROW(FromJsonText<Match>("{}"), JsonError);
}

}  // namespace
}  // namespace Brackenhold::Testing
