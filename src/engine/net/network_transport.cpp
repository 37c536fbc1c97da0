#include "engine/net/network_transport.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/core/text.h"
#include "engine/net/url.h"

namespace Brackenhold::inline Engine {
namespace {

constexpr long kMaxRedirects = 8;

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

}  // namespace

/// One libcurl handle and what it points to.
class NetworkTransport::Exchange {
 public:
  Exchange(CURLM* multi, std::shared_ptr<HttpTransfer> transfer, const std::optional<LoopbackServer>& loopback)
      : _multi(multi), _transfer(std::move(transfer)) {
    Set(CURLOPT_PRIVATE, this);
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_HTTP_CONTENT_DECODING, 0L);
    Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    Set(CURLOPT_HEADERFUNCTION, &OnHeaderLine);
    Set(CURLOPT_HEADERDATA, this);
    Set(CURLOPT_WRITEFUNCTION, &OnBody);
    Set(CURLOPT_WRITEDATA, this);
    SetRequest(_transfer->Request());
    if (loopback) SendTo(*loopback);
    if (curl_multi_add_handle(_multi, _easy) != CURLM_OK) _transfer->Fail(HttpFailure::BadRequest);
  }
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;

  ~Exchange() {
    curl_multi_remove_handle(_multi, _easy);
    curl_easy_cleanup(_easy);
  }

  bool IsDone() const { return _transfer->IsDone(); }

  void End(CURLcode code) {
    if (code == CURLE_OK) return _transfer->Finish();
    long sentBytes = 0;
    curl_easy_getinfo(_easy, CURLINFO_REQUEST_SIZE, &sentBytes);
    _transfer->Fail(sentBytes > 0 ? HttpFailure::Interrupted : FailureBeforeSending(code));
  }

 private:
  template <class T>
  void Set(CURLoption option, T value) {
    curl_easy_setopt(_easy, option, value);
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
    Set(CURLOPT_POSTFIELDS, request.body.data());
    // When a reused connection dies unanswered, libcurl quietly sends the request again. A write must go out once.
    Set(CURLOPT_FRESH_CONNECT, 1L);
    Set(CURLOPT_FORBID_REUSE, 1L);
  }

  void SendTo(LoopbackServer server) {
    _connectTo.Add(fmt::format("::127.0.0.1:{}", server.port));
    Set(CURLOPT_CONNECT_TO, _connectTo.Get());
    Set(CURLOPT_PROXY, "");
    Set(CURLOPT_FOLLOWLOCATION, 0L);
    curl_blob certificate{server.certificatePem.data(), server.certificatePem.size(), CURL_BLOB_COPY};
    Set(CURLOPT_CAINFO_BLOB, &certificate);
    Set(CURLOPT_CAINFO, nullptr);
    Set(CURLOPT_CAPATH, nullptr);
  }

  static std::size_t OnHeaderLine(char* data, std::size_t, std::size_t size, void* self) {
    const Exchange& exchange = *static_cast<Exchange*>(self);
    const std::string_view line(data, size);
    if (line.starts_with("HTTP/")) {
      long status = 0;
      curl_easy_getinfo(exchange._easy, CURLINFO_RESPONSE_CODE, &status);
      exchange._transfer->ReceiveStatus(static_cast<int>(status));
    } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
      exchange._transfer->ReceiveHeader(line.substr(0, colon), Text::Trim(line.substr(colon + 1)));
    }
    return size;
  }

  static std::size_t OnBody(char* data, std::size_t, std::size_t size, void* self) {
    HttpTransfer& transfer = *static_cast<Exchange*>(self)->_transfer;
    transfer.ReceiveBody({data, size});
    return transfer.IsDone() ? CURL_WRITEFUNC_ERROR : size;
  }

  CURLM* _multi;
  CURL* _easy = curl_easy_init();
  std::shared_ptr<HttpTransfer> _transfer;
  CurlList _headers;
  CurlList _connectTo;
};

NetworkTransport::NetworkTransport(FindLoopback findLoopback) : _findLoopback(std::move(findLoopback)) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  _multi = curl_multi_init();
}

NetworkTransport::~NetworkTransport() {
  _exchanges.clear();
  curl_multi_cleanup(_multi);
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
  _exchanges.push_back(std::make_unique<Exchange>(_multi, std::move(transfer), loopback));
}

void NetworkTransport::Poll() {
  // First, so that an aborted request sends no more.
  std::erase_if(_exchanges, [](const auto& exchange) { return exchange->IsDone(); });
  if (_exchanges.empty()) return;

  int count = 0;
  curl_multi_perform(_multi, &count);
  while (const CURLMsg* message = curl_multi_info_read(_multi, &count)) {
    Exchange* exchange = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &exchange);
    if (message->msg == CURLMSG_DONE) exchange->End(message->data.result);
  }
}

}  // namespace Brackenhold::inline Engine
