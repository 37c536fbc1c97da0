// The client against the local backend over real sockets. The clock stands still, so no time-out can interfere.

#include <arpa/inet.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "backend/core/data_utils.h"
#include "engine/core/service.h"
#include "engine/net/http.h"
#include "engine/net/network_transport.h"
#include "engine/storage/files.h"
#include "local_backend/serve/certificate.h"
#include "local_backend/serve/tls_server.h"
#include "platform/desktop/desktop_messaging.h"
#include "platform/desktop/network.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Pelm::Core {
namespace {

/// A port that is taken and not listened on, so that it refuses connections.
class ClosedPort {
 public:
  // The port is left at zero, so the system picks a free one; getsockname then writes it back into
  // _address, where Number finds it. As listen isn't called, a connection attempt is refused.
  ClosedPort() {
    socklen_t size = sizeof(_address);
    EXPECT_EQ(bind(_socket, reinterpret_cast<sockaddr*>(&_address), size), 0);
    getsockname(_socket, reinterpret_cast<sockaddr*>(&_address), &size);
  }
  // Holding the socket until here keeps the port taken, so that no other program can start to
  // answer on it during the test.
  ~ClosedPort() { close(_socket); }

  // The address holds the port in network byte order.
  int Number() const { return ntohs(_address.sin_port); }

 private:
  int _socket = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in _address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
};

class TlsTest : public Testing::BackendTest {
 protected:
  // Replaces the base step instead of extending it, since these tests need the real transport.
  void OnRunStarted() override { Platform::Desktop::ConnectToNetwork(folder); }

  // Turns the client's loop in steps of a tenth of a microsecond until the task is done. The
  // answer needs real time to cross the socket, while the game's clock barely moves however many
  // turns that takes.
  template <class T>
  T AwaitNetwork(Task<T> task) {
    while (!task.IsDone()) RunFor(1e-7, 1e-7);
    return task.Result();
  }

  // The command prints one line per player, so the line ends are the count.
  int PlayerCount() { return static_cast<int>(std::ranges::count(backend.Server().Run("list-players"), '\n')); }

  const Path folder = backend.Server().options.folder;
  const LocalBackend::TlsServer server{backend.Server()};
};

TEST_F(TlsTest, TheClientRegistersOnceAndComesBackAsTheSamePlayer) {
  // The second round starts from what the first one stored. One player at the end means that it
  // signed in again without registering.
  for (int run = 0; run < 2; ++run) {
    AwaitNetwork(PelmServices::InitializeAwaitableAsync());
    EXPECT_TRUE(PelmServices::Ready());
    Restart();
  }
  EXPECT_EQ(PlayerCount(), 1);

  // 2 << 20 is 2097152 bytes, above what the server takes. The client must still receive the
  // refusal with its JSON body, not just a broken connection.
  const HttpResponse huge =
      AwaitNetwork(DataUtils::Send({.method = "POST", .route = "/users/", .body = std::string(2 << 20, ' ')}));
  EXPECT_EQ(huge.status, 413);
  EXPECT_TRUE(Json::Parse(huge.body).Has("detail"));
}

TEST_F(TlsTest, AnotherCertificateOrAnotherHostIsRefused) {
  EXPECT_EQ(AwaitNetwork(Http::Send({.url = "https://api.other.test/api/users/"})).error, "SSL handshake failed");
  // The right server on the right port, but asked for by an address: reaching it isn't enough, the
  // host must match as well.
  EXPECT_EQ(AwaitNetwork(Http::Send({.url = fmt::format("https://127.0.0.1:{}/", server.Port())})).error,
            "SSL handshake failed");

  // Overwrites the file that the client takes its trusted certificate from, while the running
  // server keeps the one it started with. The two no longer match, so sign-in fails before a
  // registration can reach the backend.
  Files::Write(folder / "certificate.pem", LocalBackend::Certificate::Make({"pelm.test"}).certificatePem);
  AwaitNetwork(PelmServices::InitializeAwaitableAsync());
  EXPECT_FALSE(PelmServices::Ready());
  EXPECT_EQ(PlayerCount(), 0);
}

TEST_F(TlsTest, AHostThatRefusesConnectionsIsPassedOverAndParked) {
  const ClosedPort closed;
  ApiHost::SetAlternateHosts({"api-two.pelm.test"});
  // Sends the alternate host to the real server and every other host to the closed port, so the
  // default host refuses while the alternate answers.
  Provide<HttpTransport>(std::make_shared<NetworkTransport>([&](const std::string& host) {
    return LoopbackServer{host == "api-two.pelm.test" ? server.Port() : closed.Number(),
                          Files::Read(folder / "certificate.pem")};
  }));
  AwaitNetwork(PelmServices::InitializeAwaitableAsync());
  for (int call = 0; call < 2; ++call) {
    // Within the run the default host stays the current one although the calls succeed through the
    // alternate. The choice shows after the restart below, when the alternate is the current host
    // from the beginning.
    EXPECT_EQ(ApiHost::CurrentHost(), "api-default.pelm.test");
    clock->Advance(2);
    EXPECT_TRUE(AwaitNetwork(DataUtils::Send({.route = "/users/"})).IsOk());
  }
  Restart();
  EXPECT_EQ(ApiHost::CurrentHost(), "api-two.pelm.test");
}

TEST_F(TlsTest, AServedRouteWhoseFaultSwitchIsOnCutsTheConnectionOrAnswersItsFault) {
  // Goes through Http directly and without a token, so the result is what the server sent. This is
  // also why a working route answers 401 at the end.
  const auto fetch = [&] { return AwaitNetwork(Http::Send({.url = "https://api-default.pelm.test/api/users/"})); };
  backend.Server().Run("fault", {"GET users/", "drop"});
  EXPECT_EQ(fetch().result, HttpResult::ConnectionError);
  backend.Server().Run("fault", {"GET users/", "503", "30"});
  const HttpResponse unavailable = fetch();
  EXPECT_EQ(unavailable.status, 503);
  EXPECT_EQ(unavailable.headers.Find("Retry-After"), "30");
  backend.Server().Run("fault", {"GET users/", "off"});
  EXPECT_EQ(fetch().status, 401) << "the route answers again";
}

// A device's ask of its outbox that finds no push is held until one comes, so that the game waiting for pushes sleeps
// meanwhile instead of asking again and again.
TEST_F(TlsTest, AnEmptyOutboxHoldsTheAskUntilAPushComes) {
  AwaitNetwork(PelmServices::InitializeAwaitableAsync());
  const std::string players = backend.Server().Run("list-players");
  // The first line of the list is the player just registered, as a JSON object.
  const std::string player = Json::Parse(players.substr(0, players.find('\n')))["uuid"].ToString();
  // Enters the device straight into the database. Its token, 'held', is what the ask below names
  // to find its outbox.
  backend.Server().Db().Execute("INSERT INTO push_devices VALUES ('held', ?, 'desktop', 'en', '[]', '[]', 0)",
                                {player});
  Task<HttpResponse> held = Http::Send({.method = "POST",
                                        .url = Platform::Desktop::DesktopMessaging::OutboxUrl(),
                                        .body = Json::Object({{"token", "held"}, {"wait", 30}}).Dump()});
  // Half a second of real time, 50 times 10 ms, since the game's clock hardly moves. An outbox
  // that didn't hold the ask would have answered by then.
  for (int look = 0; look < 50; ++look) {
    RunFor(1e-7, 1e-7);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(held.IsDone()) << "an empty outbox answered at once";

  // Pushed while the ask is open, so the message has to travel in the answer to that same request.
  backend.Server().Run("push", {player, "test"});
  const Json messages = Json::Parse(AwaitNetwork(std::move(held)).body)["messages"];
  ASSERT_EQ(messages.Size(), 1U);
  EXPECT_EQ(messages[0]["title"].ToString(), "Test");
}

}  // namespace
}  // namespace Brackenhold::Pelm::Core
