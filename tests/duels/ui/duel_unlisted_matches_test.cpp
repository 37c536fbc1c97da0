#include "duels/ui/duel_unlisted_matches.h"

#include "backend/core/user/user_prefs.h"
#include "duel_ui_test.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Testing {
namespace {

using Duels::Core::DuelCode;
using Duels::Core::DuelFeeStatus;
using Duels::Core::DuelMatch;
using Duels::Core::DuelMatchResult;
using Duels::Core::DuelStatus;
namespace DuelHearts = Duels::Ui::DuelHearts;
namespace DuelHub = Duels::DuelHub;
namespace DuelUnlistedMatches = Duels::Ui::DuelUnlistedMatches;

/// Answers each match read from a table by id; an id that is not in it has no answer.
class ReadsById : public ScriptedDuelService {
 public:
  std::map<std::string, DuelMatchResult> answers;
  std::vector<std::string> read;

  Task<DuelMatchResult> Get(std::string id, std::optional<int>, std::optional<Duels::Core::DuelPresence>) override {
    read.push_back(id);
    const auto found = answers.find(id);
    return Done(found == answers.end() ? DuelMatchResult::Fail<DuelMatchResult>(DuelCode::Offline) : found->second);
  }
};

class DuelUnlistedMatchesTest : public DuelUiTest {
 protected:
  static void SignIn(std::string account) { Pelm::Core::UserPrefs::SetUserInfo({.uuid = std::move(account)}); }

  /// As the game starts: the player signed in, the service in the hub and the settlements hooked.
  void Start() {
    SignIn("me");
    DuelHub::SetService(reads);
    DuelHearts::Hook();
    Duels::Ui::DuelFlow::HookUnsentPayments();
    DuelUnlistedMatches::Hook();
  }

  void PayFor(const std::string& id) {
    const DuelMatch due = WithFee(Match(id), DuelFeeStatus::Due);
    DuelHearts::Settle(&due);
  }

  static DuelMatchResult Found(const DuelMatch& match) {
    DuelMatchResult result;
    result.Code = DuelCode::Ok;
    result.Match = match;
    return result;
  }

  void ReadLobby(std::vector<DuelMatch> matches) {
    Task<bool> read = DuelHub::RefreshLobby();
    Duels::Core::DuelLobbyResult lobby;
    lobby.Matches = std::move(matches);
    reads->list.SetResult(lobby);
    Await(read);
    RunFrames();
  }

  std::shared_ptr<ReadsById> reads = std::make_shared<ReadsById>();
};

// A heart paid for a match, and coins paid by an earlier run for a move that went out unanswered, are still owed
// when the lobby no longer lists their matches (ended days ago, or deleted from the list): each is read by itself,
// and settles as a listed match would; a match the server no longer has drops what was stored for it.
TEST_F(DuelUnlistedMatchesTest, AnOwedMatchTheLobbyNoLongerListsIsReadAndSettled) {
  PayFor("refunded");
  PayFor("played");
  PayFor("gone");
  PayFor("listed");
  ASSERT_EQ(hearts, 0);
  // An earlier run's payment, as the store holds it.
  Prefs::SetString("Duels.UnsentPayments",
                   R"([{"match":"hinted","move":"Hint","round":2,"type":"Coin","amount":40,"source":"duel"}])");
  Start();

  auto refunded = WithFee(Match("refunded", DuelStatus::Ended), DuelFeeStatus::RefundOwed);
  auto played = WithFee(Match("played", DuelStatus::Ended), DuelFeeStatus::Paid);
  auto hinted = Match("hinted", DuelStatus::Ended);
  hinted.LastRound = Duels::Core::DuelRound{.Number = 2};
  reads->answers = {{"refunded", Found(refunded)},
                    {"played", Found(played)},
                    {"hinted", Found(hinted)},
                    {"gone", DuelMatchResult::Fail<DuelMatchResult>(DuelCode::NotFound)}};
  const int coinsBefore = coins;
  ReadLobby({WithFee(Match("refunded"), DuelFeeStatus::Paid), WithFee(Match("played"), DuelFeeStatus::Paid),
             WithFee(Match("gone"), DuelFeeStatus::Paid), WithFee(Match("listed"), DuelFeeStatus::Paid),
             Match("hinted")});
  EXPECT_TRUE(reads->read.empty()) << "all listed";
  ReadLobby({WithFee(Match("listed"), DuelFeeStatus::Paid)});

  EXPECT_EQ(reads->read, (std::vector<std::string>{"refunded", "played", "gone", "hinted"}));
  EXPECT_EQ(hearts, 1) << "the refund owed for the unlisted match";
  EXPECT_EQ(coins, coinsBefore + 40) << "the hint never landed";
  EXPECT_EQ(service->settled.size() + reads->settled.size(), 1U);
  EXPECT_EQ(DuelHearts::List(DuelHearts::PaidKey), (std::vector<std::string>{"refunded", "listed"}));
  EXPECT_EQ(Prefs::Find("Duels.UnsentPayments"), nullptr);
  EXPECT_TRUE(DuelUnlistedMatches::Unlisted().empty());
  EXPECT_FALSE(DuelHub::Holds("refunded")) << "the lobby shows what the server lists";

  ReadLobby({WithFee(Match("listed"), DuelFeeStatus::Paid)});
  EXPECT_EQ(reads->read.size(), 4U) << "once a run";
  EXPECT_EQ(hearts, 1);
}

// Without an answer nothing is dropped, and the next lobby read asks again; another player who signs in on the phone
// never asks for the first one's matches, which wait for that player.
TEST_F(DuelUnlistedMatchesTest, OnlyThePlayerAMatchWasListedForReadsItUntilItIsAnswered) {
  PayFor("away");
  Start();
  ReadLobby({WithFee(Match("away"), DuelFeeStatus::Paid)});
  ReadLobby({});
  EXPECT_EQ(reads->read, std::vector<std::string>{"away"});
  EXPECT_EQ(DuelHearts::List(DuelHearts::PaidKey), std::vector<std::string>{"away"});

  reads->answers = {{"away", Found(WithFee(Match("away", DuelStatus::Ended), DuelFeeStatus::RefundOwed))}};
  SignIn("someone else");
  ReadLobby({});
  EXPECT_EQ(reads->read.size(), 1U);
  EXPECT_EQ(hearts, 3);

  SignIn("me");
  ReadLobby({});
  EXPECT_EQ(reads->read, (std::vector<std::string>{"away", "away"}));
  EXPECT_EQ(hearts, 4);
  EXPECT_EQ(Prefs::Find(DuelUnlistedMatches::OwnersKey), nullptr) << "owed nothing, its owner is forgotten";
}

}  // namespace
}  // namespace Brackenhold::Testing
