/*
 * Drives HTTP calls through both transports: HttpTest answers them inside the process from a
 * lambda, NetworkTest over the loopback address from an httplib server on a thread of its own. A
 * network test registers its handlers, calls Listen, and then sends. Answers reach a call while
 * frames run, or while Poll is called on a transport that the test holds itself. Handlers run on
 * the server's threads, so the counters and flags they share with a test are atomic, and Stop has
 * to end them before the fixture's members go.
 */
#include "engine/net/http.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <semaphore>
#include <set>
#include <thread>

#include "engine/core/gzip.h"
#include "engine/core/service.h"
#include "engine/core/workers.h"
#include "engine/net/in_process_transport.h"
#include "engine/net/network_transport.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "support/engine_test.h"
#include "support/loop_pace.h"

namespace Brackenhold::Testing {
namespace {

using testing::HasSubstr;

class HttpTest : public EngineTest {
 protected:
  // Replaces the transport service, so it has to come before the first Send of a test.
  static void Serve(InProcessTransport::Server server) {
    Provide<HttpTransport>(std::make_shared<InProcessTransport>(std::move(server)));
  }
};

TEST_F(HttpTest, ARequestLeavesAfterItsFramesSaves) {
  std::string onDisk;
  Serve([&](const HttpRequest&) {
    // Reads the database's write-ahead log, where a commit stands before it is moved into the main
    // file. This happens at the moment the request reaches the server.
    onDisk = Files::Read(DataFolder() / "prefs.db-wal");
    return HttpReply{};
  });
  // The call is made first and the preference written second, in the same frame. The server still
  // finds the text on disk, so the request is held back until the frame's saves are done.
  const auto sent = Http::Send({.url = "https://a.test/"});
  Prefs::SetString("written", "after the call");
  EXPECT_TRUE(Await(sent).IsOk());
  EXPECT_THAT(onDisk, HasSubstr("after the call"));
}

TEST_F(HttpTest, AStalledCallEndsByTimeOutCancellationOrLosingTheNetwork) {
  // Four bytes of body arrive and then nothing more, so these calls can end by outside causes
  // alone.
  Serve([](const HttpRequest&) { return HttpReply{.body = "half", .hangs = true}; });
  const CancellationSource cancellation;
  const auto limited = Http::Send({.url = "https://a.test/", .timeoutSeconds = 2});
  const auto canceled = Http::Send({.url = "https://a.test/"}, cancellation.Token());
  const HttpCall watched({.url = "https://a.test/"});
  // Just short of the limit of 2 seconds: the limited call is still open at 1.9 and has to end
  // within the 0.2 that follow, by 2.1.
  RunFor(1.9);
  EXPECT_FALSE(limited.IsDone());
  // The bytes of "half" are counted while the call is still under way.
  EXPECT_EQ(watched.Response().downloadedBytes, 4);
  EXPECT_EQ(Await(limited, 0.2).error, "Request timeout");

  cancellation.Cancel();
  EXPECT_EQ(Await(canceled).error, "Request aborted");

  // Going offline ends the open call at once, with no frame in between, and a call made afterwards
  // fails as if the host's name could not be resolved.
  Http::SetOnline(false);
  EXPECT_EQ(watched.Response().result, HttpResult::ConnectionError);
  EXPECT_THAT(Await(Http::Send({.url = "https://a.test/"})).error, HasSubstr("resolve"));
}

TEST_F(HttpTest, OnlyWellFormedWebRequestsAreSent) {
  Serve([](const HttpRequest&) { return HttpReply{}; });
  EXPECT_FALSE(Await(Http::Send({.url = "file://localhost/etc/passwd"})).IsOk());
  // Spaces and a line break in the method would spill into the rest of the request's head, so the
  // call fails instead of being sent.
  EXPECT_FALSE(Await(Http::Send({.method = "GET / HTTP/1.1\r\n", .url = "https://a.test/"})).IsOk());
  // A header is checked as it is set, and refused by an exception, since a line break in its value
  // would begin another header.
  EXPECT_THROW(HttpHeaders().Set("If-Range", "a\r\nEvil: 1"), std::invalid_argument);
}

class NetworkTest : public EngineTest {
 protected:
  void OnRunStarted() override { Provide<HttpTransport>(std::make_shared<NetworkTransport>()); }

  // A std::thread destroyed while joinable ends the process, and the handlers use this object's
  // members, so the server is stopped here first.
  ~NetworkTest() override { Stop(); }

  // Starts the server on a port that the system picks. The port is bound before the thread starts,
  // so the address is complete, and the method returns once the server runs, so a request or a
  // Stop right after it finds it ready.
  void Listen() {
    // Longer than any wait here, so that only the client's hanging up ends a body.
    server.set_write_timeout(std::chrono::seconds(60));
    _origin = fmt::format("http://127.0.0.1:{}", server.bind_to_any_port("127.0.0.1"));
    _thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }

  // Ends the server and waits for its thread. The flag is set first, or a handler waiting for it
  // would hold up the join for as long as WaitFor allows. A second call does no harm, which
  // matters because a test may stop the server before the destructor does.
  void Stop() {
    released = true;
    server.stop();
    if (_thread.joinable()) _thread.join();
  }

  // Takes a request whose url is a path, puts the server's address before it and runs frames until
  // the call has ended, well or badly.
  HttpResponse Fetch(HttpRequest request) {
    request.url = _origin + request.url;
    const HttpCall call(std::move(request));
    while (!call.IsDone()) RunFrames();
    return call.Response();
  }

  std::string Url(std::string_view path) const { return _origin + std::string(path); }

  /// Serves `path` with a body that never ends, written as fast as it is taken, until the client hangs up.
  void ServeEndless(const std::string& path) {
    server.Get(path, [this](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
        // Pieces of 16 << 10 = 16384 bytes. A write returns false once the client has closed the
        // connection: that ends the loop, counts one hang-up, and the false returned below ends
        // the body.
        const std::string piece(std::size_t{16} << 10, 'x');
        while (sink.write(piece.data(), piece.size())) endlessBytesSent += piece.size();
        ++hangUps;
        return false;
      });
    });
  }

  /// Waits without running frames, as long as the network may take on a busy machine.
  static bool WaitFor(const std::function<bool()>& condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more after the loop, so that a condition met during the last sleep still counts.
    return condition();
  }

  httplib::Server server;
  // Counts what the server's sockets have accepted, which may run ahead of what the client has
  // read.
  std::atomic<std::size_t> endlessBytesSent = 0;
  std::atomic<int> hangUps = 0;
  /// Lets the handlers that wait for it answer.
  std::atomic<bool> released = false;

 private:
  std::string _origin;
  std::thread _thread;
};

TEST_F(NetworkTest, MethodsHeadersAndBodiesTravelUntouched) {
  // Packed bytes are not text, so a transport that converted or cut the body would show in the
  // comparisons.
  const std::string packed = Gzip("words");
  server.Delete("/echo", [](const httplib::Request& request, httplib::Response& response) {
    response.status = 409;
    response.set_header("X-Seen", request.get_header_value("X-Sent"));
    response.body = request.body;
  });
  server.Get("/pack", [&](const httplib::Request& request, httplib::Response& response) {
    if (request.has_header("If-None-Match")) return void(response.status = 304);
    // The answer is marked as gzip, yet the packed bytes are expected back: the transport leaves
    // unpacking to its caller.
    response.set_header("Content-Encoding", "gzip");
    response.set_content(packed, "application/gzip");
  });
  Listen();

  const HttpResponse echo =
      Fetch({.method = "DELETE", .url = "/echo", .headers = {{"X-Sent", "a: b"}}, .body = packed});
  // A status of 409 counts as an error, but the answer is complete: its status, headers and body
  // can be read. Header names are found whatever their case.
  EXPECT_EQ(echo.result, HttpResult::ProtocolError);
  EXPECT_EQ(echo.status, 409);
  EXPECT_EQ(echo.headers.Find("x-seen"), "a: b");
  EXPECT_EQ(echo.body, packed);
  EXPECT_EQ(Fetch({.url = "/pack"}).body, packed);
  EXPECT_EQ(Fetch({.url = "/pack", .headers = {{"If-None-Match", "\"1\""}}}).status, 304);

  const Path file = DataFolder() / "download";
  Files::Write(file, "start");
  // A body that goes to a file is not kept in memory too. It is put behind the "start" already
  // there.
  EXPECT_EQ(Fetch({.url = "/pack", .downloadTo = file, .appendToFile = true}).body, "");
  EXPECT_EQ(Files::Read(file), "start" + packed);
  // The answer has status 200 and not 206, so nothing is appended: the file keeps one copy behind
  // "start", while downloadedBytes still counts what came.
  EXPECT_EQ(Fetch({.url = "/pack", .downloadTo = file, .appendToFile = true, .appendOnlyPartialContent = true})
                .downloadedBytes,
            packed.size());
  EXPECT_EQ(Files::Read(file), "start" + packed) << "a whole answer is not partial content";
}

TEST_F(NetworkTest, OnlyAFailureBeforeSendingIsWordedAsOne) {
  std::atomic<int> posts = 0;
  server.Post("/pay", [&](const httplib::Request&, httplib::Response& response) {
    ++posts;
    // Promises 100 bytes and gives none, so the connection breaks after the server has received
    // the request.
    response.set_content_provider(100, "text/plain",
                                  [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
  });
  Listen();
  // The wording has to tell this from a request that did not get out, because the server may have
  // acted on it. One post counted means that the transport did not quietly send it again.
  EXPECT_EQ(Fetch({.method = "POST", .url = "/pay", .body = "1"}).error, "The transfer was interrupted");
  EXPECT_EQ(posts, 1);

  // With the server gone nothing listens on the port, so the request fails before a byte of it is
  // sent.
  Stop();
  EXPECT_EQ(Fetch({.method = "POST", .url = "/pay", .body = "1"}).error, "Cannot connect to the host");
}

/// Stands in for the platform's wait for input, which any thread may end.
class WaitForInput {
 public:
  // A semaphore counts the wake-ups, so one that comes before EndsWithin is called is not lost.
  // The callback holds this object's address, which is why copies are ruled out and the destructor
  // takes the callback away.
  WaitForInput() {
    Workers::SetWakeUp([this] { _wakes.release(); });
  }
  WaitForInput(const WaitForInput&) = delete;
  WaitForInput& operator=(const WaitForInput&) = delete;
  ~WaitForInput() { Workers::SetWakeUp({}); }

  bool EndsWithin(std::chrono::seconds seconds) { return _wakes.try_acquire_for(seconds); }

 private:
  std::counting_semaphore<> _wakes{0};
};

TEST_F(NetworkTest, AnAnswerEndsTheWaitForInputAndReachesItsCallWholeAndInOrderInAFrame) {
  server.Get("/count", [](const httplib::Request& request, httplib::Response& response) {
    const int count = std::stoi(request.get_param_value("to"));
    response.set_chunked_content_provider("text/plain", [count](std::size_t, httplib::DataSink& sink) {
      // A count of 3 gives "0,1,2," in three pieces, so a piece lost, doubled or out of order
      // changes the text.
      for (int number = 0; number < count; ++number) {
        const std::string piece = fmt::format("{},", number);
        sink.write(piece.data(), piece.size());
      }
      sink.done();
      return true;
    });
  });
  Listen();
  WaitForInput wait;
  // The long body runs between two short ones, so its many pieces arrive while other calls are
  // ending.
  const std::vector<int> counts{3, 30000, 10};
  std::vector<HttpCall> calls;
  for (const int count : counts) calls.emplace_back(HttpRequest{.url = Url(fmt::format("/count?to={}", count))});
  RunFrames();
  // With calls out the loop asks for no time limit of its own, so it relies wholly on the wake-up
  // callback to learn of an answer.
  EXPECT_TRUE(std::isinf(IdleSeconds())) << "the loop may wait for input while they are out";

  ASSERT_TRUE(wait.EndsWithin(std::chrono::seconds(30)));
  for (const HttpCall& call : calls) EXPECT_EQ(call.Response().status, 0) << "nothing reaches a call between frames";
  while (!std::ranges::all_of(calls, &HttpCall::IsDone)) RunFrames();
  for (std::size_t index = 0; index < calls.size(); ++index) {
    std::string expected;
    for (int number = 0; number < counts[index]; ++number) expected += fmt::format("{},", number);
    EXPECT_EQ(calls[index].Response().status, 200);
    EXPECT_EQ(calls[index].Response().body, expected);
  }
}

// The loop's waits, each as long as the frame before asked for, end a still screen's call at its time limit.
TEST_F(NetworkTest, ACallsTimeLimitEndsTheWaitForInputInTime) {
  server.Get("/later", [this](const httplib::Request&, httplib::Response& response) {
    // Holds the answer until Stop sets the flag, long after the call's limit of 0.15 seconds.
    WaitFor([this] { return released.load(); });
    response.set_content("late", "text/plain");
  });
  Listen();
  constexpr double kLimit = 0.15;
  const HttpCall call({.url = Url("/later"), .timeoutSeconds = kLimit});
  const double waited = LoopOf(*this).RunUntil([&] { return call.IsDone(); }, 1);
  EXPECT_EQ(call.Response().error, "Request timeout");
  // The end may come a frame late, since a call's state changes in a frame.
  EXPECT_LE(waited, kLimit + kFrameSeconds) << "the loop waited past the time limit";
}

TEST_F(NetworkTest, AnAbortedCallHangsUpInTheMiddleOfItsBody) {
  ServeEndless("/endless");
  Listen();
  const HttpCall call({.url = Url("/endless")});
  while (call.Response().downloadedBytes == 0) RunFrames();
  // The body has begun by now, so the hang-up falls in its middle. The one frame after it passes
  // the abort on.
  call.Abort();
  RunFrames();
  EXPECT_TRUE(WaitFor([&] { return hangUps == 1; })) << "without another frame";
  EXPECT_EQ(call.Response().error, "Request aborted");
}

TEST_F(NetworkTest, ABodyThatComesFasterThanFramesTakeItWaitsOnTheWire) {
  ServeEndless("/endless");
  Listen();
  constexpr std::size_t kMegabyte = std::size_t{1} << 20;
  const HttpCall call({.url = Url("/endless")});
  while (call.Response().downloadedBytes == 0) RunFrames();
  // With no frame to take it, the body is held back by the sockets' buffers and a little more.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // Half a second without frames would let far more than 32 MB through if the client stored all it
  // was sent. Reading on to 48 MB, past that bound, then shows that the flow starts again when
  // frames take the body.
  EXPECT_LT(endlessBytesSent, 32 * kMegabyte);
  while (call.Response().downloadedBytes < 48 * kMegabyte) RunFrames();
  call.Abort();
  RunFrames();
  EXPECT_TRUE(WaitFor([&] { return hangUps == 1; }));
}

TEST_F(NetworkTest, ATransportEndedWithExchangesUnderWayHangsUpAndLeavesTheirTransfersAlone) {
  ServeEndless("/endless");
  server.Get("/later", [this](const httplib::Request&, httplib::Response& response) {
    WaitFor([this] { return released.load(); });
    response.set_content("late", "text/plain");
  });
  Listen();
  // A transport of the test's own, apart from the service, so that the test can end it. It is
  // driven by Poll in place of frames.
  auto transport = std::make_unique<NetworkTransport>();
  std::vector<std::shared_ptr<HttpTransfer>> transfers;
  for (const char* path : {"/endless", "/endless", "/later"}) {
    transfers.push_back(std::make_shared<HttpTransfer>(HttpRequest{.url = Url(path)}));
    transport->Start(transfers.back());
  }
  while (transfers[0]->Response().downloadedBytes == 0 || transfers[1]->Response().downloadedBytes == 0) {
    transport->Poll();
  }
  // Ends the transport while two bodies are flowing and a third answer has not begun. The test
  // still shares the transfers, so they outlive it.
  transport.reset();
  std::vector<std::uint64_t> received;
  for (const auto& transfer : transfers) received.push_back(transfer->Response().downloadedBytes);
  // Set after the counts were taken: the late handler now answers a client that is gone, and that
  // must not reach its transfer.
  released = true;
  EXPECT_TRUE(WaitFor([&] { return hangUps == 2; }));
  for (std::size_t index = 0; index < transfers.size(); ++index) {
    // The transfers are neither completed nor failed by the transport's end. They stay as they
    // stood.
    EXPECT_FALSE(transfers[index]->IsDone());
    EXPECT_EQ(transfers[index]->Response().downloadedBytes, received[index]);
  }
}

/// The threads of this process, by their ids.
std::set<std::string> Threads() {
  std::set<std::string> threads;
  // On Linux this folder holds one entry for each thread of the process, named by its id.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    threads.insert(entry.path().filename().string());
  }
  return threads;
}

/// How often each of `threads` has gone to sleep and been woken again.
std::vector<long> SleepsOf(const std::set<std::string>& threads) {
  std::vector<long> sleeps;
  for (const std::string& thread : threads) {
    std::ifstream status("/proc/self/task/" + thread + "/status");
    std::string line;
    // This line of the status file counts how often the thread gave up the processor by itself, as
    // it does when it goes to sleep. The counts follow the order of the set, so two readings of
    // the same threads can be compared.
    while (std::getline(status, line)) {
      if (line.starts_with("voluntary_ctxt_switches:")) sleeps.push_back(std::stol(line.substr(line.find(':') + 1)));
    }
  }
  return sleeps;
}

// On a still screen whose calls have ended, the network's thread sleeps until it is handed work, though libcurl keeps
// the connection for the next call: nothing wakes it meanwhile, nor the game's loop after it.
TEST_F(NetworkTest, WithNoExchangeUnderWayTheNetworksThreadSleepsUntilItHasWork) {
  server.Get("/ping",
             [](const httplib::Request&, httplib::Response& response) { response.set_content("pong", "text/plain"); });
  Listen();
  // The server's own threads start as it begins to listen.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const std::set<std::string> before = Threads();
  auto transport = std::make_unique<NetworkTransport>();
  std::set<std::string> network;
  // What is new since the transport was made is its own thread. Both sets are sorted, as
  // set_difference needs, and exactly one id has to be left, or the counts below would be about
  // something else.
  std::ranges::set_difference(Threads(), before, std::inserter(network, network.end()));
  ASSERT_EQ(network.size(), 1U);
  const auto ping = std::make_shared<HttpTransfer>(HttpRequest{.url = Url("/ping")});
  transport->Start(ping);
  ASSERT_TRUE(WaitFor([&] {
    transport->Poll();
    return ping->IsDone();
  }));
  // Lets the thread finish what the answer left to do before its sleeps are first counted.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const std::vector<long> asleep = SleepsOf(network);
  // Long enough for a regular wake-up to show: a timer of one second would add at least two
  // sleeps.
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  EXPECT_EQ(SleepsOf(network), asleep) << "woken with nothing to do";

  const auto again = std::make_shared<HttpTransfer>(HttpRequest{.url = Url("/ping")});
  transport->Start(again);
  EXPECT_TRUE(WaitFor([&] {
    transport->Poll();
    return again->IsDone();
  })) << "work wakes it";
}

}  // namespace
}  // namespace Brackenhold::Testing
