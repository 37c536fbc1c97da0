/*
 * Switches faults on for single routes with an operator command, then sends ordinary player
 * requests and checks both the answer and whether the backend applied the request behind it. The
 * fixture saves through the POST route and looks through the GET route of the same path, so a
 * switch on the first leaves the second free to tell the truth. Switches stay on until they are
 * replaced, turned off or cleared, and later steps of a test build on those set before.
 */
#include "local_backend/call.h"
#include "support/backend/backend_test.h"
#include "temp_folder/temp_folder.h"

namespace Brackenhold::Testing {
namespace {

using LocalBackend::Refusal;

/// A save that comes back from the load route only when the backend applied it.
class FaultSwitchesTest : public BackendTest {
 protected:
  HttpReply Save(std::string_view key) {
    return backend.Ask(player, "POST", "/cloudsave/", Json::Object({{"key", key}, {"value", 1}, {"is_public", false}}));
  }
  bool IsSaved(std::string_view key) {
    return backend.Ask(player, "GET", "/cloudsave/?key=" + std::string(key)).status == 200;
  }
  // Arguments are a route with an optional method before it, then the kind, then for a status an
  // optional Retry-After value.
  std::string Fault(std::vector<std::string> arguments) { return backend.Server().Run("fault", arguments); }

  TestBackend::Player player = backend.RegisterPlayer();
};

TEST_F(FaultSwitchesTest, EachKindAnswersAsItSaysAndOnlyADroppedAnswerIsApplied) {
  struct Case {
    const char* kind;
    bool applied;
    std::function<bool(const HttpReply&)> answered;
  };
  // A dropped answer is the one kind that is applied: the reply is lost after the route has run,
  // while the others stand in for the route.
  const std::vector<Case> cases = {
      {"refuse", false, [](const HttpReply& reply) { return reply.failure == HttpFailure::CannotConnect; }},
      {"hang", false, [](const HttpReply& reply) { return reply.hangs; }},
      {"drop", true,
       [](const HttpReply& reply) { return reply.status == 0 && reply.failure == HttpFailure::Interrupted; }},
      {"garbage", false,
       [](const HttpReply& reply) { return reply.status == 200 && !Json::TryParse(reply.body).has_value(); }},
      {"503", false,
       [](const HttpReply& reply) {
         return reply.status == 503 && reply.headers.Find("Content-Type") == "text/html" &&
                !Json::TryParse(reply.body).has_value() && !reply.headers.Find("Retry-After");
       }},
  };
  for (const Case& test : cases) {
    // A key for each kind keeps the cases apart: Key_drop is stored, and under a shared key it
    // would make the garbage and 503 cases look applied as well.
    const std::string key = std::string("Key_") + test.kind;
    // Setting a kind replaces the one the route had, so nothing is cleared between the cases.
    Fault({"POST cloudsave/", test.kind});
    EXPECT_TRUE(test.answered(Save(key))) << test.kind;
    EXPECT_EQ(IsSaved(key), test.applied) << test.kind << ": the load route has no switch";
  }
  Fault({"POST cloudsave/", "off"});
  EXPECT_EQ(Save("Key_off").status, 200);
  EXPECT_TRUE(IsSaved("Key_off"));
}

TEST_F(FaultSwitchesTest, AStatusCanAskToBeTriedLaterAndARefusalOfTheRouteIsDroppedToo) {
  // The route is written with its /api/ prefix here and without it in the other tests; both forms
  // name the same route.
  Fault({"GET /api/socialization/friend-requests/", "429", "1000"});
  const HttpReply limited = backend.Ask(player, "GET", "/socialization/friend-requests/?list=friends");
  EXPECT_EQ(limited.status, 429);
  EXPECT_EQ(limited.headers.Find("Retry-After"), "1000");

  Fault({"POST cloudsave/", "drop"});
  const HttpReply refused = backend.Ask(player, "POST", "/cloudsave/", Json::Object({{"key", ""}}));
  EXPECT_EQ(refused.failure, HttpFailure::Interrupted) << "the route's own 400 is lost as well";
}

TEST_F(FaultSwitchesTest, ASwitchHoldsForItsRouteAloneAndForEveryMethodWhenNoneIsNamed) {
  Fault({"cloudsave/", "refuse"});
  EXPECT_TRUE(Save("Key").failure);
  EXPECT_EQ(backend.Ask(player, "GET", "/cloudsave/?key=Key").failure, HttpFailure::CannotConnect);
  EXPECT_EQ(backend.Ask(player, "GET", "/users/").status, 200);

  // Now two switches cover this path. GET finds its own and gets 404, while POST has none of its
  // own and still falls under the refusal set without a method.
  Fault({"GET cloudsave/", "404"});
  EXPECT_EQ(backend.Ask(player, "GET", "/cloudsave/?key=Key").status, 404) << "the method's own switch comes first";
  EXPECT_TRUE(Save("Key").failure);

  Fault({"POST matches/v1/some-match/move/", "hang"});
  EXPECT_TRUE(backend.Ask(player, "POST", "/matches/v1/another/move/", Json::Object()).hangs)
      << "a path names the route that answers it, whatever its ids";
  // Three switches are on by now: cloudsave/ for all methods, GET cloudsave/, and the move route.
  // The answer begins with that count.
  EXPECT_THAT(backend.Server().Run("clear-faults"), testing::StartsWith("3 "));
  EXPECT_EQ(Save("Key").status, 200);
}

TEST_F(FaultSwitchesTest, AnotherProcessOnTheFolderSeesTheSwitchesAndBadInputIsRefused) {
  // A second backend object on the same folder and clock stands in for the other process: what it
  // switches can reach the first one through the folder.
  LocalBackend::Backend other(LocalBackend::Options::FromSettings(backend.Server().options.folder, clock));
  other.Run("fault", {"POST cloudsave/", "garbage"});
  // Garbage comes with status 200, so the status can't tell whether the fault was active; the
  // missing save does.
  EXPECT_EQ(Save("Key").status, 200);
  EXPECT_FALSE(IsSaved("Key"));
  other.Run("clear-faults");
  EXPECT_EQ(Save("Key").status, 200);
  EXPECT_TRUE(IsSaved("Key"));

  // In order: an unknown route, a method the route lacks, no route, a word too many, an unknown
  // kind, a number that is no status, a delay for a kind that takes none, and a delay that is no
  // number.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"POST nowhere/", "drop"},
                                                                                   {"PUT cloudsave/", "drop"},
                                                                                   {"", "drop"},
                                                                                   {"POST cloudsave/ extra", "drop"},
                                                                                   {"cloudsave/", "explode"},
                                                                                   {"cloudsave/", "99"},
                                                                                   {"cloudsave/", "drop", "5"},
                                                                                   {"cloudsave/", "429", "soon"}}) {
    EXPECT_THROW(Fault(bad), Refusal) << bad[0] << " " << bad[1];
  }
  EXPECT_EQ(Save("Key").status, 200) << "nothing was switched";
}

}  // namespace
}  // namespace Brackenhold::Testing
