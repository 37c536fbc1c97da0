/*
 * Plays searches for a random duel against a fake service and reads what the player would see. A
 * test puts an answer in `service->matches`, calls `BeginSearch`, steps time with `RunFor` and
 * then checks the labels, the `closed` count, the toasts and the analytics fields. Later changes
 * to a waiting match come in through `DuelHub::Apply`, as news from outside the search. The
 * service and the sinks are set before the content is built.
 */
#include "duels/ui/views/duel_search_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "duels/core/duel_analytics.h"
#include "duels/core/duel_messages.h"
#include "duels/hub/duel_hub.h"
#include "duels/hub/fake_duel_service.h"
#include "duels/ui/views/duel_search_view.h"
#include "engine/render/text/display_text.h"
#include "support/engine_test.h"

namespace Brackenhold::Duels::Ui {
namespace {

using Core::DuelCode;
using Core::DuelMatch;
using Core::DuelMatchResult;
using Core::DuelStatus;
using ::testing::ElementsAre;

// The player holds seat 0, and seat 1 exists only with `opponent`, so a match can be `Active` and
// still have nobody to present. Tests apply the same id again at version 2 as newer news.
DuelMatch RandomMatch(std::string id, DuelStatus status, bool opponent) {
  DuelMatch match{.Id = std::move(id), .Language = "en", .Origin = Core::DuelOrigin::Random, .Status = status};
  match.Version = 1;
  match.Seats.push_back({.Index = 0, .Player = Core::DuelPlayer{.Uuid = "me", .Name = "Me"}, .IsMe = true});
  if (opponent) match.Seats.push_back({.Index = 1, .Player = Core::DuelPlayer{.Uuid = "u2", .Name = "Zed"}});
  return match;
}

Task<DuelMatchResult> Answer(DuelMatchResult result) { co_return result; }

class DuelSearchContentTest : public Testing::EngineTest {
 protected:
  void OnRunStarted() override {
    DuelHub::SetService(service);
    Core::DuelToast::SetSink([this](std::string_view term) { toasts.emplace_back(term); });
    Core::DuelAnalytics::TrackEvent() = [this](const CustomFields& fields, const EventSteps& steps) {
      if (std::ranges::count(steps, "SearchCancel")) cancels.push_back(fields);
    };
    search = &BuildDuelSearchContent(Root());
    search->CloseRequested().Add(Callback::Unowned([this] { ++closed; }));
    RunFrames();
  }

  /// The create call waits for the test; `Get` answers with `moved`.
  void AnswerCreateWith(TaskSource<DuelMatchResult>& pending) {
    // `pending` is held by reference and must outlive the calls made to the service. `moved` is
    // read at the time of the call, so a test may set it after installing this; left unset, `Get`
    // answers without a match.
    service->matches = [this, &pending](std::string_view call) {
      return call == "CreateRandom" ? pending.GetTask() : Answer({.Match = moved});
    };
  }

  std::string Status() const { return search->Parts().message.Term(); }
  std::string Elapsed() const { return search->Parts().elapsedTimer.Text(); }
  std::string Estimate() const { return search->Parts().timer.Text(); }

  std::shared_ptr<Testing::FakeDuelService> service = std::make_shared<Testing::FakeDuelService>();
  DuelSearchContent* search = nullptr;
  std::vector<std::string> toasts;
  /// The fields of each cancelled search sent to analytics.
  std::vector<CustomFields> cancels;
  std::optional<DuelMatch> moved;
  int closed = 0;
};

// Elapsed time is cut down to whole seconds (7.9 reads 0:07), while an estimate is rounded up
// (34.2 reads 0:35). Negative input reads 0:00 in both.
TEST_F(DuelSearchContentTest, TheClocksReadAsThePlayerExpects) {
  EXPECT_EQ(DuelSearchView::FormatTimer(0), "0:00");
  EXPECT_EQ(DuelSearchView::FormatTimer(7.9), "0:07");
  EXPECT_EQ(DuelSearchView::FormatTimer(65), "1:05");
  EXPECT_EQ(DuelSearchView::FormatTimer(-3), "0:00");
  EXPECT_EQ(DuelSearchView::FormatTimer(std::numeric_limits<double>::infinity()), "0:00");
  EXPECT_EQ(DuelSearchView::FormatEstimate(34.2), "0:35");
  EXPECT_EQ(DuelSearchView::FormatEstimate(125), "2:05");
  EXPECT_EQ(DuelSearchView::FormatEstimate(-1), "0:00");

  const DateTime now = DateTime::UtcNow();
  DuelMatch match = RandomMatch("m", DuelStatus::Open, false);
  // With no fill time the wait is a flat 30 seconds; with one it is the time left until then plus
  // 5 seconds.
  EXPECT_EQ(DuelSearchView::WaitSeconds(match, now), 30);
  match.FillBy = now + TimeSpan::FromSeconds(20);
  EXPECT_EQ(DuelSearchView::WaitSeconds(match, now), 20 + 5);
  match.CreatedAt = now;
  // A clock 10 seconds slow would give 30 + 5 = 35; the window from `CreatedAt` to `FillBy` caps
  // the first part at 20, so the result stays 25.
  EXPECT_EQ(DuelSearchView::WaitSeconds(match, now - TimeSpan::FromSeconds(10)), 20 + 5)
      << "a clock behind the server waits no longer than the seat's window";
  // Twelve seconds in, 20 - 12 + 5 = 13. At 21 seconds the time left would be -1, which counts as
  // 0 and leaves the 5.
  EXPECT_EQ(DuelSearchView::WaitSeconds(match, now + TimeSpan::FromSeconds(12)), 13);
  EXPECT_EQ(DuelSearchView::WaitSeconds(match, now + TimeSpan::FromSeconds(21)), 5) << "past the fill time";
}

TEST_F(DuelSearchContentTest, AQuickMatchStillShowsTheSearchForThreeSecondsThenPresentsTheOpponent) {
  service->matches = [](std::string_view) {
    return Answer({{.Code = DuelCode::Created}, RandomMatch("m1", DuelStatus::Active, true)});
  };
  search->BeginSearch();
  EXPECT_EQ(Elapsed(), "0:00");
  EXPECT_EQ(Estimate(), "\u2014");
  RunFor(2.5);
  EXPECT_TRUE(search->Searching());
  EXPECT_EQ(Elapsed(), "0:02");
  EXPECT_FALSE(search->LockedIn());
  EXPECT_EQ(Estimate(), "\u2014") << "a playable match has no wait to estimate";

  RunFor(0.6);
  EXPECT_TRUE(search->LockedIn());
  EXPECT_EQ(Status(), "Duels/Search/MatchFound");
  EXPECT_EQ(search->Parts().opponentName.Text(), Literal("Zed"));
  EXPECT_EQ(closed, 0);
  RunFor(1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(search->Searching());
  EXPECT_THAT(service->calls, ElementsAre("CreateRandom"));
}

// Without a second seat the close follows sooner: not yet at 3.55 s, done by 3.75 s.
TEST_F(DuelSearchContentTest, APlayableMatchWithoutAnOpponentPlaysTheShortPresentation) {
  service->matches = [](std::string_view) {
    return Answer({{.Code = DuelCode::Created}, RandomMatch("m1", DuelStatus::Active, false)});
  };
  search->BeginSearch();
  RunFor(3.05);
  EXPECT_EQ(Status(), "Duels/Search/MatchReady");
  RunFor(0.5);
  EXPECT_EQ(closed, 0);
  RunFor(0.2);
  EXPECT_EQ(closed, 1);
}

TEST_F(DuelSearchContentTest, AWaitingSeatShowsItsEstimateKeepsLookingPastItAndOpensWhenFilled) {
  TaskSource<DuelMatchResult> created;
  AnswerCreateWith(created);
  search->BeginSearch();
  RunFor(1);
  DuelMatch open = RandomMatch("m1", DuelStatus::Open, false);
  open.CreatedAt = DateTime::UtcNow();
  open.FillBy = *open.CreatedAt + TimeSpan::FromSeconds(20);
  created.SetResult(DuelMatchResult{{.Code = DuelCode::Created}, open});
  RunFrames();
  EXPECT_EQ(Estimate(), "0:25");
  RunFor(3);
  EXPECT_EQ(search->WaitingFor(), "m1");
  // With the 3 seconds above this makes 25 since the answer, so the estimate is used up; the
  // message changes but the search goes on.
  RunFor(22);
  EXPECT_EQ(Status(), "Duels/Search/StillLooking");
  EXPECT_TRUE(search->Searching());

  DuelMatch filled = RandomMatch("m1", DuelStatus::Active, true);
  filled.Version = 2;
  DuelHub::Apply(filled);
  RunFrames();
  EXPECT_EQ(Status(), "Duels/Search/MatchFound");
  RunFor(1);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(toasts.empty());
}

// The ended match names its successor in `MovedTo`. The search must fetch `m2` once with `Get` and
// present it, instead of taking the end of `m1` as its own end.
TEST_F(DuelSearchContentTest, AWaitingSeatMovedIntoAnotherMatchIsFollowedByOneRead) {
  TaskSource<DuelMatchResult> created;
  AnswerCreateWith(created);
  moved = RandomMatch("m2", DuelStatus::Active, true);
  search->BeginSearch();
  created.SetResult(DuelMatchResult{{.Code = DuelCode::Created}, RandomMatch("m1", DuelStatus::Open, false)});
  RunFor(3.1);
  ASSERT_EQ(search->WaitingFor(), "m1");

  DuelMatch left = RandomMatch("m1", DuelStatus::Ended, false);
  left.Version = 2;
  left.MovedTo = "m2";
  DuelHub::Apply(left);
  RunFrames();
  EXPECT_EQ(Status(), "Duels/Search/MatchFound");
  EXPECT_THAT(service->calls, ElementsAre("CreateRandom", "Get"));
  RunFor(1);
  EXPECT_EQ(closed, 1);
}

// `MatchExists` comes with an open match, which is waited on like a created one. This end has no
// `MovedTo` to follow, so the content closes and shows the `MatchEnded` text.
TEST_F(DuelSearchContentTest, AWaitedMatchThatEndsClosesWithItsMessage) {
  TaskSource<DuelMatchResult> created;
  AnswerCreateWith(created);
  search->BeginSearch();
  created.SetResult(DuelMatchResult{{.Code = DuelCode::MatchExists}, RandomMatch("m1", DuelStatus::Open, false)});
  RunFor(3.1);
  DuelMatch ended = RandomMatch("m1", DuelStatus::Expired, false);
  ended.Version = 2;
  DuelHub::Apply(ended);
  RunFrames();
  EXPECT_EQ(closed, 1);
  EXPECT_THAT(toasts, ElementsAre(*Core::DuelMessages::For(DuelCode::MatchEnded)));
}

TEST_F(DuelSearchContentTest, ARefusalClosesWithItsMessageAndCancellingTellsWhetherASeatWaited) {
  service->matches = [](std::string_view) { return Answer({{.Code = DuelCode::MatchesOff}}); };
  search->BeginSearch();
  RunFor(3.1);
  EXPECT_EQ(closed, 1);
  EXPECT_THAT(toasts, ElementsAre(*Core::DuelMessages::For(DuelCode::MatchesOff)));

  TaskSource<DuelMatchResult> created;
  AnswerCreateWith(created);
  search->BeginSearch();
  RunFor(1);
  search->CancelByPlayer();
  EXPECT_EQ(closed, 2);
  ASSERT_EQ(cancels.size(), 1);
  // No answer had arrived after 1 second, so no seat was open yet and `seatOpen` is 0.
  EXPECT_EQ(cancels[0], (CustomFields{{"seconds", std::int64_t{1}}, {"seatOpen", std::int64_t{0}}}));
  created.SetResult(DuelMatchResult{{.Code = DuelCode::Created}, RandomMatch("m1", DuelStatus::Open, false)});
  RunFor(3);
  EXPECT_EQ(closed, 2) << "a late answer changes nothing on screen";
  EXPECT_TRUE(DuelHub::Get("m1")) << "the created match is kept";

  TaskSource<DuelMatchResult> again;
  AnswerCreateWith(again);
  search->BeginSearch();
  again.SetResult(DuelMatchResult{{.Code = DuelCode::Created}, RandomMatch("m3", DuelStatus::Open, false)});
  RunFor(3.1);
  search->CancelByPlayer();
  ASSERT_EQ(cancels.size(), 2);
  // The 3.1 seconds are reported as 3, and the answered create makes `seatOpen` 1.
  EXPECT_EQ(cancels[1], (CustomFields{{"seconds", std::int64_t{3}}, {"seatOpen", std::int64_t{1}}}));
}

// At 3.2 s the match is locked in and would close the content within about a second. Two more
// seconds run after the stop, enough for a leftover close to show up.
TEST_F(DuelSearchContentTest, StoppingDuringThePresentationOpensNothing) {
  service->matches = [](std::string_view) {
    return Answer({{.Code = DuelCode::Created}, RandomMatch("m1", DuelStatus::Active, true)});
  };
  search->BeginSearch();
  RunFor(3.2);
  ASSERT_TRUE(search->LockedIn());
  search->StopSearch();
  RunFor(2);
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(search->LockedIn());
}

}  // namespace
}  // namespace Brackenhold::Duels::Ui
