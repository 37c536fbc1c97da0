/*
 * Pins down the text in which restoration progress is stored, and the variable that keeps that
 * text in the preferences. The codec writes one object per pattern, packing numbered region ids
 * into integers and listing the rest verbatim. It also reads an older list form and carries
 * unknown members along under "extra". Malformed text gives no value from TryDeserialize and an
 * exception from Deserialize. The variable rewrites the older form on first read, keeps a copy of
 * it, and leaves text it cannot read untouched.
 */
#include <gmock/gmock.h>

#include "engine/storage/prefs.h"
#include "meta/mosaic/model/mosaic_restoration_progress_codec.h"
#include "meta/mosaic/model/mosaic_restoration_progress_variable.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Mosaic;
namespace Codec = MosaicRestorationProgressCodec;
using testing::ElementsAre;
using testing::HasSubstr;

// The ids are assigned directly and not through Add, so blank ones reach Serialize as they are.
MosaicRestorationProgressData WithIds(std::vector<std::string> ids) {
  MosaicRestorationProgressData progress;
  progress.GetOrCreate("p").completedRegionIds = std::move(ids);
  return progress;
}

// The two bracketed markers tell text that was refused from text that was read but lacks the
// pattern.
std::vector<std::string> IdsOf(const std::string& text, const std::string& patternId = "p") {
  const auto read = Codec::TryDeserialize(text);
  if (!read) return {"(unread)"};
  const MosaicPatternProgressRecord* record = read->progress.Find(patternId);
  return record ? record->completedRegionIds : std::vector<std::string>{"(none)"};
}

struct Encoding {
  std::vector<std::string> ids;
  std::string entry;
};

// Ids are grouped by prefix and digit width, and the largest group becomes numbers. On a tie the
// group that reached the count first wins, so in {"r01", "r1"} the width of two is packed and "r1"
// stays verbatim.
TEST(MosaicProgressCodecTest, IdsOfTheLargestGroupAreStoredAsNumbers) {
  // "digits" is the least width to pad to: with 1, the number 10 gives "r10", and with 3, the
  // number 7 gives "007". A number above 2147483647, the largest signed 32-bit value, is kept as
  // text, as is an id without digits.
  const Encoding encodings[] = {
      {{"r1", "r2", "r10"}, R"({"prefix":"r","digits":1,"tiles":[1,2,10]})"},
      // b reached a count of two first.
      {{"a1", "b1", "b2", "a2"}, R"({"prefix":"b","digits":1,"tiles":[1,2],"ids":["a1","a2"]})"},
      {{"r01", "r1"}, R"({"prefix":"r","digits":2,"tiles":[1],"ids":["r1"]})"},
      {{"007"}, R"({"prefix":"","digits":3,"tiles":[7]})"},
      {{"r12345678901", "r2147483648", "tower"}, R"({"ids":["r12345678901","r2147483648","tower"]})"},
      {{}, R"({"ids":[]})"},
  };
  for (const Encoding& encoding : encodings) {
    const std::string text = Codec::Serialize(WithIds(encoding.ids));
    EXPECT_EQ(text, R"({"v":2,"patterns":{"p":)" + encoding.entry + "}}");
    // Tiles are read before the verbatim ids.
    EXPECT_THAT(IdsOf(text), testing::UnorderedElementsAreArray(encoding.ids)) << text;
  }
}

TEST(MosaicProgressCodecTest, ExtraFieldsAreWrittenBackUnderExtra) {
  MosaicRestorationProgressData progress;
  MosaicPatternProgressRecord& garden = progress.GetOrCreate("garden");
  // The four numbered ids share a width of two, so they pack as 1, 2, 5 and 12, while "tower" has
  // no number and is listed. A pattern without ids, like "harbor", still gets its own object.
  for (const char* id : {"r01", "r02", "r05", "r12", "tower"}) garden.Add(id);
  garden.extraSaveFields = Json::Object({{"seen", true}});
  progress.GetOrCreate("harbor");
  const std::string text = Codec::Serialize(progress);
  EXPECT_EQ(text, R"({"v":2,"patterns":{"garden":{"prefix":"r","digits":2,"tiles":[1,2,5,12],"ids":["tower"],)"
                  R"("extra":{"seen":true}},"harbor":{"ids":[]}}})");
  EXPECT_EQ(Codec::Serialize(Codec::Deserialize(text)), text);
  // Null progress is written as an empty set of patterns and does not throw.
  EXPECT_EQ(Codec::Serialize(nullptr), R"({"v":2,"patterns":{}})");
}

TEST(MosaicProgressCodecTest, RecordsThatCannotBeWrittenAreRefused) {
  // One blank id is enough to refuse the whole text; it is not skipped.
  EXPECT_THROW(Codec::Serialize(WithIds({"r1", " "})), MosaicProgressFormatError);
  MosaicRestorationProgressData twice;
  // The list is filled past GetOrCreate so that two records can share an id. Written as object
  // keys, they would collide.
  twice.patterns.emplace_back("p");
  twice.patterns.emplace_back("p");
  EXPECT_THROW(Codec::Serialize(twice), MosaicProgressFormatError);
  MosaicRestorationProgressData unnamed;
  unnamed.patterns.emplace_back("");
  EXPECT_THROW(Codec::Serialize(unnamed), MosaicProgressFormatError);
}

TEST(MosaicProgressCodecTest, NumbersAreRebuiltBeforeTheVerbatimIdsOnceEach) {
  // Padded to three digits, 4 becomes "x004". Its repeat in the tiles and the verbatim copy are
  // both dropped, leaving two ids out of four.
  EXPECT_THAT(IdsOf(R"({"v":2,"patterns":{"p":{"prefix":"x","digits":3,"tiles":[4,4],"ids":["x004","y"]}}})"),
              ElementsAre("x004", "y"));
  EXPECT_THAT(IdsOf(R"({"v":2,"patterns":{"p":{"ids":null}}})"), testing::IsEmpty());
}

TEST(MosaicProgressCodecTest, TextThatIsNotProgressIsRefused) {
  // The version must be the integer 2, not text or 2.0. Tiles must be whole numbers no larger than
  // 2147483647 and not negative, widths of 0 and 11 are out of range, and a prefix without its
  // digits and tiles is refused. Pattern names and ids must be non-empty strings, and "extra" must
  // be an object. The last rows apply the same strictness to the older form, including repeated
  // pattern ids.
  for (const char* text : {
           "",
           "   ",
           "garbage",
           "[]",
           "{}",
           R"({"v":3,"patterns":{}})",
           R"({"v":"2","patterns":{}})",
           R"({"v":2.0,"patterns":{}})",
           R"({"v":2,"patterns":[]})",
           R"({"v":2})",
           R"({"v":2,"patterns":{"p":{"prefix":"r","digits":1,"tiles":[-1]}}})",
           R"({"v":2,"patterns":{"p":{"prefix":"r","digits":1,"tiles":[1.5]}}})",
           R"({"v":2,"patterns":{"p":{"prefix":"r","digits":1,"tiles":[2147483648]}}})",
           R"({"v":2,"patterns":{"p":{"prefix":"r","digits":0,"tiles":[1]}}})",
           R"({"v":2,"patterns":{"p":{"prefix":"r","digits":11,"tiles":[1]}}})",
           R"({"v":2,"patterns":{"p":{"prefix":"r"}}})",
           R"({"v":2,"patterns":{"p":{"ids":[""]}}})",
           R"({"v":2,"patterns":{"p":{"ids":[3]}}})",
           R"({"v":2,"patterns":{"p":[]}})",
           R"({"v":2,"patterns":{"":{}}})",
           R"({"v":2,"patterns":{},"extra":[1]})",
           R"({"v":2,"patterns":{"p":{"extra":"x"}}})",
           R"({"version":2,"patterns":[]})",
           R"({"patterns":[{"patternId":"a"},{"patternId":"a"}]})",
           R"({"patterns":[{"patternId":" "}]})",
           R"({"patterns":[{"patternId":"a","completedRegionIds":"r1"}]})",
           R"({"patterns":[3]})",
       }) {
    EXPECT_FALSE(Codec::TryDeserialize(text)) << text;
  }
  EXPECT_THROW(Codec::Deserialize("{}"), MosaicProgressFormatError);
}

TEST(MosaicProgressCodecTest, TheOlderFormIsReadWithItsUnknownMembers) {
  // A list under "patterns" without "v" marks the older form, and its "version" member may be
  // absent.
  const auto empty = Codec::TryDeserialize(R"({"patterns":[]})");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->isLegacy);
  EXPECT_TRUE(empty->progress.Patterns().empty());

  // The repeated "r2" is dropped. "hue" moves to the pattern's extra fields, and since "extra" has
  // no special meaning in this form, it is kept as an unknown member and ends up nested in the new
  // "extra".
  const auto read = Codec::TryDeserialize(
      R"({"version":1,"patterns":[{"patternId":"p","completedRegionIds":["r2","r2","r9"],"hue":4}],"extra":{"a":1}})");
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->isLegacy);
  EXPECT_THAT(read->progress.Find("p")->completedRegionIds, ElementsAre("r2", "r9"));
  EXPECT_EQ(
      Codec::Serialize(read->progress),
      R"({"v":2,"patterns":{"p":{"prefix":"r","digits":1,"tiles":[2,9],"extra":{"hue":4}}},"extra":{"extra":{"a":1}}})");
}

TEST(MosaicProgressCodecTest, AnUnknownMemberReplacesItsNameInExtra) {
  // "flags" appears both beside and inside "extra": the outer 7 replaces the inner 1, and "k" is
  // kept.
  const auto read = Codec::TryDeserialize(R"({"v":2,"patterns":{},"flags":7,"extra":{"flags":1,"k":2}})");
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->isLegacy);
  EXPECT_EQ(read->progress.extraSaveFields->Dump(), R"({"flags":7,"k":2})");
}

class MosaicProgressVariableTest : public EngineTest {
 protected:
  static constexpr const char* kKey = MosaicRestorationProgressVariable::kSaveID;
  static std::string Backup() { return std::string(kKey) + ".legacy"; }
};

TEST_F(MosaicProgressVariableTest, TheOlderFormIsRewrittenAndKeptOnce) {
  const std::string first = R"({"patterns":[{"patternId":"p","completedRegionIds":["r1"]}]})";
  Prefs::SetString(kKey, first);
  // Reading alone triggers the rewrite; no SetValue is needed.
  EXPECT_THAT(restorationProgressVariable->Value().Find("p")->completedRegionIds, ElementsAre("r1"));
  EXPECT_EQ(Prefs::GetString(kKey), R"({"v":2,"patterns":{"p":{"prefix":"r","digits":1,"tiles":[1]}}})");
  EXPECT_EQ(Prefs::GetString(Backup()), first);

  // A second older text is read as well, but the backup already exists and keeps the first one.
  Prefs::SetString(kKey, R"({"patterns":[]})");
  EXPECT_TRUE(restorationProgressVariable->Value().Patterns().empty());
  EXPECT_EQ(Prefs::GetString(Backup()), first);
}

TEST_F(MosaicProgressVariableTest, UnreadableProgressFailsEveryReadAndStays) {
  Prefs::SetString(kKey, "{broken");
  // Two reads show that a failure is not remembered as an empty value, which a later save could
  // write over the stored text.
  for (int read = 0; read < 2; ++read) {
    try {
      restorationProgressVariable->Value();
      ADD_FAILURE() << "read";
    } catch (const MosaicProgressFormatError& error) {
      EXPECT_THAT(error.what(), HasSubstr("the saved data was retained"));
    }
  }
  EXPECT_EQ(Prefs::GetString(kKey), "{broken");
  EXPECT_FALSE(Prefs::HasKey(Backup()));
}

TEST_F(MosaicProgressVariableTest, ChangesReachTheStoreWhenTheValueIsSet) {
  EXPECT_EQ(restorationProgressVariable->Load(), nullptr);
  // This is a copy, so the id added to it reaches the store only through SetValue.
  MosaicRestorationProgressData progress = restorationProgressVariable->Value();
  progress.GetOrCreate("p").Add("r3");
  restorationProgressVariable->SetValue(progress);
  EXPECT_EQ(Prefs::GetString(kKey), R"({"v":2,"patterns":{"p":{"prefix":"r","digits":1,"tiles":[3]}}})");
  // The store is changed behind the variable, and the next Value must follow it and not return
  // what was set before.
  Prefs::SetString(kKey, R"({"v":2,"patterns":{"q":{"ids":["a"]}}})");
  EXPECT_NE(restorationProgressVariable->Value().Find("q"), nullptr);
}

}  // namespace
}  // namespace Brackenhold::Testing
