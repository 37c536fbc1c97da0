/*
 * Runs the local backend inside the test's own process and puts it behind the app's HTTP
 * transport. A request from the app passes through Serve, where the first matching fault with uses
 * left answers it, or else the backend does, and the exchange is recorded. The player helpers skip
 * that path: they call the backend directly, so they use up no fault and leave no record.
 */
#include "support/backend/test_backend.h"

#include "backend/core/tokens/jwt_utils.h"
#include "engine/core/service.h"
#include "engine/core/text.h"

namespace Brackenhold::Testing {
namespace {

using LocalBackend::Backend;

// The method and the URL are joined by one space, so a match may also span both, such as "GET
// https".
bool Matches(const HttpRequest& request, std::string_view match) {
  return Text::Contains(request.method + " " + request.url, match);
}

// The lambda gives out a copy of the reply, so one fault can answer many requests. It ignores the
// backend, which is why nothing is applied.
Fault Always(HttpReply given) {
  return [reply = std::move(given)](const HttpRequest&, Backend&) { return reply; };
}

}  // namespace

Fault Faults::Refuse() { return Always(HttpReply::Failing(HttpFailure::CannotConnect)); }
Fault Faults::Hang() { return Always(HttpReply::Hanging()); }

Fault Faults::Answer(int status, std::string body, HttpHeaders headers) {
  return Always({.status = status, .headers = std::move(headers), .body = std::move(body)});
}

Fault Faults::DropAnswer() {
  return [](const HttpRequest& request, Backend& backend) {
    // The backend's own reply is dropped on purpose: the change has happened, yet the app hears
    // only of a broken connection.
    backend.Handle(request);
    return HttpReply::Failing(HttpFailure::Interrupted);
  };
}

Fault Faults::AnswerLate(double seconds) {
  return [seconds](const HttpRequest& request, Backend& backend) {
    // The request takes effect at once; only its reply is late.
    HttpReply reply = backend.Handle(request);
    reply.delaySeconds = seconds;
    return reply;
  };
}

// `_folder` is declared before `_server`, so its path exists by now, and it outlives the backend
// that uses it.
TestBackend::TestBackend(std::shared_ptr<IClock> clock)
    : _server(LocalBackend::Options::FromSettings(_folder.Path(), std::move(clock))) {}

void TestBackend::Connect() {
  // The transport keeps `this`, so the TestBackend must outlive the run it is connected to.
  Provide<HttpTransport>(
      std::make_shared<InProcessTransport>([this](const HttpRequest& request) { return Serve(request); }));
}

void TestBackend::Inject(std::string match, Fault fault, int times) {
  _faults.push_back({std::move(match), std::move(fault), times});
}

std::vector<TestBackend::Exchange> TestBackend::Seen(std::string_view match) const {
  std::vector<Exchange> matching;
  std::ranges::copy_if(_seen, std::back_inserter(matching),
                       [match](const Exchange& exchange) { return Matches(exchange.request, match); });
  return matching;
}

TestBackend::Player TestBackend::RegisterPlayer() {
  const LocalBackend::Options& app = _server.options;
  // This first token, signed here with the app's own token, serves only to register. The tokens
  // from the answer must replace it before the player's record is asked for.
  Player player{.accessToken = Pelm::Core::JwtUtils::GenerateJwt(Json::Object({{"iss", app.appId}}), app.sdkToken)};
  const Json tokens = Json::Parse(Ask(player, "POST", "/users/register/", Json::Object()).body);
  player.accessToken = tokens["access"].ToString();
  player.refreshToken = tokens["refresh"].ToString();
  const Json record = Json::Parse(Ask(player, "GET", "/users/").body);
  player.uuid = record["uuid"].ToString();
  player.publicId = record["public_id"].ToString();
  return player;
}

void TestBackend::Renew(Player& player) {
  const Json tokens =
      Json::Parse(Ask(player, "POST", "/users/refreshtoken/", Json::Object({{"refresh", player.refreshToken}})).body);
  player.accessToken = tokens["access"].ToString();
  player.refreshToken = tokens["refresh"].ToString();
}

HttpReply TestBackend::Ask(const Player& player, std::string method, std::string_view route, const Json& body) {
  return _server.Handle({.method = std::move(method),
                         .url = "https://elsewhere.test/api" + std::string(route),
                         .headers = {{"Authorization", "Bearer " + player.accessToken}},
                         .body = body.ToString()});
}

HttpReply TestBackend::Serve(const HttpRequest& request) {
  // Faults are tried in the order they were injected. With Refuse on "POST" and then Hang on
  // "/register/", once each, the first registration is refused and the second hangs.
  const auto injected = std::ranges::find_if(
      _faults, [&](const Injected& entry) { return entry.timesLeft > 0 && Matches(request, entry.match); });
  if (injected != _faults.end()) --injected->timesLeft;
  HttpReply reply = injected != _faults.end() ? injected->fault(request, _server) : _server.Reach(request);
  // `at` is the clock's time when the reply was ready here; a late reply's delay is not added to
  // it.
  _seen.push_back({request, reply, _server.options.clock->MonotonicSeconds()});
  return reply;
}

}  // namespace Brackenhold::Testing
