/*
 * Checks which analytics events the duel code sends, by swapping the tracking hooks for recorders
 * and the clock for a settable time. Matches, answers, taps and pushes go in through static calls;
 * names come out in events and custom fields in fields. Counters and the last ended match live in
 * Prefs, so the tests read its keys too. Values outside a known vocabulary are expected to go out
 * as a fallback word.
 */
#include "duels/core/duel_analytics.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/text.h"
#include "engine/storage/prefs.h"
#include "support/engine_test.h"

namespace Brackenhold::Duels::Core {
namespace {

class DuelAnalyticsTest : public Testing::EngineTest {
 protected:
  DuelAnalyticsTest() {
    DuelAnalytics::TrackEvent() = [this](const CustomFields& sent, const EventSteps& steps) {
      events.push_back(Text::Join(steps, ":"));
      fields.push_back(sent);
    };
    // Progression calls add to events but not to fields, so the two lists stop lining up by index
    // once one has been recorded.
    DuelAnalytics::TrackProgression() = [this](BrackenholdProgressionStatus status, const std::string& type,
                                               const std::string& level, int) {
      events.push_back(fmt::format("{} {} {}", EnumName(status), type, level));
    };
    DuelAnalytics::UtcNow() = [this] { return now; };
  }
  // Muted and UtcNow are static and outlive the fixture. The clock hook reads now of this object,
  // so it must be replaced before the object goes.
  ~DuelAnalyticsTest() override {
    DuelAnalytics::Muted() = [] { return false; };
    DuelAnalytics::UtcNow() = [] { return DateTime::UtcNow(); };
  }

  DuelMatch Won(std::string id, DateTime endedAt) const {
    DuelMatch match{.Id = std::move(id), .Status = DuelStatus::Ended, .MySeat = 0, .HasResult = true, .WinnerSeat = 0};
    match.EndedAt = endedAt;
    match.Seats = {DuelSeat{.Index = 0, .Player = DuelPlayer{}}, DuelSeat{.Index = 1, .Player = DuelPlayer{}}};
    return match;
  }

  DateTime now = DateTime::FromUnixSeconds(1'800'000'000);
  std::vector<std::string> events;
  std::vector<CustomFields> fields;
};

TEST_F(DuelAnalyticsTest, AnEndedMatchIsReportedOnceAndOnlyWhenItEndedAfterTrackingBegan) {
  DuelAnalytics::NoteMatch(Won("before", now - TimeSpan::FromHours(1)));
  EXPECT_TRUE(events.empty()) << "tracking begins with the first ended match noted";
  // The clock moves on an hour, so this match ends after tracking began; noting it twice must
  // yield one End and one Played.
  now += TimeSpan::FromHours(1);
  DuelAnalytics::NoteMatch(Won("after", now));
  DuelAnalytics::NoteMatch(Won("after", now));
  EXPECT_THAT(events, testing::ElementsAre("Duel:End:win", "Duel:Played:1"));
  // Nine more matches bring the total to ten, and of those ten counts only 1, 3 and 10 are sent.
  for (int played = 2; played <= 10; ++played) DuelAnalytics::NoteMatch(Won("m" + std::to_string(played), now));
  EXPECT_EQ(std::ranges::count(events, "Duel:Played:3"), 1);
  EXPECT_EQ(std::ranges::count(events, "Duel:Played:10"), 1);
  EXPECT_EQ(std::ranges::count_if(events, [](const std::string& event) { return event.starts_with("Duel:Played"); }),
            3);
}

TEST_F(DuelAnalyticsTest, StartsRoundsAndCallersValuesKeepToTheirVocabularies) {
  const DuelMatchResult offline{{.Code = DuelCode::Offline}};
  const DuelMatchResult changed{{.Code = DuelCode::AccountChanged}};
  const DuelMatchResult created{{.Code = DuelCode::Created}};
  // An AccountChanged answer sends nothing, so the first recorded event is the offline failure.
  DuelAnalytics::StartAnswered("random", &changed);
  DuelAnalytics::StartAnswered("teleport", &offline);
  DuelAnalytics::StartAnswered("random", &created);
  DuelAnalytics::HomeTapped("dancing");
  DuelAnalytics::SearchCancelled(2.5, true);
  DuelAnalytics::SearchCancelled(3.5, false);
  EXPECT_THAT(events, testing::ElementsAre("Duel:StartFailed", "Duel:Start:random", "Duel:Home", "Duel:SearchCancel",
                                           "Duel:SearchCancel"));
  EXPECT_EQ(fields[0].Find("reason")->ToString(), "offline");
  // The unknown mode teleport is sent as join, and the unknown state dancing, checked next, as
  // connecting.
  EXPECT_EQ(fields[0].Find("mode")->ToString(), "join");
  EXPECT_EQ(fields[2].Find("state")->ToString(), "connecting");
  // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(fields[3].Find("seconds")->ToString(), "2");
  EXPECT_EQ(fields[4].Find("seconds")->ToString(), "4");
  EXPECT_EQ(Prefs::GetInt(DuelAnalytics::StartedKey), 1);

  events.clear();
  const DuelMatch match{.Id = "m", .Language = "fa"};
  DuelAnalytics::RoundEnded(&match, 2, true, 5);
  // The same round ended twice is reported once, as one StartLevel and CompleteLevel pair.
  DuelAnalytics::RoundEnded(&match, 2, true, 5);
  EXPECT_THAT(events, testing::ElementsAre("StartLevel Duel_fa 2", "CompleteLevel Duel_fa 2"));
}

template <typename Set>
bool In(const Set& set, const std::string& value) {
  return std::ranges::find(set, value) != set.end();
}

TEST_F(DuelAnalyticsTest, EveryAnsweredStartAndEveryEndedMatchIsNamedFromItsVocabulary) {
  // Walking the enum's values puts a code added later under the same check.
  for (const DuelCode code : EnumValues<DuelCode>()) {
    if (code == DuelCode::AccountChanged) continue;
    fields.clear();
    events.clear();
    const DuelMatchResult answer{{.Code = code}};
    DuelAnalytics::StartAnswered("friend", &answer);
    ASSERT_EQ(fields.size(), 1U) << EnumName(code);
    // The event name tells which field to look in. A started outcome must be in StartedOutcomes,
    // and a failure reason must not be.
    const bool started = events[0] == "Duel:Start:friend";
    const auto* outcome = fields[0].Find(started ? "outcome" : "reason");
    ASSERT_NE(outcome, nullptr) << EnumName(code);
    EXPECT_TRUE(In(DuelAnalytics::StartOutcomes, outcome->ToString())) << EnumName(code);
    EXPECT_EQ(started, In(DuelAnalytics::StartedOutcomes, outcome->ToString())) << EnumName(code);
  }

  // This first match only begins tracking. The clock then stays put, so the next two end at the
  // very moment tracking began and are still reported.
  DuelAnalytics::NoteMatch(Won("seen first", now - TimeSpan::FromHours(1)));
  events.clear();
  DuelMatch deleted = Won("deleted", now);
  deleted.HasResult = false;
  deleted.EndReason = DuelEndReason::Deleted;
  DuelMatch lost = Won("lost", now);
  lost.WinnerSeat = 1;
  DuelAnalytics::NoteMatch(deleted);
  DuelAnalytics::NoteMatch(lost);
  DuelAnalytics::PushOpened("match_nudge");
  DuelAnalytics::PushOpened("match_whatever");
  DuelAnalytics::PushOpened("turn");
  DuelAnalytics::LobbyOpened("sideways");
  // The deleted match ends as noResult and is not counted as played, so Duel:Played:1 belongs to
  // the lost one.
  EXPECT_THAT(events, testing::ElementsAre("Duel:End:noResult", "Duel:End:lose", "Duel:Played:1", "Duel:Push",
                                           "Duel:Push", "Duel:Push", "Duel:Lobby"));
  // Indexed from the end, since fields still holds entries from the earlier calls; the last four
  // are three pushes and the lobby.
  EXPECT_EQ(fields.end()[-4].Find("kind")->ToString(), "nudge");
  EXPECT_EQ(fields.end()[-3].Find("kind")->ToString(), "other");
  EXPECT_EQ(fields.end()[-2].Find("kind")->ToString(), "other") << "only a matches push names its kind";
  EXPECT_EQ(fields.back().Find("source")->ToString(), "other");
}

TEST_F(DuelAnalyticsTest, MutedSendsNothingAndCountsNothingButStillRemembers) {
  DuelAnalytics::Muted() = [] { return true; };
  DuelAnalytics::NoteMatch(Won("first", now - TimeSpan::FromMinutes(1)));
  now += TimeSpan::FromHours(1);
  DuelAnalytics::NoteMatch(Won("later", now));
  const DuelMatchResult created{{.Code = DuelCode::Created}};
  DuelAnalytics::StartAnswered("random", &created);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Prefs::GetInt(DuelAnalytics::PlayedKey), 0);
  EXPECT_EQ(Prefs::GetInt(DuelAnalytics::StartedKey), 0);
  // The stored id is that of the second match; the first, which began tracking, is not kept beside
  // it.
  EXPECT_EQ(Prefs::GetString(DuelAnalytics::EndedKey), "later");
  EXPECT_FALSE(Prefs::GetString(DuelAnalytics::SinceKey).empty());

  DuelAnalytics::Muted() = [] { return false; };
  DuelAnalytics::NoteUnlocked(false);
  EXPECT_EQ(Prefs::GetInt(DuelAnalytics::UnlockedKey), 0);
  DuelAnalytics::Unlocked(15);
  EXPECT_EQ(Prefs::GetInt(DuelAnalytics::UnlockedKey), 1);
}

}  // namespace
}  // namespace Brackenhold::Duels::Core
