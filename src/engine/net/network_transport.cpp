#include "engine/net/network_transport.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/text.h"
#include "engine/core/workers.h"
#include "engine/net/url.h"

namespace Brackenhold::inline Engine {
namespace {

constexpr long kMaxRedirects = 8;
/// The network thread's longest sleep while exchanges are under way and nothing comes: new work and the end wake it
/// at once, and libcurl's own timers shorten it.
constexpr int kLongestSleepMs = 1000;
/// With none under way, only new work and the end have anything for it to do.
constexpr int kSleepWithoutWorkMs = 24 * 3600 * 1000;
/// Past this much body that the main thread has still to take, the exchanges wait for it, and so do their servers.
constexpr std::size_t kMostBodyBytesWaiting = std::size_t{2} << 20;

class CurlList {
 public:
  void Add(const std::string& line) { _head.reset(curl_slist_append(_head.release(), line.c_str())); }
  curl_slist* Get() const { return _head.get(); }

 private:
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> _head{nullptr, curl_slist_free_all};
};

HttpFailure FailureBeforeSending(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return HttpFailure::CannotResolve;
    case CURLE_COULDNT_CONNECT: return HttpFailure::CannotConnect;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_PEER_FAILED_VERIFICATION: return HttpFailure::Handshake;
    case CURLE_URL_MALFORMAT: return HttpFailure::BadRequest;
    case CURLE_OPERATION_TIMEDOUT: return HttpFailure::TimedOut;
    default: return HttpFailure::Interrupted;
  }
}

/// Asks nothing of the server that a second copy could change.
bool IsRepeatable(const HttpRequest& request) {
  return request.method == "HEAD" || (request.method == "GET" && request.body.empty());
}

// What the network thread hands back for a transfer, each as its `HttpTransfer` call.
struct Status {
  int code = 0;
};
struct Header {
  std::string name;
  std::string value;
};
struct Body {
  std::string bytes;
};
struct Finished {};
struct Failed {
  HttpFailure failure{};
};
using Received = std::variant<Status, Header, Body, Finished, Failed>;

/// What came for the exchange of that number.
struct Delivery {
  int exchange = 0;
  Received received;
};

bool Ends(const Received& received) {
  return std::holds_alternative<Finished>(received) || std::holds_alternative<Failed>(received);
}

void Deliver(const Received& received, HttpTransfer& transfer) {
  struct {
    HttpTransfer& transfer;
    void operator()(const Status& status) const { transfer.ReceiveStatus(status.code); }
    void operator()(const Header& header) const { transfer.ReceiveHeader(header.name, header.value); }
    void operator()(const Body& body) const { transfer.ReceiveBody(body.bytes); }
    void operator()(const Finished&) const { transfer.Finish(); }
    void operator()(const Failed& failed) const { transfer.Fail(failed.failure); }
  } const deliver{transfer};
  std::visit(deliver, received);
}

/// What the network thread received and has not handed back yet.
struct Outbox {
  std::vector<Delivery> deliveries;
  std::size_t bodyBytes = 0;
  /// Handed back and not yet taken, when last looked at.
  std::size_t bodyBytesWaiting = 0;

  bool IsFull() const { return bodyBytes + bodyBytesWaiting >= kMostBodyBytesWaiting; }
};

/// A request on its way to the network thread.
struct Outgoing {
  int exchange = 0;
  HttpRequest request;
  std::optional<LoopbackServer> loopback;
};

}  // namespace

/// One libcurl handle and what it points to. It lives on the network thread, and hands what it receives to `out`.
class NetworkTransport::Exchange {
 public:
  Exchange(CURLM* multi, const Outgoing& outgoing, Outbox& out)
      : _multi(multi),
        _number(outgoing.exchange),
        _out(out),
        // A body kept in memory is refused past its bound; the main thread fails the transfer on the same count.
        _bodyLimit(outgoing.request.downloadTo.empty() ? outgoing.request.maxBodyBytes
                                                       : std::numeric_limits<std::size_t>::max()),
        _repeatable(IsRepeatable(outgoing.request)) {
    Set(CURLOPT_PRIVATE, this);
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_HTTP_CONTENT_DECODING, 0L);
    Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    Set(CURLOPT_HEADERFUNCTION, &OnHeaderLine);
    Set(CURLOPT_HEADERDATA, this);
    Set(CURLOPT_WRITEFUNCTION, &OnBody);
    Set(CURLOPT_WRITEDATA, this);
    SetRequest(outgoing.request);
    if (outgoing.loopback) SendTo(*outgoing.loopback);
  }
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;

  ~Exchange() {
    if (_added) curl_multi_remove_handle(_multi, _easy);
    curl_easy_cleanup(_easy);
  }

  /// Puts it on the network, unless it is not a request that libcurl takes, which it says.
  bool Add() {
    _added = curl_multi_add_handle(_multi, _easy) == CURLM_OK;
    if (!_added) Hand(Failed{HttpFailure::BadRequest});
    return _added;
  }

  bool IsPaused() const { return _paused; }
  void Resume() {
    _paused = false;
    curl_easy_pause(_easy, CURLPAUSE_CONT);
  }

  /// Whether the exchange is over: one that goes out again is not.
  bool End(CURLcode code) {
    if (code == CURLE_OK) {
      Hand(Finished{});
      return true;
    }
    if (SendAgain()) return false;
    long sentBytes = 0;
    curl_easy_getinfo(_easy, CURLINFO_REQUEST_SIZE, &sentBytes);
    Hand(Failed{sentBytes > 0 ? HttpFailure::Interrupted : FailureBeforeSending(code)});
    return true;
  }

 private:
  template <class T>
  void Set(CURLoption option, T value) {
    curl_easy_setopt(_easy, option, value);
  }

  /// A server closes an idle connection when it likes, and a request may go out on it just then. libcurl sends it
  /// again on the next connection it keeps, which may be as dead (each that served a burst of requests at once). So a
  /// request that is safe to repeat and died unanswered without opening a connection of its own goes out once more,
  /// on a new one. A request with a body never reuses a connection, and is never sent twice.
  bool SendAgain() {
    long connections = 0;
    curl_easy_getinfo(_easy, CURLINFO_NUM_CONNECTS, &connections);
    if (!_repeatable || _answered || _sentAgain || connections > 0) return false;
    _sentAgain = true;
    curl_multi_remove_handle(_multi, _easy);
    Set(CURLOPT_FRESH_CONNECT, 1L);
    _added = curl_multi_add_handle(_multi, _easy) == CURLM_OK;
    return _added;
  }

  void SetRequest(const HttpRequest& request) {
    Set(CURLOPT_URL, request.url.c_str());
    for (const auto& [name, value] : request.headers) _headers.Add(value.empty() ? name + ";" : name + ": " + value);
    _headers.Add("Expect:");
    if (!request.headers.Find("Content-Type")) _headers.Add("Content-Type:");
    Set(CURLOPT_HTTPHEADER, _headers.Get());

    if (request.method == "HEAD") return Set(CURLOPT_NOBODY, 1L);
    if (request.method == "GET" && request.body.empty()) {
      Set(CURLOPT_FOLLOWLOCATION, 1L);
      Set(CURLOPT_MAXREDIRS, kMaxRedirects);
      Set(CURLOPT_REDIR_PROTOCOLS_STR, Url::Parse(request.url)->scheme == "https" ? "https" : "http,https");
      return;
    }
    Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
    Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    Set(CURLOPT_COPYPOSTFIELDS, request.body.data());
    // When a reused connection dies unanswered, libcurl quietly sends the request again. A write must go out once.
    Set(CURLOPT_FRESH_CONNECT, 1L);
    Set(CURLOPT_FORBID_REUSE, 1L);
  }

  void SendTo(const LoopbackServer& server) {
    _connectTo.Add(fmt::format("::127.0.0.1:{}", server.port));
    Set(CURLOPT_CONNECT_TO, _connectTo.Get());
    Set(CURLOPT_PROXY, "");
    Set(CURLOPT_FOLLOWLOCATION, 0L);
    curl_blob certificate{const_cast<char*>(server.certificatePem.data()), server.certificatePem.size(),
                          CURL_BLOB_COPY};
    Set(CURLOPT_CAINFO_BLOB, &certificate);
    Set(CURLOPT_CAINFO, nullptr);
    Set(CURLOPT_CAPATH, nullptr);
  }

  /// Pieces of one body that came in a row travel as one.
  void Hand(Received received) {
    std::vector<Delivery>& out = _out.deliveries;
    if (auto* body = std::get_if<Body>(&received); body && !out.empty() && out.back().exchange == _number) {
      if (auto* last = std::get_if<Body>(&out.back().received)) return void(last->bytes += body->bytes);
    }
    out.push_back({_number, std::move(received)});
  }

  static std::size_t OnHeaderLine(char* data, std::size_t, std::size_t size, void* self) {
    Exchange& exchange = *static_cast<Exchange*>(self);
    exchange._answered = true;
    const std::string_view line(data, size);
    if (line.starts_with("HTTP/")) {
      long status = 0;
      curl_easy_getinfo(exchange._easy, CURLINFO_RESPONSE_CODE, &status);
      exchange.Hand(Status{static_cast<int>(status)});
    } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
      exchange.Hand(Header{std::string(line.substr(0, colon)), std::string(Text::Trim(line.substr(colon + 1)))});
    }
    return size;
  }

  static std::size_t OnBody(char* data, std::size_t, std::size_t size, void* self) {
    Exchange& exchange = *static_cast<Exchange*>(self);
    // libcurl offers the same bytes again when resumed.
    if (exchange._out.IsFull()) {
      exchange._paused = true;
      return CURL_WRITEFUNC_PAUSE;
    }
    exchange.Hand(Body{std::string(data, size)});
    exchange._out.bodyBytes += size;
    exchange._bodyBytes += size;
    return exchange._bodyBytes > exchange._bodyLimit ? CURL_WRITEFUNC_ERROR : size;
  }

  CURLM* _multi;
  int _number;
  Outbox& _out;
  std::size_t _bodyLimit;
  std::size_t _bodyBytes = 0;
  bool _repeatable;
  /// Whether a byte of an answer came.
  bool _answered = false;
  bool _sentAgain = false;
  CURL* _easy = curl_easy_init();
  bool _added = false;
  bool _paused = false;
  CurlList _headers;
  CurlList _connectTo;
};

/// Owns libcurl's multi handle and every exchange on it. The main thread hands it requests and cancellations and
/// takes what came; nothing else passes between the two.
class NetworkTransport::NetworkThread {
 public:
  NetworkThread() : _thread([this] { Run(); }) {}
  NetworkThread(const NetworkThread&) = delete;
  NetworkThread& operator=(const NetworkThread&) = delete;

  ~NetworkThread() {
    {
      const std::scoped_lock lock(_mutex);
      _ending = true;
    }
    curl_multi_wakeup(_multi);
    _thread.join();
    curl_multi_cleanup(_multi);
  }

  void Send(Outgoing outgoing) {
    {
      const std::scoped_lock lock(_mutex);
      _outgoing.push_back(std::move(outgoing));
    }
    curl_multi_wakeup(_multi);
  }

  /// The exchange sends and receives no more. One that already ended is passed over.
  void Cancel(int exchange) {
    {
      const std::scoped_lock lock(_mutex);
      _canceled.push_back(exchange);
    }
    curl_multi_wakeup(_multi);
  }

  std::vector<Delivery> TakeReceived() {
    bool resume = false;
    std::vector<Delivery> received;
    {
      const std::scoped_lock lock(_mutex);
      received = std::exchange(_received, {});
      _bodyBytesWaiting = 0;
      resume = std::exchange(_waitsForRoom, false);
    }
    if (resume) curl_multi_wakeup(_multi);
    return received;
  }

 private:
  // The rest runs on the network thread.

  void Run() {
    while (TakeWork()) {
      int running = 0;
      curl_multi_perform(_multi, &running);
      while (const CURLMsg* message = curl_multi_info_read(_multi, &running)) {
        if (message->msg != CURLMSG_DONE) continue;
        Exchange* exchange = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &exchange);
        if (!exchange->End(message->data.result)) continue;
        std::erase_if(_exchanges, [exchange](const auto& entry) { return entry.second.get() == exchange; });
      }
      if (HandBack()) {
        curl_multi_poll(_multi, nullptr, 0, _exchanges.empty() ? kSleepWithoutWorkMs : kLongestSleepMs, nullptr);
      }
    }
    _exchanges.clear();
  }

  /// Starts what was sent, drops what was canceled and lets paused bodies go on when there is room; false once the
  /// transport ends.
  bool TakeWork() {
    std::vector<Outgoing> outgoing;
    std::vector<int> canceled;
    {
      const std::scoped_lock lock(_mutex);
      if (_ending) return false;
      outgoing = std::exchange(_outgoing, {});
      canceled = std::exchange(_canceled, {});
      _out.bodyBytesWaiting = _bodyBytesWaiting;
    }
    for (const Outgoing& request : outgoing) {
      auto exchange = std::make_unique<Exchange>(_multi, request, _out);
      if (exchange->Add()) _exchanges.emplace(request.exchange, std::move(exchange));
    }
    for (const int number : canceled) _exchanges.erase(number);
    for (const auto& [number, exchange] : _exchanges) {
      if (exchange->IsPaused() && !_out.IsFull()) exchange->Resume();
    }
    return true;
  }

  /// False when a paused body has room again, which it need not sleep for.
  bool HandBack() {
    const bool paused = std::ranges::any_of(_exchanges, [](const auto& entry) { return entry.second->IsPaused(); });
    const bool received = !_out.deliveries.empty();
    {
      const std::scoped_lock lock(_mutex);
      for (Delivery& delivery : _out.deliveries) _received.push_back(std::move(delivery));
      _bodyBytesWaiting += _out.bodyBytes;
      _out.bodyBytesWaiting = _bodyBytesWaiting;
      _out.deliveries.clear();
      _out.bodyBytes = 0;
      // Taking what came makes room, and wakes this thread.
      _waitsForRoom = paused && _out.IsFull();
    }
    if (received) Workers::WakeMainThread();
    return !paused || _out.IsFull();
  }

  CURLM* _multi = curl_multi_init();
  std::map<int, std::unique_ptr<Exchange>> _exchanges;
  Outbox _out;

  // Shared with the main thread.
  std::mutex _mutex;
  std::vector<Outgoing> _outgoing;
  std::vector<int> _canceled;
  std::vector<Delivery> _received;
  std::size_t _bodyBytesWaiting = 0;
  bool _waitsForRoom = false;
  bool _ending = false;

  /// Last, so that it starts when all the rest is ready.
  std::thread _thread;
};

NetworkTransport::NetworkTransport(FindLoopback findLoopback) : _findLoopback(std::move(findLoopback)) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  _thread = std::make_unique<NetworkThread>();
}

NetworkTransport::~NetworkTransport() {
  _thread.reset();
  curl_global_cleanup();
}

void NetworkTransport::Start(std::shared_ptr<HttpTransfer> transfer) {
  const std::optional<Url> url = Url::Parse(transfer->Request().url);
  if (!url) return transfer->Fail(HttpFailure::BadRequest);

  std::optional<LoopbackServer> loopback;
  if (url->host.ends_with(".test")) {
    if (_findLoopback) loopback = _findLoopback(url->host);
    if (!loopback) return transfer->Fail(HttpFailure::CannotResolve);
  }
  const int number = ++_lastNumber;
  _thread->Send({.exchange = number, .request = transfer->Request(), .loopback = std::move(loopback)});
  _underway.emplace(number, std::move(transfer));
}

void NetworkTransport::Poll() {
  for (const Delivery& delivery : _thread->TakeReceived()) {
    const auto found = _underway.find(delivery.exchange);
    if (found == _underway.end()) continue;  // Ended here before.
    Deliver(delivery.received, *found->second);
    if (Ends(delivery.received)) _underway.erase(found);
  }
  // Ended here, by an abort, a time limit or a body it could not keep: the exchange sends no more.
  std::erase_if(_underway, [this](const auto& entry) {
    if (!entry.second->IsDone()) return false;
    _thread->Cancel(entry.first);
    return true;
  });
}

}  // namespace Brackenhold::inline Engine
