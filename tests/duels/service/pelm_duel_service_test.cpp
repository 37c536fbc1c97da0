// The duel service against the local backend's matches service: the game's player through the service, and a second
// device as a bare matches client.
#include "duels/service/pelm_duel_service.h"

#include "backend/matches/other_device.h"
#include "duels/core/duel_gate.h"
#include "duels/hub/duel_hub.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Duels::Core;
namespace Matches = Pelm::Matches::Matches;
namespace Wire = Pelm::Matches::Logic;

// Signs the game's player in and opens the duel gate before each test, with a second registered
// player acting through a bare matches client. The overrides and the hub's service are
// process-wide, so TearDown undoes them before the backend goes.
class PelmDuelServiceTest : public BackendTest {
 protected:
  void OnRunStarted() override {
    BackendTest::OnRunStarted();
    // Reset comes before Boot, so the matches facade does not start on state left by an earlier
    // test.
    Matches::ResetState();
    Matches::Boot();
  }

  void SetUp() override {
    BackendTest::SetUp();
    SignIn();
    DuelGate::SwitchedOnOverride() = true;
    DuelGate::UnlockedOverride() = true;
  }

  void TearDown() override {
    Duels::DuelHub::SetService(nullptr);
    // Clearing an override, rather than setting it to false, hands the decision back to the gate.
    DuelGate::SwitchedOnOverride().reset();
    DuelGate::UnlockedOverride().reset();
    BackendTest::TearDown();
  }

  // Counts by path, so comparing the number before and after a call shows whether it reached the
  // network.
  int MatchesRequests() const { return backend.Count("/matches/v1/"); }

  // Declaration order matters for these three: the device is built from the player, and the client
  // from the device.
  TestBackend::Player second = backend.RegisterPlayer();
  std::shared_ptr<OtherDevice> device = std::make_shared<OtherDevice>(backend, second);
  std::shared_ptr<Wire::MatchesClient> other = std::make_shared<Wire::MatchesClient>(device, nullptr, "3.1.0+412");
};

TEST_F(PelmDuelServiceTest, ARoomJoinedByItsCodeIsPlayedThroughTheServiceAndItsNewsReachesTheHub) {
  const auto service = std::make_shared<Duels::PelmDuelService>();
  Duels::DuelHub::SetService(service);
  const DuelMatchResult room = Await(service->CreateRoom("en"));
  // A new room answers Created, not Ok, so success must not be tested by comparing with Ok alone.
  ASSERT_EQ(room.Code, DuelCode::Created);
  ASSERT_TRUE(room.Match);
  EXPECT_EQ(room.Match->Status, DuelStatus::Open);
  EXPECT_TRUE(room.Match->IsWaitingRoom());
  EXPECT_EQ(room.Match->Fee->Status, DuelFeeStatus::Due);

  const DuelJoinCodeResult code = Await(service->CreateRoomCode(room.Match->Id));
  ASSERT_EQ(code.JoinCode.size(), 6U);
  EXPECT_NE(code.Link.find("/d/"), std::string::npos) << code.Link;
  ASSERT_TRUE(Await(other->JoinByCodeAsync(code.JoinCode)).Succeeded());

  // The second player's join came after the room was created, so the match is read again to send
  // its current version instead of the one in `room`.
  const DuelOffersResult offers =
      Await(service->Offers(room.Match->Id, Await(service->Get(room.Match->Id, {}, {})).Match->Version));
  ASSERT_EQ(offers.Code, DuelCode::Ok);
  ASSERT_FALSE(offers.Offers.Easy.empty());
  // The version again comes from the latest reply; each answer supplies the one for the next move.
  const DuelMatchResult set =
      Await(service->SetWord(room.Match->Id, offers.Match->Version, offers.Offers.Easy, DuelTier::Easy));
  ASSERT_EQ(set.Code, DuelCode::Ok);
  EXPECT_EQ(set.Match->Phase, DuelPhase::Guess);
  EXPECT_EQ(set.Match->Current->Word, offers.Offers.Easy) << "the setter sees the word";
  EXPECT_EQ(Duels::DuelHub::Get(room.Match->Id)->Version, set.Match->Version) << "the client's news reached the hub";

  // The version is current here, so the refusal is about the turn: once the word is set, the
  // guesser moves.
  const DuelMatchResult wrongTurn =
      Await(service->SetWord(room.Match->Id, set.Match->Version, "PLANE", DuelTier::Custom));
  EXPECT_EQ(wrongTurn.Code, DuelCode::NotYourTurn);
  EXPECT_FALSE(wrongTurn.Succeeded());
}

TEST_F(PelmDuelServiceTest, NothingIsSentWhileDuelsAreOffOrForAMatchOrCodeThatCannotBe) {
  const auto service = std::make_shared<Duels::PelmDuelService>();
  DuelGate::SwitchedOnOverride() = false;
  const int before = MatchesRequests();
  EXPECT_EQ(Await(service->CreateRandom("en")).Code, DuelCode::MatchesOff);
  EXPECT_FALSE(Await(service->CreateRandom("en")).Match);
  DuelGate::SwitchedOnOverride() = true;
  // From here the gate is open, and the unusable code and the empty code and ids are what stop the
  // calls before a request is made.
  EXPECT_EQ(Await(service->PreviewJoinCode("AB1")).Code, DuelCode::NotFound);
  EXPECT_EQ(Await(service->JoinByCode("")).Code, DuelCode::NotFound);
  EXPECT_EQ(Await(service->Offers("", 1)).Code, DuelCode::NotFound);
  EXPECT_EQ(Await(service->Guess("", 1, "PLANE", "g")).Code, DuelCode::NotFound);
  EXPECT_EQ(MatchesRequests(), before);

  // A nonempty id cannot be ruled out locally, so the service has to look the match up first.
  EXPECT_EQ(Await(service->Hint("nosuchmatch", 1)).Code, DuelCode::NotFound);
  EXPECT_EQ(MatchesRequests(), before + 1) << "one read of the match, no move";
}

TEST_F(PelmDuelServiceTest, FailuresOfTheFacadeBecomeDuelCodes) {
  const auto service = std::make_shared<Duels::PelmDuelService>();
  backend.Inject("/matches/v1/", Faults::Answer(503, "<html>down</html>", {{"Content-Type", "text/html"}}), 20);
  const DuelLobbyResult down = Await(service->List(""));
  // An HTML error page is not an answer from the matches service, so it counts as Offline, with
  // the reason kept in `NoAnswer`.
  EXPECT_EQ(down.Code, DuelCode::Offline);
  EXPECT_EQ(down.NoAnswer, DuelNoAnswer::ServerFailed);
  EXPECT_TRUE(down.Unanswered());
  // Cleared before the next injection, so the leftover 503 cannot answer in its place.
  backend.ClearFaults();

  backend.Inject("/matches/v1/", Faults::Answer(429, "", {{"Retry-After", "25"}}), 20);
  const DuelLobbyResult throttled = Await(service->List(""));
  EXPECT_EQ(throttled.Code, DuelCode::Throttled);
  // Taken from the Retry-After header, since the body is empty.
  EXPECT_EQ(throttled.RetryAfterSeconds, 25);
  backend.ClearFaults();

  backend.Inject("/matches/v1/", Faults::Answer(404, "{}"), 20);
  // The same 404 means two things: for the list the whole feature is unavailable, for one match
  // only that match is missing.
  EXPECT_EQ(Await(service->List("")).Code, DuelCode::Unavailable);
  EXPECT_EQ(Await(service->Get("m", {}, {})).Code, DuelCode::NotFound);
}

}  // namespace
}  // namespace Brackenhold::Testing
