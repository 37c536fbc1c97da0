#include "engine/net/http.h"

#include <httplib.h>

#include <atomic>
#include <thread>

#include "engine/core/gzip.h"
#include "engine/core/service.h"
#include "engine/net/in_process_transport.h"
#include "engine/net/network_transport.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using testing::HasSubstr;

class HttpTest : public EngineTest {
 protected:
  static void Serve(InProcessTransport::Server server) {
    Provide<HttpTransport>(std::make_shared<InProcessTransport>(std::move(server)));
  }
};

TEST_F(HttpTest, ARequestLeavesAfterItsFramesSaves) {
  std::string onDisk;
  Serve([&](const HttpRequest&) {
    onDisk = Files::Read(DataFolder() / "prefs.db-wal");
    return HttpReply{};
  });
  const auto sent = Http::Send({.url = "https://a.test/"});
  Prefs::SetString("written", "after the call");
  EXPECT_TRUE(Await(sent).IsOk());
  EXPECT_THAT(onDisk, HasSubstr("after the call"));
}

TEST_F(HttpTest, AStalledCallEndsByTimeOutCancellationOrLosingTheNetwork) {
  Serve([](const HttpRequest&) { return HttpReply{.body = "half", .hangs = true}; });
  const CancellationSource cancellation;
  const auto limited = Http::Send({.url = "https://a.test/", .timeoutSeconds = 2});
  const auto canceled = Http::Send({.url = "https://a.test/"}, cancellation.Token());
  const HttpCall watched({.url = "https://a.test/"});
  RunFor(1.9);
  EXPECT_FALSE(limited.IsDone());
  EXPECT_EQ(watched.Response().downloadedBytes, 4);
  EXPECT_EQ(Await(limited, 0.2).error, "Request timeout");

  cancellation.Cancel();
  EXPECT_EQ(Await(canceled).error, "Request aborted");

  Http::SetOnline(false);
  EXPECT_EQ(watched.Response().result, HttpResult::ConnectionError);
  EXPECT_THAT(Await(Http::Send({.url = "https://a.test/"})).error, HasSubstr("resolve"));
}

TEST_F(HttpTest, OnlyWellFormedWebRequestsAreSent) {
  Serve([](const HttpRequest&) { return HttpReply{}; });
  EXPECT_FALSE(Await(Http::Send({.url = "file://localhost/etc/passwd"})).IsOk());
  EXPECT_FALSE(Await(Http::Send({.method = "GET / HTTP/1.1\r\n", .url = "https://a.test/"})).IsOk());
  EXPECT_THROW(HttpHeaders().Set("If-Range", "a\r\nEvil: 1"), std::invalid_argument);
}

class NetworkTest : public EngineTest {
 protected:
  void OnRunStarted() override { Provide<HttpTransport>(std::make_shared<NetworkTransport>()); }

  ~NetworkTest() override { Stop(); }

  void Listen() {
    _origin = fmt::format("http://127.0.0.1:{}", server.bind_to_any_port("127.0.0.1"));
    _thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }

  void Stop() {
    server.stop();
    if (_thread.joinable()) _thread.join();
  }

  HttpResponse Fetch(HttpRequest request) {
    request.url = _origin + request.url;
    const HttpCall call(std::move(request));
    while (!call.IsDone()) RunFrames();
    return call.Response();
  }

  httplib::Server server;

 private:
  std::string _origin;
  std::thread _thread;
};

TEST_F(NetworkTest, MethodsHeadersAndBodiesTravelUntouched) {
  const std::string packed = Gzip("words");
  server.Delete("/echo", [](const httplib::Request& request, httplib::Response& response) {
    response.status = 409;
    response.set_header("X-Seen", request.get_header_value("X-Sent"));
    response.body = request.body;
  });
  server.Get("/pack", [&](const httplib::Request& request, httplib::Response& response) {
    if (request.has_header("If-None-Match")) return void(response.status = 304);
    response.set_header("Content-Encoding", "gzip");
    response.set_content(packed, "application/gzip");
  });
  Listen();

  const HttpResponse echo =
      Fetch({.method = "DELETE", .url = "/echo", .headers = {{"X-Sent", "a: b"}}, .body = packed});
  EXPECT_EQ(echo.result, HttpResult::ProtocolError);
  EXPECT_EQ(echo.status, 409);
  EXPECT_EQ(echo.headers.Find("x-seen"), "a: b");
  EXPECT_EQ(echo.body, packed);
  EXPECT_EQ(Fetch({.url = "/pack"}).body, packed);
  EXPECT_EQ(Fetch({.url = "/pack", .headers = {{"If-None-Match", "\"1\""}}}).status, 304);

  const Path file = DataFolder() / "download";
  Files::Write(file, "start");
  EXPECT_EQ(Fetch({.url = "/pack", .downloadTo = file, .appendToFile = true}).body, "");
  EXPECT_EQ(Files::Read(file), "start" + packed);
}

TEST_F(NetworkTest, OnlyAFailureBeforeSendingIsWordedAsOne) {
  std::atomic<int> posts = 0;
  server.Post("/pay", [&](const httplib::Request&, httplib::Response& response) {
    ++posts;
    response.set_content_provider(100, "text/plain",
                                  [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
  });
  Listen();
  EXPECT_EQ(Fetch({.method = "POST", .url = "/pay", .body = "1"}).error, "The transfer was interrupted");
  EXPECT_EQ(posts, 1);

  Stop();
  EXPECT_EQ(Fetch({.method = "POST", .url = "/pay", .body = "1"}).error, "Cannot connect to the host");
}

}  // namespace
}  // namespace Brackenhold::Testing
