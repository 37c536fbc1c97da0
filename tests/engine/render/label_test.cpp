#include "engine/ui/label.h"

#include "engine/core/workers.h"
#include "engine/localization/localization.h"
#include "engine/render/render_test.h"
#include "engine/render/text/display_text.h"
#include "engine/render/text/font_lookup.h"
#include "engine/render/text/text_layout.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime.h"
#include "engine/storage/files.h"

namespace Brackenhold::Testing {
namespace {

constexpr Rect kLine{{20, 100}, {1150, 200}};

class LabelTest : public RenderTest {
 protected:
  static Label& AddLabel(std::string text, const TextStyle& style = {}, const Rect& rect = kLine) {
    return NodeAt(rect).Add<Label>({.text = std::move(text), .style = style});
  }

  /// Where, on the canvas, the first character of `part` ends.
  static float PlaceOf(const Label& label, std::string_view part) {
    return label.GetNode().LocalToWorld(label.CaretRect(label.Text().find(part) + 1).min).x;
  }

  static const Texture* LastTexture() { return Renderer::LastFrame().batches.back().texture.get(); }

  /// How many stretches of solid ink there are from left to right; even a faint seam parts two.
  int CountStrokes() const {
    const auto hasInk = [this](int x) {
      return std::ranges::any_of(std::views::iota(100, 200), [&](int y) { return At(x, y).g > 250; });
    };
    int strokes = 0;
    for (int x = 1; x < picture.Size().x; ++x) strokes += hasInk(x) && !hasInk(x - 1);
    return strokes;
  }
};

TEST(DisplayTextTest, FoldsLettersSubstitutesDigitsAndKeepsWhatIsNoTag) {
  struct Case {
    std::string source;
    TextStyle style;
    std::string shown;
  };
  const Case cases[] = {
      {"م\uFBFDرود", {}, "می\u200Cرود"},
      {"عل\u064A \uFEB3\uFEFC\uFEE1 \uFEF2", {}, "علی سلام ی"},
      {"250 x2 Lurbin_12", {}, "۲۵۰ x۲ Lurbin_12"},
      {"1,250 and 3.88, 60% of 12.3K.", {}, "۱٬۲۵۰ and ۳٫۸۸, ۶۰٪ of ۱۲٫۳K."},
      {"۱,۰۰۰ سکه، ۲.۵ و ۱, ۲", {}, "۱٬۰۰۰ سکه، ۲٫۵ و ۱, ۲"},
      {"v1.2, 5%", {.latinDigits = true}, "v1.2, 5%"},
      {"250", {.latinDigits = true}, "250"},
      {"75% of Lurbin_12%", {}, "۷۵٪ of Lurbin_12%"},
      {"<color=#2BD106>75%</color>", {.tags = true}, "۷۵٪"},
      {"75%", {.latinDigits = true}, "75%"},
      {"<b>a</b>", {}, "<b>a</b>"},
      {"<size=80%><color=red>a</color></size></b>", {.tags = true}, "a"},
      {"a<b <color=x> <size=-> <", {.tags = true}, "a<b <color=x> <size=-> <"},
      {"<b>" + Literal("\u2069\u202E<b>") + "</b>", {.tags = true}, "\u2068<b>\u2069"},
      {std::string("a\xFF\0\xD8", 4), {}, "a\uFFFD\uFFFD\uFFFD"},
      {"<latin>21</latin> 21", {.tags = true}, "21 ۲۱"},
      {"+50 سکه، +1,250. 2+3", {}, "\u2066+۵۰\u2069 سکه، \u2066+۱٬۲۵۰\u2069. ۲+۳"},
      {"+50", {.latinDigits = true}, "+50"},
      {LiteralWithLatinDigits("<size=300>X 21") + " 3",
       {.tags = true},
       "\u2066\u2068<size=\u2069300\u2068>X \u206921\u2069 ۳"},
      {LiteralWithLatinDigits("علی ۲1"), {.tags = true}, "\u2067\u2068علی ۲\u20691\u2069"},
  };
  for (const Case& test : cases) EXPECT_EQ(DisplayText(test.source, test.style, true).text, test.shown);
}

TEST(DisplayTextTest, TheFirstStrongLetterOfTheGamesOwnTextSetsTheDirection) {
  const auto isRightToLeft = [](std::string_view text, const TextStyle& style = {}) {
    return DisplayText(text, style, true).isRightToLeft;
  };
  EXPECT_TRUE(isRightToLeft("3 سکه for you"));
  EXPECT_FALSE(isRightToLeft("3 / 5"));
  EXPECT_TRUE(isRightToLeft("Go", {.rightToLeft = true}));
  EXPECT_TRUE(isRightToLeft("<color=red>سکه", {.tags = true}));
  EXPECT_FALSE(isRightToLeft(Literal("علی") + " won"));
  EXPECT_TRUE(isRightToLeft(Literal("علی")));
  EXPECT_TRUE(isRightToLeft(LiteralWithLatinDigits("علی 21"), {.tags = true}));
  EXPECT_FALSE(isRightToLeft(LiteralWithLatinDigits("21 Mina"), {.tags = true}));
}

TEST_F(LabelTest, MixedPersianTextRunsInTheRightOrderWithAnEmojiOfTextSize) {
  Label::UsePersianDigits(true);
  const Label& label = AddLabel("برگرد و 250 سکه بگیر و با Lurbin_12 ادامه بده! 🎁");
  EXPECT_FALSE(label.HasMissingGlyphs());
  float previous = Screen::kCanvasWidth;
  for (const char* part : {"برگرد", "0", "5", "2", "سکه", "12", "Lurbin", "ادامه", "!"}) {
    EXPECT_LT(PlaceOf(label, part), previous) << part;
    previous = PlaceOf(label, part);
  }
  Look();
  const Rect gift = Painted([](Pixel p) { return p.r > p.b + 80; });
  EXPECT_LT(gift.max.x, previous);
  EXPECT_NEAR(gift.Height(), label.Style().size, 12);
  EXPECT_NEAR(gift.Center().y, kLine.Center().y, 8);
}

TEST_F(LabelTest, APlayersNameWithLatinDigitsKeepsItsOrderInAPersianSentence) {
  Label::UsePersianDigits(true);
  const Label& label = AddLabel(LiteralWithLatinDigits("Player PY0X") + " می‌خواهد دوست شود",
                                {.tags = true, .rightToLeft = true});
  EXPECT_LT(PlaceOf(label, "Player"), PlaceOf(label, "0"));
  EXPECT_LT(PlaceOf(label, "0"), PlaceOf(label, "X"));
  EXPECT_LT(PlaceOf(label, "دوست"), PlaceOf(label, "Player")) << "the name opens the sentence from the right";
}

// A gain reads "+50" in a Persian label too, with its plus at the left, whether the label runs from the right or
// found no direction of its own.
TEST_F(LabelTest, ASignedNumberHasItsPlusAtItsLeftInEitherDirection) {
  Label::UsePersianDigits(true);
  for (const bool rightToLeft : {false, true}) {
    const Label& label = AddLabel("+50 سکه", {.rightToLeft = rightToLeft});
    const Label& alone = AddLabel("+5", {.rightToLeft = rightToLeft});
    EXPECT_LT(PlaceOf(label, "+"), PlaceOf(label, "5")) << rightToLeft;
    EXPECT_LT(PlaceOf(label, "5"), PlaceOf(label, "0")) << rightToLeft;
    EXPECT_LT(PlaceOf(label, "سکه"), PlaceOf(label, "+")) << rightToLeft << ": the number is read first";
    EXPECT_LT(PlaceOf(alone, "+"), PlaceOf(alone, "5")) << rightToLeft;
  }
}

TEST_F(LabelTest, PersianLettersJoinWithoutSeamsUnlessANonJoinerPartsThem) {
  Label& label = AddLabel("بتثب", {.size = 100});
  Look();
  EXPECT_EQ(CountStrokes(), 1);
  label.SetText("بت\u200Cثب");
  Look();
  EXPECT_EQ(CountStrokes(), 2);
}

TEST_F(LabelTest, VisibleCharactersKeepTheirShapesAndPlaces) {
  Label& label = AddLabel("<color=#00FF00>سلا</color>متی", {.size = 100, .tags = true});
  Look();
  const auto isGreen = [](Pixel p) { return p.g > 127 && p.r < 100; };
  const Rect start = Painted(isGreen);
  label.SetVisibleCharacters(3);
  Look();
  EXPECT_NE(start, Rect{});
  EXPECT_EQ(Painted([](Pixel p) { return p.g > 127; }), start);
  EXPECT_EQ(label.PlainText(), "سلا");
  EXPECT_EQ(label.CharacterCount(), 6);
}

TEST_F(LabelTest, TextThatIsTooWideOverflowsShrinksWrapsOrIsCut) {
  const std::string text = "Guess the hidden word";
  const Rect room{{0, 0}, {300, 200}};
  Label& plain = AddLabel(text, {}, room);
  EXPECT_TRUE(plain.IsOverflowing());
  plain.GetNode().SetWidth(plain.WishedWidth().preferred);
  EXPECT_FALSE(plain.IsOverflowing());

  const Label& shrunk = AddLabel(text, {.minSize = 20}, room);
  EXPECT_FALSE(shrunk.IsOverflowing());
  EXPECT_NEAR(shrunk.TextSize().x, 294, 7);
  EXPECT_TRUE(AddLabel(text, {.minSize = 45}, room).IsOverflowing());
  EXPECT_FALSE(AddLabel(text, {.ellipsis = true}, room).IsOverflowing());

  Label& wrapped = AddLabel(text, {.wrap = true}, {{0, 0}, {350, 200}});
  EXPECT_EQ(wrapped.LineCount(), 2);
  EXPECT_EQ(wrapped.WishedHeight(350).preferred, 125);
  wrapped.GetNode().SetHeight(70);
  EXPECT_TRUE(wrapped.IsOverflowing());
  EXPECT_EQ(AddLabel("Congratulations", {.minSize = 20, .wrap = true}, room).LineCount(), 1) << "no word is broken";
}

// Wrapped just short of its last word, a text takes the word before it down too, unless that costs a line or the
// text is a field's, whose words must not jump while the player types. Where the two words cannot stand together in
// less than the text's width, no narrower width is tried at all: each try breaks the whole text again.
TEST_F(LabelTest, AWrappedTextLeavesNoWordAloneOnItsLastLine) {
  struct Case {
    std::string text;
    /// As wide as the text may be, and five units more.
    std::string_view head;
    std::string_view lastWord;
    std::string_view wordBefore;
    bool field;
    bool together;
    bool triesNarrower;
  };
  const Case cases[] = {
      {"Every guess keeps to the clues", "Every guess keeps to the", "clues", "the", false, true, true},
      {"هر حدس باید سرنخ‌ها را رعایت کند",
       "هر حدس باید سرنخ‌ها را رعایت", "کند", "رعایت", false, true, true},
      {"Every guess keeps to the clues", "Every guess keeps to the", "clues", "the", true, false, false},
      {"Congratulations champion", "Congratulations", "champion", "Congratulations", false, false, false},
      {"apps/details?id=com.brackenhold.lurbin", "id=com.brackenhold.lurbin", "id=com", "details", false, false, false},
  };
  for (const Case& test : cases) {
    const float width = AddLabel(std::string(test.head)).WishedWidth().preferred + 5;
    const int narrowingsBefore = TextLayout::Narrowings();
    const Label& label = AddLabel(test.text, {.wrap = true, .mayOverflow = test.field}, {{0, 0}, {width, 400}});
    EXPECT_EQ(label.LineCount(), 2) << test.text;
    EXPECT_EQ(TextLayout::Narrowings() > narrowingsBefore, test.triesNarrower) << test.text;
    const auto lineAt = [&](std::size_t index) { return label.CaretRect(index).Center().y; };
    const auto lineOf = [&](std::string_view word) { return lineAt(label.Text().find(word)); };
    EXPECT_EQ(lineOf(test.wordBefore) == lineOf(test.lastWord), test.together) << test.text;
    EXPECT_FALSE(label.IsOverflowing()) << test.text;
    // Nor is a word broken to take another down: an address may break after a slash or a question mark.
    for (std::size_t start = 0; start < test.text.size();) {
      const std::size_t end = std::min(test.text.find_first_of(" /?", start), test.text.size());
      std::size_t lastLetter = end - 1;
      while ((static_cast<unsigned char>(test.text[lastLetter]) & 0xC0) == 0x80) --lastLetter;
      EXPECT_EQ(lineAt(start), lineAt(lastLetter)) << test.text.substr(start, end - start);
      start = end + 1;
    }
  }
}

// A text wrapped at its words is the one wrapped anywhere, once that is made, unless a word is wider than its
// lines, which only the second breaks.
TEST_F(LabelTest, ATextWrappedAtWordsIsTheOneWrappedAnywhereUntilAWordIsTooWide) {
  const auto wrapped = [](std::string_view text, float width, TextLayout::Excess excess) {
    return TextLayout::For({.text = text, .style = {.size = 50}, .size = 50, .excess = excess, .width = width});
  };
  using enum TextLayout::Excess;
  const std::string_view words = "Every guess keeps to the clues";
  const auto anywhere = wrapped(words, 300, WrapAnywhere);
  EXPECT_EQ(wrapped(words, 300, WrapWords), anywhere);
  EXPECT_GT(anywhere->LineCount(), 1);
  const std::string_view longWord = "Congratulations";
  const auto broken = wrapped(longWord, 150, WrapAnywhere);
  const auto atWords = wrapped(longWord, 150, WrapWords);
  EXPECT_NE(atWords, broken);
  EXPECT_GT(broken->LineCount(), 1);
  EXPECT_EQ(atWords->LineCount(), 1);
}

TEST_F(LabelTest, StartAlignmentFollowsTheDirectionAndSingleLettersSitInTheMiddle) {
  Label& label = AddLabel("Start", {.align = TextAlign::Start});
  Look();
  EXPECT_NEAR(Painted().min.x, kLine.min.x, 5);
  label.SetText("شروع");
  Look();
  EXPECT_NEAR(Painted().max.x, kLine.max.x, 5);

  for (const auto& [text, font] :
       {std::pair{"L", Font::Bold}, {"ر", Font::Bold}, {"گ", Font::Bold}, {"add", Font::Icons}}) {
    label.SetText(text);
    label.SetStyle({.size = 90, .font = font, .opticalCenter = true});
    Look();
    EXPECT_NEAR(Painted().Center().x, kLine.Center().x, 1.5) << text;
    EXPECT_NEAR(Painted().Center().y, kLine.Center().y, 5) << text;
    EXPECT_LT(Painted().Width(), 90) << text;
  }
}

TEST_F(LabelTest, ATextHasOneShapeAtEverySize) {
  // Measured against the text at 50, in a room as much smaller or larger: widths, lines, carets and ink all scale.
  const std::string text = "Guess <size=60%>the</size> hidden word, حدس بزن";
  const auto measure = [&](float size) {
    const float scale = size / 50;
    Root().DestroyChildren();
    Label& label = AddLabel(text, {.size = size, .wrap = true, .tags = true}, {{10, 10}, {10 + 450 * scale, 700}});
    Look();
    const float caret = label.CaretRect(text.find("hidden") + 1).min.x;
    return std::tuple{label.TextSize() / scale, label.LineCount(), caret / scale, Painted().Width() / scale};
  };
  const auto [size, lines, caret, ink] = measure(50);
  EXPECT_EQ(lines, 2);
  for (const float other : {14.0f, 37.5f, 61.0f, 100.0f, 115.0f}) {
    const auto [otherSize, otherLines, otherCaret, otherInk] = measure(other);
    EXPECT_NEAR(otherSize.x, size.x, 0.5f) << other;
    EXPECT_NEAR(otherSize.y, size.y, 0.5f) << other;
    EXPECT_EQ(otherLines, lines) << other;
    EXPECT_NEAR(otherCaret, caret, 0.5f) << other;
    EXPECT_NEAR(otherInk, ink, 150 / other) << other << ": a few pixels at most";
  }
}

TEST_F(LabelTest, TextsShapedWhileTheFacesTablesAreReadAheadKeepTheirShapes) {
  Workers::UseThreads(true);
  const Task<> ahead = Fonts::ReadShapingTablesAhead();
  const auto inkOf = [](const std::string& text, Font font, float size) {
    return TextLayout::For({.text = text, .style = {.size = size, .font = font}, .size = size})->Ink();
  };
  const std::vector<std::pair<std::string, Font>> texts = {
      {"Journey 0123", Font::Bold}, {"مرحله ۱۲۳", Font::Bold}, {"Level مرحله", Font::Medium}, {"\ue145", Font::Icons}};
  std::vector<Rect> meanwhile;
  for (const auto& [text, font] : texts) meanwhile.push_back(inkOf(text, font, 50));
  while (ahead.IsRunning()) RunFrames();
  ahead.Result();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Rect after = inkOf(texts[i].first, texts[i].second, 100);
    EXPECT_GT(meanwhile[i].Width(), 0) << texts[i].first;
    EXPECT_NEAR(after.Width(), 2 * meanwhile[i].Width(), 0.01f) << texts[i].first;
    EXPECT_NEAR(after.Height(), 2 * meanwhile[i].Height(), 0.01f) << texts[i].first;
  }
}

TEST_F(LabelTest, MediumIsLighterThanBoldInBothScripts) {
  for (const char* text : {"Level", "مرحله"}) {
    EXPECT_LT(AddLabel(text, {.font = Font::Medium}).TextSize().x, AddLabel(text).TextSize().x) << text;
  }
}

TEST_F(LabelTest, ATouchOnACaretGivesItsOffsetBack) {
  Label::UsePersianDigits(true);
  for (const std::string text : {"", "two words\n\nwrapped over lines 12\n", "سلام دوست خوب من"}) {
    const Label& label = AddLabel(text, {.wrap = true}, {{0, 0}, {260, 600}});
    for (std::size_t offset = 0; offset <= text.size(); ++offset) {
      const bool isInsideCharacter = (text[offset] & 0xC0) == 0x80;
      if (!isInsideCharacter) EXPECT_EQ(label.OffsetAt(label.CaretRect(offset).Center()), offset) << text;
    }
  }
}

// A touch in a field's free part puts the caret at the end of what is written; on the other side the nearest place.
TEST_F(LabelTest, ATouchInTheFreePartBesideALineGoesToTheEndOfWhatIsWritten) {
  struct Case {
    std::string text;
    TextAlign align;
    std::size_t left;
    std::size_t right;
  };
  const Case cases[] = {
      {"Player 4312", TextAlign::Left, 0, 11},
      {"Player 4312", TextAlign::Right, 11, 11},  // a Persian field's name in Latin letters
      {"سلام", TextAlign::Right, 8, 0},
      {"سلام", TextAlign::Left, 8, 8},  // Persian words in an English field
      {"سلام Mina", TextAlign::Right, 13, 0},
  };
  for (const Case& test : cases) {
    const Label& label = AddLabel(test.text, {.align = test.align});
    const float y = label.CaretRect(0).Center().y;
    EXPECT_EQ(label.OffsetAt({-5000, y}), test.left) << test.text;
    EXPECT_EQ(label.OffsetAt({5000, y}), test.right) << test.text;
  }
}

TEST_F(LabelTest, KeepsItsStringAndTellsOnlyOfRealChanges) {
  Label& label = AddLabel("1111");
  int changes = 0;
  label.textChanged.Add({this, [&] { ++changes; }});
  const float latinWidth = label.TextSize().x;
  Label::UsePersianDigits(true);
  label.SetText("1111");
  EXPECT_NE(label.TextSize().x, latinWidth);
  EXPECT_EQ(label.Text(), "1111");
  EXPECT_EQ(changes, 0);
  label.SetText("2");
  EXPECT_EQ(changes, 1);
}

TEST_F(LabelTest, EveryLabelsChangeIsAnnouncedOnceAndItsDisplayedTextIsWhatIsShaped) {
  Label& first = AddLabel("a");
  Label& second = AddLabel("b");
  std::vector<const Label*> changed;
  Label::AnyTextChanged().Add({this, [&](Label& label) { changed.push_back(&label); }});
  first.SetText("a");
  second.SetText("\uFE91\uFE8E\uFE8F 12");
  first.Reshape();
  EXPECT_THAT(changed, testing::ElementsAre(&second));
  Label::UsePersianDigits(true);
  EXPECT_EQ(second.DisplayedText(), "باب ۱۲") << "presentation forms are folded and digits are as drawn";
  EXPECT_EQ(second.Text(), "\uFE91\uFE8E\uFE8F 12");
}

// Each test runs in a process of its own, where this first lookup takes the fonts read ahead on their thread: only the
// shipped ones, as when they are read in place.
TEST(FontLookupTest, TellsTheFontsOwnFacesFromItsFallbacks) {
  Fonts::ReadAhead();
  Fonts::ReadAhead();
  struct Case {
    Font font;
    char32_t code;
    bool withFallbacks;
    bool has;
  };
  for (const Case& lookup : {Case{Font::Bold, U'a', false, true}, Case{Font::Medium, U'\u067E', false, true},
                             Case{Font::Bold, U'\U0001F600', false, true}, Case{Font::Icons, U'\u067E', false, false},
                             Case{Font::Icons, U'\u067E', true, true}, Case{Font::Bold, U'\u4E2D', true, false}}) {
    EXPECT_EQ(Fonts::HasCharacter(lookup.font, lookup.code, lookup.withFallbacks), lookup.has)
        << static_cast<int>(lookup.font) << " U+" << std::hex << static_cast<std::uint32_t>(lookup.code);
  }
}

// A game that quits before its first frame, as one without a display does once it has said so, ends while its fonts
// or its terms, or whatever else its start reads ahead, are still being read: the reading must not reach for what the
// ending process has already let go. Each in a process of its own, as the first to ask for the shipped files.
TEST(FontLookupTest, AProcessThatQuitsWhileItsFontsOrTermsAreReadAheadEndsCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (void (*const readAhead)() : {&Fonts::ReadAhead, &Localization::ReadAhead, &Runtime::ReadAhead}) {
    EXPECT_EXIT(
        {
          readAhead();
          (void)Files::Shipped("art");  // as the window's icon is read
          std::exit(0);
        },
        testing::ExitedWithCode(0), "");
  }
}

TEST(PresentationFormTest, ArabicAndPersianLettersHaveIsolatedFormsAndOthersNone) {
  EXPECT_EQ(PresentationFormOf(U'\u0628'), U'\uFE8F');  // beh
  EXPECT_EQ(PresentationFormOf(U'\u067E'), U'\uFB56');  // peh
  EXPECT_EQ(PresentationFormOf(U'a'), U'a');
  EXPECT_EQ(PresentationFormOf(U'\U0001F600'), U'\U0001F600');
}

TEST_F(LabelTest, KeepsItsRasterWhileScalingAndSharpensAtRest) {
  Label& label = AddLabel("Pop");
  RunFrames();
  const Texture* first = LastTexture();
  for (int frame = 1; frame <= 20; ++frame) {
    label.GetNode().SetScale(static_cast<float>(frame) / 10);
    label.SetColor({1, static_cast<float>(frame) / 20, 0});
    RunFrames();
  }
  EXPECT_EQ(Renderer::TextureCount(), 1);

  RunFrames(5);
  EXPECT_NE(LastTexture(), first);
  EXPECT_EQ(BoundsOf(Renderer::LastFrame().quads.back()).Size(), Vec2(LastTexture()->Size()));
  const auto drawn = Renderer::FramesDrawn();
  RunFrames(5);
  EXPECT_EQ(Renderer::FramesDrawn(), drawn);
}

// A text painted a band of rows at a time, as a frame that paints ahead does, is the text painted whole, to the
// pixel: joined Persian letters, an emoji, colours of its own, a wrapped paragraph and a text half typed included.
TEST_F(LabelTest, ATextPaintedInBandsOfRowsIsTheTextPaintedWhole) {
  struct Case {
    std::string_view text;
    TextStyle style;
    int shownCharacters = -1;
  };
  const Case cases[] = {
      {"Lurbin, the word game", {.size = 50}},
      {"I'm stuck on this Lurbin word. Can you guess it? https://play.google.com/store/apps/details?id=x",
       {.size = 40, .wrap = true}},
      {"بیا با هم بازی کنیم، دوست من! 🎁", {.size = 50}},
      {"<color=#FF8800>Bonus</color> coins: 250", {.size = 44, .tags = true}},
      {"Every guess keeps to the clues", {.size = 50}, 9},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    const auto layout = TextLayout::For({.text = test.text,
                                         .style = test.style,
                                         .size = test.style.size,
                                         .excess = TextLayout::Excess::WrapAnywhere,
                                         .width = 500});
    const int characters =
        test.shownCharacters >= 0 ? test.shownCharacters : static_cast<int>(layout->Display().characters.size()) - 1;
    constexpr float kScale = 0.8f;
    const Rect pixels{glm::floor(layout->Ink().min * kScale) - 2.0f, glm::ceil(layout->Ink().max * kScale) + 2.0f};
    const Image whole = layout->Paint(pixels, kScale, Color::White(), characters);
    ASSERT_GT(whole.Size().y, 20);
    const auto paintRows = [&](Image& image, int firstRow, int endRow) {
      layout->PaintRows(image, firstRow, endRow, pixels, kScale, Color::White(), characters);
    };
    for (const int rows : {1, 7, 16}) {
      Image banded(whole.Size());
      for (int row = 0; row < whole.Size().y; row += rows) paintRows(banded, row, std::min(row + rows, whole.Size().y));
      EXPECT_EQ(banded, whole) << rows << " rows a band";
    }

    // A texture painted so is painted ahead a band a frame, and what is left is painted when a back end asks.
    const Texture texture(whole.Size(), Sampling::Smooth, paintRows);
    EXPECT_FALSE(texture.PaintSomeAhead()) << "a band, not the whole";
    EXPECT_TRUE(texture.NeedsPainting());
    EXPECT_EQ(texture.Paint(), whole);
    EXPECT_FALSE(texture.NeedsPainting());
    EXPECT_TRUE(texture.PaintSomeAhead()) << "nothing is painted twice";
  }
}

TEST_F(LabelTest, EqualLabelsShareATextureAndACounterLeavesFewBehind) {
  for (int tile = 0; tile < 30; ++tile) AddLabel("E");
  Label& counter = AddLabel("0");
  RunFrames();
  EXPECT_EQ(Renderer::TextureCount(), 2);
  for (int value = 1; value < 400; ++value) {
    counter.SetText(std::to_string(value));
    RunFrames();
  }
  EXPECT_LT(Renderer::TextureCount(), kSpareTextures + 20);
  EXPECT_EQ(Renderer::TexturesInUse(), 2);
}

}  // namespace
}  // namespace Brackenhold::Testing
