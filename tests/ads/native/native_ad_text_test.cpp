/*
 * Checks the two steps that make ad text fit the game's fonts. DropUnrenderable works on a plain
 * string and removes or replaces what a font cannot draw, while TryReshape applies that to a
 * label, lets the label shape its text again and sets the alignment. The table covers the string
 * rules one at a time; the later tests cover the label, including what happens when reshaping is
 * started by the label's own change notice.
 */
#include "ads/native/native_ad_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/label.h"
#include "support/engine_test.h"
#include "support/row_name.h"

namespace Brackenhold::Testing {
namespace {

using Ads::NativeAdText::DropUnrenderable;
using Ads::NativeAdText::TryReshape;

// None of the shipped faces has Chinese letters, the ideographic space or mathematical letters.
constexpr std::string_view kLacked = "\u4E2D";
// Kept apart from the lacked letter because a space is not simply dropped: it becomes one ordinary
// space, or nothing at the start of the text or after another space.
constexpr std::string_view kLackedSpace = "\u3000";
// Takes four bytes in UTF-8, so a cut at the wrong place would leave a broken sequence behind.
constexpr std::string_view kLackedSupplementary = "\U0001D400";
// Invisible, but it stops the Arabic letters on either side from joining.
constexpr std::string_view kNonJoiner = "\u200C";

struct DropCase {
  std::string name;
  std::string text;
  std::optional<Font> font;
  bool shapedByRtl;
  std::string expected;
};

class DropUnrenderableTest : public EngineTest, public testing::WithParamInterface<DropCase> {};

// The joiner rule is the subtle one. Dropping a letter between two Arabic letters would make them
// join as if they had been neighbours, so a non-joiner takes its place when the text will be
// shaped. Without shaping, or with a Latin letter on one side, nothing is inserted. Without a font
// there is nothing to compare against, and the text comes back as it was.
TEST_P(DropUnrenderableTest, KeepsWhatTheFontDraws) {
  const DropCase& drop = GetParam();
  EXPECT_EQ(DropUnrenderable(drop.text, drop.font, drop.shapedByRtl), drop.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropUnrenderableTest,
    testing::Values(
        DropCase{"LatinAroundALackedLetter", fmt::format("ab{}cd", kLacked), Font::Bold, false, "abcd"},
        DropCase{"ArabicAroundALackedLetterKeepsThemApart", fmt::format("ب{}ت", kLacked), Font::Bold, true,
                 fmt::format("ب{}ت", kNonJoiner)},
        DropCase{"ArabicAroundALackedLetterUnshaped", fmt::format("ب{}ت", kLacked), Font::Bold, false, "بت"},
        DropCase{"LatinBeforeArabicGetsNoJoiner", fmt::format("a{}ت", kLacked), Font::Bold, true, "aت"},
        DropCase{"LackedSpacesBecomeOne", fmt::format("word{0}{0}word", kLackedSpace), Font::Bold, false, "word word"},
        DropCase{"ALeadingLackedSpaceGoes", fmt::format("{}word", kLackedSpace), Font::Bold, false, "word"},
        DropCase{"ALackedSpaceAfterASpaceGoes", fmt::format("a {}b", kLackedSpace), Font::Bold, false, "a b"},
        DropCase{"ASupplementaryLetterGoesWhole", fmt::format("a{}b", kLackedSupplementary), Font::Bold, false, "ab"},
        DropCase{"AnEmojiIsTheFontsOwn", "ok 😀", Font::Bold, false, "ok 😀"},
        DropCase{"AnEmojiFromAFallbackFaceGoes", "ok😀", Font::Icons, false, "ok"},
        DropCase{"ControlsAndTheNonJoinerStay", fmt::format("a\tb\r\nمی{}خواهم", kNonJoiner), Font::Bold, true,
                 fmt::format("a\tb\r\nمی{}خواهم", kNonJoiner)},
        DropCase{"WithoutAFontNothingGoes", fmt::format("ab{}cd", kLacked), std::nullopt, true,
                 fmt::format("ab{}cd", kLacked)},
        DropCase{"EmptyStaysEmpty", "", Font::Bold, true, ""}),
    RowName{});

using NativeAdTextTest = EngineTest;

TEST_F(NativeAdTextTest, TextWithNothingToDropComesBackWithoutACopy) {
  std::string text = "Dig up a new chest every day, and trade its jewels with friends. هر روز یک صندوق تازه";
  // Taken before the move. The text is far too long for a string's inline buffer, so an equal
  // address afterwards proves that the same heap memory was passed through.
  const char* bytes = text.data();
  const std::string kept = DropUnrenderable(std::move(text), Font::Bold, true);
  EXPECT_EQ(kept.data(), bytes);
}

class TryReshapeTest : public EngineTest {
 protected:
  Label& label = Root().AddChild("Title").Add<Label>();
  int changes = 0;

  TryReshapeTest() {
    label.textChanged.Add({this, [this] { ++changes; }});
  }
};

TEST_F(TryReshapeTest, PersianTextIsShapedAgainAndAlignedRightEvenWithNothingToDrop) {
  label.SetText("باغ واژه‌ها");
  // The setup's SetText was counted too, so the counter starts over before the call under test.
  changes = 0;
  // True means that the label was treated, not that its text differs: right-to-left text is
  // aligned even when no letter is dropped.
  EXPECT_TRUE(TryReshape(&label, false));
  EXPECT_EQ(label.Text(), "باغ واژه‌ها");
  EXPECT_EQ(changes, 0) << "shaping again is no change of text";
  EXPECT_EQ(label.Style().align, TextAlign::Right);
  EXPECT_EQ(label.Style().verticalAlign, VerticalAlign::Middle);
}

TEST_F(TryReshapeTest, LatinTextWithNothingToDropIsLeftAlone) {
  label.SetText("Install");
  label.SetAlign(TextAlign::Center);
  // False comes with an untouched label, so the centre alignment chosen by the layout survives.
  EXPECT_FALSE(TryReshape(&label, false));
  EXPECT_EQ(label.Style().align, TextAlign::Center);
}

TEST_F(TryReshapeTest, WhatTheFontLacksIsDroppedAndTheTextCentredWhenAsked) {
  label.SetText(fmt::format("Get{}it", kLackedSpace));
  EXPECT_TRUE(TryReshape(&label, true));
  EXPECT_EQ(label.Text(), "Get it");
  EXPECT_EQ(label.Style().align, TextAlign::Center);
}

TEST_F(TryReshapeTest, PresentationFormsWrittenByANetworkBecomeLettersTheLabelShapes) {
  // Initial beh, final alef and isolated beh as ready-made shapes. They are mapped back to the
  // plain letters, which the label can shape and the font can draw.
  label.SetText("\uFE91\uFE8E\uFE8F");  // "باب" as a network that shapes in characters writes it
  EXPECT_TRUE(TryReshape(&label, false));
  EXPECT_EQ(label.Text(), "باب");
  EXPECT_FALSE(label.HasMissingGlyphs());
}

TEST_F(TryReshapeTest, NoLabelOrNoTextIsNothingToDo) {
  EXPECT_FALSE(TryReshape(nullptr, false));
  // The fixture's label has had no text set, so this covers the empty case next to the null one.
  EXPECT_FALSE(TryReshape(&label, false));
}

TEST_F(TryReshapeTest, ReshapingFromTheLabelsOwnNoticeEnds) {
  int reshapes = 0;
  // The handler changes the text that it is being told about, which raises the notice again. It
  // ends because the second pass finds nothing more to drop: the inserted non-joiner is itself
  // kept.
  Label::AnyTextChanged().Add({this, [&](Label& changed) {
                                 ++reshapes;
                                 TryReshape(&changed, false);
                               }});
  label.SetText(fmt::format("کتاب{}ها", kLacked));
  EXPECT_LE(reshapes, 3);
  EXPECT_EQ(label.Text(), fmt::format("کتاب{}ها", kNonJoiner));
}

}  // namespace
}  // namespace Brackenhold::Testing
