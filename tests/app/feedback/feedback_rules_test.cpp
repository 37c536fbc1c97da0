/*
 * Pins down the text rules and the wire format of feedback as plain functions, without a backend.
 * The first tests cover what happens to a typed message: cleaning, the 500-unit limit, the
 * fingerprint and the reading direction. The protocol tests then follow a submission through its
 * JSON body, the checks made before sending and the parsing of replies. Several cases fix the
 * order of rules, so reordering checks that look independent can change the result.
 */
#include "app/feedback/feedback_rules.h"

#include "app/feedback/feedback_protocol.h"
#include "engine/core/text.h"
#include "gtest/gtest.h"

namespace Brackenhold::App {
namespace {

TEST(FeedbackRulesTest, NormalizeFoldsBlanksAndBreaksAndKeepsWholeCharactersAtTheCut) {
  // Breaks become \n, three in a row shrink to two, blanks beside a break go, and the two tabs
  // fold into one space.
  EXPECT_EQ(FeedbackRules::Normalize("  Hello \r\n\r\n\r\n  world\t\tagain  "), "Hello\n\nworld again");
  EXPECT_EQ(FeedbackRules::Normalize("a\ab"), "ab");
  EXPECT_EQ(FeedbackRules::Normalize(std::string(600, 'x')), std::string(500, 'x'));
  // Folding leaves 499 letters, one space and "yy", 502 in all. The cut at 500 would end on the
  // space, which is trimmed, so 499 remain.
  EXPECT_EQ(FeedbackRules::Normalize(std::string(499, 'x') + "    yy"), std::string(499, 'x'));
  // 499 units and an emoji that takes units 500 and 501: the half that fits is dropped.
  const std::string cut = FeedbackRules::Normalize(std::string(499, 'x') + "\U0001F600");
  EXPECT_EQ(cut, std::string(499, 'x'));
  EXPECT_TRUE(Text::IsValidUtf8(cut));
}

TEST(FeedbackRulesTest, FingerprintIgnoresCaseSpacingAndBreaks) {
  const std::string abc = FeedbackRules::Fingerprint("feedback", std::nullopt, "abc");
  // A literal value, so a change to the recipe shows up even where the comparisons below would
  // still agree.
  EXPECT_EQ(abc, "a12fcd01321b5f56");
  for (const char* same : {"ABC", " abc ", "abc\n"}) EXPECT_EQ(FeedbackRules::Fingerprint("feedback", {}, same), abc);
  // A space and a break count as the same separator.
  EXPECT_EQ(FeedbackRules::Fingerprint("feedback", {}, "a b"), FeedbackRules::Fingerprint("feedback", {}, "a\nb"));
  EXPECT_NE(FeedbackRules::Fingerprint("rate_app", 4, "abc"), abc);
}

TEST(FeedbackRulesTest, LengthDirectionAndStars) {
  EXPECT_FALSE(FeedbackRules::IsLongEnough("ab"));
  // Outer blanks do not help a short text over the minimum.
  EXPECT_FALSE(FeedbackRules::IsLongEnough("  a b  "));
  EXPECT_TRUE(FeedbackRules::IsLongEnough("a b c"));
  // 500 - 3 = 497.
  EXPECT_EQ(FeedbackRules::Remaining("abc"), 497);
  // Digits, blanks and punctuation have no direction, so the first letter decides; without a
  // letter there is no answer.
  EXPECT_EQ(FeedbackRules::StartsRightToLeft("12 سلام"), true);
  EXPECT_EQ(FeedbackRules::StartsRightToLeft("12 hello سلام"), false);
  EXPECT_EQ(FeedbackRules::StartsRightToLeft("12 !?"), std::nullopt);
  // Star indices start at 0, so index 2 is three stars, the highest rating still counted as low.
  EXPECT_EQ(FeedbackRules::RatingFromStarIndex(2), 3);
  EXPECT_TRUE(FeedbackRules::IsLowRating(3));
  EXPECT_FALSE(FeedbackRules::IsLowRating(4));
  EXPECT_EQ(FeedbackRules::TargetOf(FeedbackSource::Pause), "pause");
  EXPECT_EQ(FeedbackRules::TargetOf(static_cast<FeedbackSource>(9)), "rate_us");
}

TEST(FeedbackProtocolTest, BodyHoldsOnlyWhatWasGivenInItsOrder) {
  FeedbackSubmission submission("rate_app", "id-1");
  submission.Rating = 4;
  submission.Message = "";
  // The empty message is left out altogether instead of being sent as "".
  EXPECT_EQ(FeedbackProtocol::ToJson(submission), R"({"channel":"rate_app","client_id":"id-1","rating":4})");
  // Without a given id one is made, 36 characters long.
  EXPECT_EQ(FeedbackSubmission("feedback").ClientId.size(), 36u);
  EXPECT_EQ(FeedbackProtocol::ListPath("word suggestions"), "feedback/?channel=word%20suggestions");
  EXPECT_EQ(FeedbackProtocol::ListPath(""), "feedback/");
}

using Targets = std::vector<std::optional<std::string>>;

TEST(FeedbackProtocolTest, CheckMirrorsTheServiceRulesInOrder) {
  const FeedbackChannelInfo grouped{
      .key = "w", .rating = "none", .remaining_today = 3, .group_by_target = true, .max_targets_per_send = 2};
  const FeedbackChannelInfo free{.key = "f", .rating = "none", .max_message_length = 5, .remaining_today = 1};
  const FeedbackChannelInfo rating{.key = "r", .rating = "Required", .max_message_length = 5, .remaining_today = 0};
  using enum FeedbackStatus;
  // Applies one change to an otherwise bare submission, so each line below shows the single thing
  // that breaks a rule.
  const auto check = [](const FeedbackChannelInfo* channel, auto&& change) {
    FeedbackSubmission submission("x", "id");
    change(submission);
    return FeedbackProtocol::Check(channel, submission);
  };
  EXPECT_EQ(check(nullptr, [](auto&) {}), ChannelNotFound);
  // Target and Targets exclude each other, even on a channel that groups by target.
  EXPECT_EQ(check(&grouped,
                  [](auto& s) {
                    s.Target = "a";
                    s.Targets = Targets{"b"};
                  }),
            InvalidRequest);
  EXPECT_EQ(check(&grouped, [](auto& s) { s.Targets = Targets{"a", "b", "c"}; }), TooManyTargets);
  // The list is present but empty, which counts as no target.
  EXPECT_EQ(check(&grouped, [](auto& s) { s.Targets.emplace(); }), TargetRequired);
  EXPECT_EQ(check(&grouped, [](auto& s) { s.Targets = Targets{std::string(101, 'a')}; }), TargetTooLong);
  EXPECT_EQ(check(&grouped, [](auto& s) { s.Targets = Targets{"a"}; }), std::nullopt);
  // 0 is out of range and is reported as such before the channel's ban on ratings is looked at; 5
  // is in range and meets the ban.
  EXPECT_EQ(check(&free, [](auto& s) { s.Rating = 0; }), InvalidRating);
  EXPECT_EQ(check(&free, [](auto& s) { s.Rating = 5; }), RatingNotAllowed);
  // The message is judged after cleaning, which leaves nothing of it.
  EXPECT_EQ(check(&free, [](auto& s) { s.Message = " \r "; }), MessageRequired);
  EXPECT_EQ(check(&free, [](auto& s) { s.Message = "abcdef"; }), MessageTooLong);
  EXPECT_EQ(check(&free, [](auto& s) { s.Message = "abc"; }), std::nullopt);
  // "Required" in capitals is not the word "required": the rating is optional.
  EXPECT_EQ(check(&rating, [](auto& s) { s.Message = "ok"; }), DailyLimitReached);
}

TEST(FeedbackProtocolTest, TextHelpers) {
  EXPECT_EQ(FeedbackProtocol::Clean(" a\r\nb\x7f "), "a\nb");
  // The emoji counts as one character here, while Normalize measures it as two units.
  EXPECT_EQ(FeedbackProtocol::CountCharacters("a\U0001F600"), 2);
  EXPECT_EQ(FeedbackProtocol::TargetKey("  Gro\u1E9E  Cafe\u0301 "), "gross caf\u00E9");
}

TEST(FeedbackProtocolTest, ReadableRefusalsAreAnswersAndADetailWithoutCodeIsNot) {
  const auto throttled = FeedbackProtocol::ParseSend(429, R"({"detail":{"code":14,"message":"wait"}})", "30");
  ASSERT_TRUE(throttled);
  EXPECT_EQ(throttled->Status(), FeedbackStatus::Throttled);
  EXPECT_FALSE(throttled->Succeeded());
  EXPECT_EQ(throttled->RetryAfterSeconds, 30);
  // Valid JSON, but without a code it does not count as an answer from the service.
  EXPECT_FALSE(FeedbackProtocol::ParseSend(400, R"({"detail":{"message":"bad"}})", ""));
  EXPECT_FALSE(FeedbackProtocol::ParseSend(429, "<html>", ""));
  EXPECT_FALSE(FeedbackProtocol::ParseChannels(200, ""));
  // A coded refusal is no channel list, so it yields nothing here, unlike in ParseSend.
  EXPECT_FALSE(FeedbackProtocol::ParseChannels(404, R"({"detail":{"code":4}})"));
  // A success without a list is still an answer, holding no entries.
  const auto list = FeedbackProtocol::ParseList(200, R"({"detail":{"code":2}})");
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->feedback.empty());
}

}  // namespace
}  // namespace Brackenhold::App
