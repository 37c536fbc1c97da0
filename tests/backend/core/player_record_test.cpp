/*
 * Follows the player's record between the device and the backend: updates that send the
 * difference, fetches that replace what is stored, and answers that must be turned away because
 * they are malformed or belong to another player. Tests sign in first, since the record exists
 * from then on, and inject faults after that so the sign-in does not use them up. The last tests
 * cover the facts about store, region and time zone that travel with the record.
 */
#include "backend/core/tokens/authenticate.h"
#include "backend/core/user/user_api_handler.h"
#include "backend/core/user/user_info.h"
#include "backend/core/user/user_prefs.h"
#include "engine/core/time.h"
#include "engine/core/zone_names.h"
#include "foundation/analytics/analytics_prefs.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Pelm::Core {
namespace {

using namespace Testing;
using UserApiHandler::FetchPlayerInfo;
using UserApiHandler::UpdatePlayerInfo;

class PlayerRecordTest : public BackendTest {
 protected:
  // Parsed instead of compared as text, so spacing plays no part. At least one POST must have been
  // seen, as back() on an empty list is undefined.
  Json LastBody() const { return Json::Parse(backend.Seen("POST").back().request.body); }
};

TEST_F(PlayerRecordTest, AnUpdateSendsOnlyWhatChanged) {
  // Before sign-in there is no player to update, so the call fails instead of waiting for one.
  EXPECT_EQ(AwaitFailure(UserApiHandler::UpdatePlayerInfoAsync({})).ErrorCode, PelmExceptionErrorCode::NotReady);
  SignIn();
  const int before = backend.Count();
  // The same name and an empty avatar change nothing, so no request goes out at all and the count
  // stays put.
  Await(UpdatePlayerInfo().WithName(PelmServices::UserInfo().name).WithAvatarAsset("").Send());
  EXPECT_EQ(backend.Count(), before);

  Await(
      UpdatePlayerInfo().WithName("سارا").WithCustomProperty("level", 7).WithInternalProperty("cohort_id", "B").Send());
  // An internal property gets the prefix brackenhold_ on its way out: cohort_id is sent as
  // brackenhold_cohort_id.
  EXPECT_EQ(LastBody(), Json::Parse(R"({"name": "سارا", "properties": {"level": 7, "brackenhold_cohort_id": "B"}})"));

  const UserInfo fetched = Await(FetchPlayerInfo());
  EXPECT_EQ(fetched.name, "سارا");
  EXPECT_EQ(fetched.custom_properties["level"], Json(7));
  // The body above held two properties and no platform, so finding it here shows that a partial
  // update leaves the other properties standing.
  EXPECT_EQ(fetched.properties->ToDictionary()["brackenhold_platform"], Json("Android"));

  Await(UpdatePlayerInfo()
            .WithUsername("sara")
            .WithCustomProperty("level", 7)
            .WithInternalProperty("cohort_id", "B")
            .Send());
  // Level and cohort repeat the values already held and drop out, leaving the username alone. With
  // no property changed, the properties object is missing too.
  EXPECT_EQ(LastBody(), Json::Parse(R"({"username": "sara"})"));
  // The prefix is reserved for internal properties, so a game property cannot overwrite one of
  // them.
  EXPECT_THROW((void)UpdatePlayerInfo().WithCustomProperty("brackenhold_x", 1), std::invalid_argument);
}

TEST_F(PlayerRecordTest, FetchesShareARunningRequestOnly) {
  SignIn();
  Await(WhenAll({FetchPlayerInfo(), FetchPlayerInfo()}));
  // The sign-in accounts for one GET and the simultaneous pair for one more, making 2. The later
  // fetch makes 3, because a finished answer is not handed out again.
  EXPECT_EQ(backend.Count("GET"), 2);
  Await(FetchPlayerInfo());
  EXPECT_EQ(backend.Count("GET"), 3);
}

TEST_F(PlayerRecordTest, ABadAnswerLeavesTheRecordAlone) {
  SignIn();
  const std::string stored = ToJsonText(PelmServices::UserInfo());
  // Each fault serves one fetch. A 200 is not enough by itself: a record without a name and a bare
  // null are both refused. The page in the 500 is described by its length, 3 + 4 + 4 = 11
  // characters, instead of being quoted.
  const std::pair<Fault, const char*> cases[] = {
      {Faults::Answer(200, R"({"uuid": "u", "username": "n"})"), "name is required"},
      {Faults::Answer(200, "null"), "Failed to deserialize user info response"},
      {Faults::Answer(500, "<p>down</p>"), "Server returned error 500: (not JSON, 11 characters)"},
      {Faults::DropAnswer(), "Network error while fetching player info"},
  };
  for (const auto& [fault, message] : cases) {
    backend.Inject("GET", fault);
    EXPECT_THAT(AwaitFailure(FetchPlayerInfo()).what(), testing::HasSubstr(message));
    // Comparing the whole serialized record catches a half-applied answer that a check of one
    // field would miss.
    EXPECT_EQ(ToJsonText(PelmServices::UserInfo()), stored);
  }
}

TEST_F(PlayerRecordTest, AnAnswerForThePlayerBeforeIsNotStored) {
  SignIn();
  // Two late answers, one for the fetch and one for the update. The frames below put both requests
  // on their way before the player is replaced, so each answer arrives for a uuid that is no
  // longer current.
  backend.Inject("/users/", Faults::AnswerLate(2), 2);
  const auto late = WhenAll({FetchPlayerInfo(), UpdatePlayerInfo().WithName("Old").Send()});
  RunFrames(2);
  UserApiHandler::ReplaceUser(UserInfo{.name = "Other", .username = "other", .uuid = "other-id", .public_id = "X"});
  Await(late);
  EXPECT_EQ(PelmServices::UserInfo().uuid, "other-id");
  EXPECT_EQ(PelmServices::UserInfo().country, "US") << "What describes the device stays";
}

TEST_F(PlayerRecordTest, RegionInfoChangesOnlyTheRegion) {
  SignIn();
  const UserInfo before = PelmServices::UserInfo();
  // A complete record of someone else is passed in on purpose: the country is taken over while
  // name and public id stay as they were.
  UserApiHandler::ReplaceRegionInfo(
      UserInfo{.country = "IR", .name = "n", .username = "u", .uuid = "x", .public_id = "Y"});
  EXPECT_EQ(PelmServices::UserInfo().country, "IR");
  EXPECT_EQ(PelmServices::UserInfo().public_id, before.public_id);
  EXPECT_EQ(PelmServices::UserInfo().name, before.name);
}

TEST_F(PlayerRecordTest, AnotherStoreIsReportedOnceAndMovesTheRegionalHostToTheFront) {
  SignIn();
  AnalyticsPrefs::SetStore(Store::Myket);
  // The first restart finds the changed store and reports it; the second must find it already
  // reported. The idle time lets a report go out before the run ends, so a repeated one would be
  // counted.
  for (int run = 0; run < 2; ++run) {
    Restart();
    SignIn();
    Idle(1);
  }
  EXPECT_EQ(backend.Count("POST https://api.pelm-regional.test/api/users/"), 1);
  EXPECT_EQ(PelmServices::UserInfo().properties->brackenhold_store_name, "Myket");
}

// The time zone's names go with the player's properties at every start, but are asked of the time zone library only
// when none are kept for the zone and the library's data: otherwise the kept ones go.
TEST_F(PlayerRecordTest, TheTimeZonesNamesAreKeptAndAskedAgainForAnotherZoneOrDataOrAnUnreadableRecord) {
  // Generates the properties afresh on each call, so a change to the kept record shows in the next
  // result.
  const auto sentZone = [] {
    return UserInfo::Properties::GeneratePropertiesDynamicPlayerProperties()["brackenhold_timezone"];
  };
  const ZoneNames asked = ZoneNames::Of(Time::ZoneId());
  EXPECT_EQ(sentZone()["StandardName"], Json(asked.standard));
  EXPECT_EQ(sentZone()["DisplayName"], Json(asked.display));
  const Json kept = UserPrefs::KeptZoneNames();
  EXPECT_EQ(kept["ID"], Json(Time::ZoneId()));

  // A name no library would give. Seeing it in the sent properties proves that they came from the
  // kept record and not from a new lookup.
  Json marked = kept;
  marked.Set("StandardName", "As kept");
  UserPrefs::SetKeptZoneNames(marked);
  EXPECT_EQ(sentZone()["StandardName"], Json("As kept")) << "the kept names are sent";

  // Each of these still carries the marked name and differs from a good record in one field. If
  // the check of that field were lost, "As kept" would be sent and the comparison below would
  // fail.
  Json otherZone = marked;
  otherZone.Set("ID", "Antarctica/Troll");
  Json otherData = marked;
  otherData.Set("DataVersion", "1.0 2000a");
  Json unreadable = marked;
  unreadable.Set("SupportsDaylightSavingTime", "yes");
  for (const Json& stale : {otherZone, otherData, unreadable, Json("garbage")}) {
    UserPrefs::SetKeptZoneNames(stale);
    EXPECT_EQ(sentZone()["StandardName"], Json(asked.standard)) << stale.Dump();
    EXPECT_EQ(UserPrefs::KeptZoneNames(), kept) << "kept anew: " << stale.Dump();
  }
}

}  // namespace
}  // namespace Brackenhold::Pelm::Core
