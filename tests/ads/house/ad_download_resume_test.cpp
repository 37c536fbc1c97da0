#include "ads/house/logic/ad_download_resume.h"

#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ads::House::AdDownloadResume;

using AdDownloadResumeTest = EngineTest;

TEST_F(AdDownloadResumeTest, APartialResumesOnlyWithAValidatorWithinAWeek) {
  EXPECT_EQ(ResumeFrom(1000, "\"e1\"", 86400), 1000);
  EXPECT_EQ(ResumeFrom(1000, "\"e1\"", 604799), 1000);
  EXPECT_FALSE(ResumeFrom(1000, "\"e1\"", 604800));
  EXPECT_FALSE(ResumeFrom(1000, "\"e1\"", -1));
  EXPECT_FALSE(ResumeFrom(0, "\"e1\"", 1));
  EXPECT_FALSE(ResumeFrom(1000, " ", 1));
  EXPECT_EQ(RangeHeader(1000), "bytes=1000-");
}

TEST_F(AdDownloadResumeTest, AStrongTagOrTheDateGuardsTheRangeAndMustMatch) {
  EXPECT_EQ(Validator(" \"e1\" ", "Tue, 29 Dec 2026 10:00:00 GMT"), "\"e1\"");
  EXPECT_EQ(Validator(" W/\"e1\"", " Tue, 29 Dec 2026 10:00:00 GMT"), "Tue, 29 Dec 2026 10:00:00 GMT");
  EXPECT_FALSE(Validator("W/\"e1\"", std::nullopt));
  EXPECT_TRUE(ValidatorMatches("\"e1\"", "\"e1\" ", "whatever"));
  EXPECT_FALSE(ValidatorMatches("\"e1\"", "\"e2\"", "\"e1\""));
  EXPECT_TRUE(ValidatorMatches("Tue", "\"e1\"", " Tue"));
  EXPECT_FALSE(ValidatorMatches("", "", ""));
}

TEST_F(AdDownloadResumeTest, ContentRangesReadTheirStartAndTotal) {
  struct Case {
    const char* header;
    bool parses;
    std::int64_t start;
    std::optional<std::int64_t> total;
  };
  const Case cases[] = {{"bytes 100-199/1000", true, 100, 1000},        {"BYTES 5-9/10", true, 5, 10},
                        {"bytes 100-199/*", true, 100, std::nullopt},   {"bytes */1000", false, 0, std::nullopt},
                        {"bytes 200-100/1000", false, 0, std::nullopt}, {"bytes 0-1000/1000", false, 0, std::nullopt},
                        {"bytes 5-9/9", false, 0, std::nullopt},        {"items 0-1/2", false, 0, std::nullopt}};
  for (const auto& [header, parses, start, total] : cases) {
    std::int64_t gotStart = -1;
    std::optional<std::int64_t> gotTotal;
    EXPECT_EQ(TryParseContentRange(header, gotStart, gotTotal), parses) << header;
    EXPECT_EQ(gotStart, start) << header;
    EXPECT_EQ(gotTotal, total) << header;
  }
}

TEST_F(AdDownloadResumeTest, AnswersDecideWhetherTheBodyAppendsAndHowBigTheFileMustBe) {
  EXPECT_EQ(OnResponse(200, 1000, std::nullopt), ResumeWrite::Restart);
  EXPECT_EQ(OnResponse(206, 1000, "bytes 1000-4999/5000"), ResumeWrite::Append);
  EXPECT_EQ(OnResponse(206, 1000, "bytes 0-4999/5000"), ResumeWrite::Fail);
  EXPECT_EQ(OnResponse(416, 1000, std::nullopt), ResumeWrite::Fail);
  EXPECT_EQ(ExpectedSize(200, " 5000 ", std::nullopt), 5000);
  EXPECT_FALSE(ExpectedSize(200, "-1", std::nullopt));
  EXPECT_EQ(ExpectedSize(206, std::nullopt, "bytes 1000-4999/5000"), 5000);
  EXPECT_FALSE(ExpectedSize(206, "4000", "bytes 1000-4999/*"));
  EXPECT_FALSE(ExpectedSize(304, "5", std::nullopt));
  EXPECT_FALSE(IsComplete(4990, 5000));
  EXPECT_TRUE(IsComplete(1, std::nullopt));
  EXPECT_FALSE(IsComplete(0, std::nullopt));
}

TEST_F(AdDownloadResumeTest, APartialIsKeptOnlyWhenALaterResumeIsSafe) {
  EXPECT_EQ(SettlePartial(200, true, false, true, true), PartialSettle::Drop);
  EXPECT_EQ(SettlePartial(206, true, true, true, false), PartialSettle::Drop);
  EXPECT_EQ(SettlePartial(206, true, true, true, true), PartialSettle::Continued);
  EXPECT_EQ(SettlePartial(0, true, false, false, true), PartialSettle::Restore);
  EXPECT_EQ(SettlePartial(200, false, false, true, true), PartialSettle::Continued);
  EXPECT_EQ(SettlePartial(200, false, false, true, false), PartialSettle::Drop);
  EXPECT_EQ(SettlePartial(503, false, false, true, true), PartialSettle::Drop);
}

TEST_F(AdDownloadResumeTest, OnlyImagesVideosAndOctetStreamsAreAdContent) {
  EXPECT_TRUE(IsAdContentType("Video/MP4; codecs=x"));
  EXPECT_TRUE(IsAdContentType("image/png"));
  EXPECT_TRUE(IsAdContentType("application/octet-stream"));
  EXPECT_FALSE(IsAdContentType("image/"));
  EXPECT_FALSE(IsAdContentType("text/html"));
  EXPECT_FALSE(IsAdContentType(std::nullopt));
}

}  // namespace
}  // namespace Brackenhold::Testing
