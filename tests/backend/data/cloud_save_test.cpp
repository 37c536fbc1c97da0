/*
 * Runs SaveAsync and LoadAsync against the test backend and compares the answers with the device
 * copy in CloudSavePrefs. A save that succeeds gives a revision, which a later save can pass back
 * to replace exactly that copy. The device list is kept per player and holds only the player's own
 * saves. Faults are injected just before the call they should hit, and other players write through
 * raw requests that bypass the client.
 */
#include "backend/data/cloud_save/cloud_save.h"

#include "backend/core/user/user_prefs.h"
#include "backend/data/cloud_save/cloud_save_prefs.h"
#include "engine/storage/prefs.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Pelm::CloudSave;
using enum Pelm::Core::PelmExceptionErrorCode;

class CloudSaveTest : public BackendTest {
 public:
  // The save is posted as the other player, so neither the signed-in session nor its device list
  // is touched. The fixed value tells this copy from one the test wrote itself.
  TestBackend::Player OtherPlayerWith(const std::string& key, bool isPublic) {
    TestBackend::Player other = backend.RegisterPlayer();
    backend.Ask(other, "POST", "/cloudsave/",
                Json::Object({{"key", key}, {"value", "theirs"}, {"is_public", isPublic}}));
    return other;
  }
};

TEST_F(CloudSaveTest, AValueComesBackUnchangedAndTheLastWriteWins) {
  // A list under the key that names no player. It has to be gone by the end, when the player's own
  // list holds the save.
  Prefs::SetString("cloudsave_saves", "[]");
  SignIn();
  // Values that a careless round trip would change: an integer beyond 2^53, which a double cannot
  // hold exactly, a fraction of zero in 120.0, letters outside ASCII, a string that itself
  // contains JSON, and 0 and false, which must not pass for missing.
  for (const char* text :
       {R"({"ticks":638448068961234567,"share":0.8,"seconds":120.0,"name":"سارا"})", R"("{\"a\":1}")", "0", "false"}) {
    Await(SaveAsync("PlayerData", Json::Parse(text)));
    EXPECT_EQ(Await(LoadAsync("PlayerData")).value.Dump(), text);
    EXPECT_EQ(CloudSavePrefs::Load("PlayerData").value_or(Json()).Dump(), text);
  }
  // Four saves under one key leave one entry, since each replaces the last.
  EXPECT_EQ(CloudSavePrefs::Saves().size(), 1);
  EXPECT_FALSE(Prefs::HasKey("cloudsave_saves"));
}

// A save based on the revision that its load or last save gave replaces only that copy: once another write came, it
// is refused and stores nothing, and the revision of the copy that replaced it lets it through.
TEST_F(CloudSaveTest, ASaveBasedOnARevisionThatAnotherWriteReplacedIsRefused) {
  SignIn();
  const std::string first = Await(SaveAsync("PlayerData", Json::Parse(R"({"coins":1})")));
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(Await(LoadAsync("PlayerData")).revision, first);
  const std::string second = Await(SaveAsync("PlayerData", Json::Parse(R"({"coins":2})"), false, first));
  EXPECT_NE(second, first);

  // Writes on the server behind the client's back, so the revision in second is now stale as well
  // as first.
  backend.Server().Run("set-save", {CloudSavePrefs::UserID(), "PlayerData", R"({"coins":9})"});
  for (const std::string& stale : {first, second, std::string(R"("not a revision")")}) {
    EXPECT_THROW(Await(SaveAsync("PlayerData", Json::Parse(R"({"coins":3})"), false, stale)), SaveChangedException);
  }
  const SaveModel theirs = Await(LoadAsync("PlayerData"));
  EXPECT_EQ(theirs.value.Dump(), R"({"coins":9})");
  Await(SaveAsync("PlayerData", Json::Parse(R"({"coins":3})"), false, theirs.revision));
  EXPECT_EQ(Await(LoadAsync("PlayerData")).value.Dump(), R"({"coins":3})");
  // A base revision demands a copy to replace, so it is refused for a key never saved, too.
  EXPECT_THROW(Await(SaveAsync("Missing", 1, false, first)), SaveChangedException) << "no copy to replace";
}

TEST_F(CloudSaveTest, AnotherPlayersSaveIsReadOnlyWhenItIsPublic) {
  SignIn();
  const TestBackend::Player open = OtherPlayerWith("PublicProfile", true);
  const SaveModel save = Await(LoadAsync("PublicProfile", open.uuid, {DataScopes::PelmPublicUserInfo}));
  EXPECT_EQ(save.value, "theirs");
  const Pelm::Core::UserInfo owner = save.publicPlayerInfo.value_or(Pelm::Core::UserInfo());
  EXPECT_EQ(owner.public_id, open.publicId);
  EXPECT_FALSE(owner.properties);
  // Loading someone else's save leaves no trace in this player's device list.
  EXPECT_THAT(CloudSavePrefs::Saves(), testing::IsEmpty());

  // A private save is reported as not found, not as forbidden.
  EXPECT_THROW(Await(LoadAsync("PlayerData", OtherPlayerWith("PlayerData", false).uuid)),
               Pelm::Core::PelmNotFoundException);
}

TEST_F(CloudSaveTest, AKeyOrIdCannotAddParametersToTheQuery) {
  SignIn();
  const TestBackend::Player other = OtherPlayerWith("PublicProfile", true);
  // Put into the query unescaped, this key would ask for PublicProfile of the other player and
  // bring back "theirs". Getting "mine" shows that it travelled whole.
  const std::string key = "PublicProfile&user=" + other.uuid + "#+ ب";
  Await(SaveAsync(key, "mine"));
  EXPECT_EQ(Await(LoadAsync(key)).value, "mine");
  // Were the id split at the ampersand, the other player's public save would be found.
  EXPECT_EQ(AwaitFailure(LoadAsync("PublicProfile", other.uuid + "&x=1")).ErrorCode, NotFound);
}

TEST_F(CloudSaveTest, AFailedSaveSaysWhyAndCachesNothing) {
  EXPECT_STREQ(AwaitFailure(SaveAsync("k", 1)).what(), "PelmServices is not initialized. Cannot save data.");
  SignIn();
  EXPECT_EQ(AwaitFailure(SaveAsync("", 1)).ErrorCode, InvalidRequest);
  // An empty string is refused as a value, although 0 and false are accepted.
  EXPECT_EQ(AwaitFailure(SaveAsync("k", "")).ErrorCode, InvalidRequest);

  // A 200 alone does not make a save succeed: null and {} are failures as well. For a body that is
  // not JSON the message gives its length, not its text.
  const std::tuple<Fault, Pelm::Core::PelmExceptionErrorCode, const char*> cases[] = {
      {Faults::Answer(500, "oops"), TransportError,
       "Server returned error InternalServerError: (not JSON, 4 characters)"},
      {Faults::Answer(200, "null"), InvalidResponse, "Failed to save data"},
      {Faults::Answer(200, "{}"), InvalidResponse, "Failed to save data"},
      {Faults::Hang(), Timeout, "Request failed while saving data: Request timed out"},
  };
  for (const auto& [fault, code, message] : cases) {
    backend.Inject("/cloudsave/", fault);
    const auto failure = AwaitFailure(SaveAsync("k", 1));
    EXPECT_EQ(failure.ErrorCode, code);
    EXPECT_THAT(failure.what(), testing::StartsWith(message));
  }
  EXPECT_EQ(CloudSavePrefs::Load("k"), std::nullopt);
}

TEST_F(CloudSaveTest, ALateAnswerIsCachedForThePlayerWhoAskedEvenOverAnUnreadableList) {
  SignIn();
  const std::string asker = CloudSavePrefs::UserID();
  Prefs::SetString(CloudSavePrefs::SavesKey(asker), "[{");
  // The save starts under the asker and is awaited only after the user has changed, so its answer
  // must be filed under the player who asked, not the current one.
  const Task<std::string> saving = SaveAsync("k", 1);
  Pelm::Core::UserPrefs::SetUserInfo({.uuid = "successor"});
  Await(saving);
  // The unreadable list is replaced by one holding just this save.
  EXPECT_EQ(CloudSavePrefs::GetSaves(asker).size(), 1);
  EXPECT_EQ(CloudSavePrefs::Load("k"), std::nullopt);
}

// The list read or written last is kept, but what the store holds decides: a list written past it, damaged or gone
// is read anew, and what is never stored is not kept either.
TEST_F(CloudSaveTest, TheDeviceCopyIsWhatTheStoreHolds) {
  SignIn();
  const std::string player = CloudSavePrefs::UserID();
  CloudSavePrefs::Save({.key = "k", .value = 1, .revision = "r1"}, player);
  // The revision is not stored with the device copy, so the list in memory must not show it
  // either; otherwise a read would differ before and after a restart.
  EXPECT_EQ(CloudSavePrefs::GetSaves(player).at(0).revision, "");
  EXPECT_EQ(CloudSavePrefs::Load("k"), Json(1));
  Prefs::SetString(CloudSavePrefs::SavesKey(player), R"([{"key":"k","value":2}])");
  EXPECT_EQ(CloudSavePrefs::Load("k"), Json(2));
  // Damaged text gives nothing, not the value 2 read before it.
  Prefs::SetString(CloudSavePrefs::SavesKey(player), "[{");
  EXPECT_EQ(CloudSavePrefs::Load("k"), std::nullopt);
  CloudSavePrefs::Save("k", 3);
  Prefs::DeleteKey(CloudSavePrefs::SavesKey(player));
  EXPECT_EQ(CloudSavePrefs::Load("k"), std::nullopt);
}

}  // namespace
}  // namespace Brackenhold::Testing
