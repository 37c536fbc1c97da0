// The client against answers spoiled on the wire, over real sockets. The clock stands still, so only the network's
// own ends can end a call.
#include "support/backend/hostile_wire.h"

#include "backend/core/data_utils.h"
#include "backend/core/user/user_api_handler.h"
#include "backend/data/remote_config/remote_config.h"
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

  /// The failure's message.
  std::string AwaitFailureOnTheNetwork(const AnyTask& task) {
    while (!task.IsDone()) RunFor(1e-7, 1e-7);
    if (!task.Error()) throw std::runtime_error("The task did not fail");
    return Pelm::Core::AsPelmException(task.Error()).what();
  }

  HostileWire wire{backend.Server()};
};

TEST_F(HostileWireTest, AnAnswerCutOffOrEndlessFailsAndLittleOfItIsKeptOrQuoted) {
  const Task<> signIn = Pelm::Core::PelmServices::InitializeAwaitableAsync();
  while (!signIn.IsDone()) RunFor(1e-7, 1e-7);
  ASSERT_TRUE(Pelm::Core::PelmServices::Ready());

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

}  // namespace
}  // namespace Brackenhold::Testing
