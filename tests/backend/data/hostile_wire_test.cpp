// The client against answers spoiled on the wire, over real sockets. The clock stands still, so only the network's
// own ends can end a call.
#include "support/backend/hostile_wire.h"

#include "backend/core/data_utils.h"
#include "backend/core/user/user_api_handler.h"
#include "backend/data/remote_config/remote_config.h"
#include "backend/data/storage/storage.h"
#include "engine/core/service.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

using Pelm::Core::ApiRequest;

class HostileWireTest : public BackendTest {
 protected:
  void OnRunStarted() override {
    Provide<HttpTransport>(std::make_shared<NetworkTransport>([this](const std::string&) { return wire.Loopback(); }));
  }

  void SignIn() {
    AwaitOnTheNetwork(Pelm::Core::PelmServices::InitializeAwaitableAsync());
    ASSERT_TRUE(Pelm::Core::PelmServices::Ready());
  }

  void AwaitOnTheNetwork(const AnyTask& task) {
    while (!task.IsDone()) RunFor(1e-7, 1e-7);
  }

  /// The failure's message.
  std::string AwaitFailureOnTheNetwork(const AnyTask& task) {
    AwaitOnTheNetwork(task);
    if (!task.Error()) throw std::runtime_error("The task did not fail");
    return Pelm::Core::AsPelmException(task.Error()).what();
  }

  HostileWire wire{backend.Server()};
};

TEST_F(HostileWireTest, AnAnswerCutOffOrEndlessFailsAndLittleOfItIsKeptOrQuoted) {
  SignIn();

  for (const HostileWire::Spoil spoil : {HostileWire::Spoil::CutHalfway, HostileWire::Spoil::Endless}) {
    wire.spoil = spoil;
    for (const AnyTask& call :
         {AnyTask(Pelm::Core::UserApiHandler::FetchPlayerInfo()), AnyTask(Pelm::RemoteConfig::FetchRemoteConfig())}) {
      const std::string failure = AwaitFailureOnTheNetwork(call);
      EXPECT_LE(failure.size(), 1000U) << failure.substr(0, 1000);
    }
  }
  EXPECT_THAT(log, testing::Each(testing::SizeIs(testing::Lt(4096))));
  // Far less than the endless body's first 64 megabytes, although the sockets' buffers hold a few.
  EXPECT_LE(wire.endlessBytesSent, 16 * ApiRequest::kMaxAnswerBytes) << "the client hangs up";
}

TEST_F(HostileWireTest, ARequestLostOnAConnectionKeptAliveGoesOutOnceMoreOnlyWithoutABody) {
  SignIn();
  // Checked all at once, the packs leave more connections kept alive than libcurl tries again on.
  std::vector<Task<Pelm::Storage::PackAnswer>> burst;
  for (int check = 0; check < 8; ++check) burst.push_back(Pelm::Storage::GetPack("words.english", 0));
  for (const auto& check : burst) AwaitOnTheNetwork(check);

  wire.spoil = HostileWire::Spoil::ResetKeptAlive;
  const Task<Pelm::Storage::PackAnswer> check = Pelm::Storage::GetPack("words.english", 0);
  AwaitOnTheNetwork(check);
  EXPECT_FALSE(check.Error()) << Pelm::Core::AsPelmException(check.Error()).what();

  wire.spoil = HostileWire::Spoil::ResetAll;
  const int posts = wire.Arrived("POST");
  EXPECT_EQ(AwaitFailureOnTheNetwork(Pelm::RemoteConfig::FetchRemoteConfig()),
            "No answer: The transfer was interrupted");
  EXPECT_EQ(wire.Arrived("POST"), posts + 1) << "sent once";
  EXPECT_EQ(AwaitFailureOnTheNetwork(Pelm::Storage::GetPack("words.english", 0)),
            "No answer: The transfer was interrupted");
}

}  // namespace
}  // namespace Brackenhold::Testing
