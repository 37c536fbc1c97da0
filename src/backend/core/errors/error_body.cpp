#include "backend/core/errors/error_body.h"

#include <fmt/format.h>

#include "engine/core/json_tree.h"
#include "engine/core/text.h"

namespace Brackenhold::Pelm::Core {
namespace {

// clang-format off
constexpr std::pair<int, std::string_view> kStatusNames[] = {
    {100, "Continue"}, {101, "SwitchingProtocols"},
    {200, "OK"}, {201, "Created"}, {202, "Accepted"}, {203, "NonAuthoritativeInformation"}, {204, "NoContent"},
    {205, "ResetContent"}, {206, "PartialContent"},
    {300, "MultipleChoices"}, {301, "MovedPermanently"}, {302, "Found"}, {303, "SeeOther"}, {304, "NotModified"},
    {305, "UseProxy"}, {307, "TemporaryRedirect"}, {308, "PermanentRedirect"},
    {400, "BadRequest"}, {401, "Unauthorized"}, {402, "PaymentRequired"}, {403, "Forbidden"}, {404, "NotFound"},
    {405, "MethodNotAllowed"}, {406, "NotAcceptable"}, {407, "ProxyAuthenticationRequired"}, {408, "RequestTimeout"},
    {409, "Conflict"}, {410, "Gone"}, {411, "LengthRequired"}, {412, "PreconditionFailed"},
    {413, "RequestEntityTooLarge"}, {414, "RequestUriTooLong"}, {415, "UnsupportedMediaType"},
    {416, "RequestedRangeNotSatisfiable"}, {417, "ExpectationFailed"}, {421, "MisdirectedRequest"},
    {422, "UnprocessableEntity"}, {423, "Locked"}, {424, "FailedDependency"}, {426, "UpgradeRequired"},
    {428, "PreconditionRequired"}, {429, "TooManyRequests"}, {431, "RequestHeaderFieldsTooLarge"},
    {451, "UnavailableForLegalReasons"},
    {500, "InternalServerError"}, {501, "NotImplemented"}, {502, "BadGateway"}, {503, "ServiceUnavailable"},
    {504, "GatewayTimeout"}, {505, "HttpVersionNotSupported"}, {507, "InsufficientStorage"},
    {511, "NetworkAuthenticationRequired"},
};
// clang-format on

}  // namespace

std::optional<ErrorBody> ErrorBody::Read(std::string_view contentType, std::string_view body) {
  if (!Text::ContainsIgnoreCase(contentType, "application/json")) return std::nullopt;
  const Json json = Json::TryParse(body).value_or(Json());
  if (!json.Has("detail") && !json.Has("code")) return std::nullopt;
  return ErrorBody{.detail = json["detail"].AsString(), .code = json["code"].AsString()};
}

std::string ErrorBody::Redact(std::string_view body) {
  const std::string trimmed = Text::TrimStart(body);
  if (!body.empty() && !trimmed.starts_with('{') && !trimmed.starts_with('[')) {
    return fmt::format("(not JSON, {} characters)", Text::Utf16Length(body));
  }
  return std::string(body);
}

std::string ErrorBody::ForMessage(std::string_view body) {
  std::string safe = Redact(body);
  if (Text::Utf16Length(safe) <= kMaxQuotedLength) return safe;
  return Text::Utf16Prefix(safe, kMaxQuotedLength) + "…";
}

PelmExceptionErrorCode StandardErrorCode(int status, bool mapsNotFound) {
  using enum PelmExceptionErrorCode;
  if (status >= 200 && status <= 299) return InvalidResponse;
  switch (status) {
    case 401: return InvalidToken;
    case 403: return Forbidden;
    case 404: return mapsNotFound ? NotFound : TransportError;
    case 429: return TooManyRequests;
    case 503: return ServiceUnavailable;
    default: return TransportError;
  }
}

std::string HttpStatusName(int status) {
  for (const auto& [number, name] : kStatusNames) {
    if (number == status) return std::string(name);
  }
  return std::to_string(status);
}

bool IsWholeAnswer(const HttpResponse& response) {
  return response.result == HttpResult::Success || response.result == HttpResult::ProtocolError;
}

PelmException NoAnswer(const HttpResponse& response) {
  return {response.error.empty() ? "No answer" : "No answer: " + response.error,
          PelmExceptionErrorCode::TransportError};
}

HttpResponse RequireWholeAnswer(HttpResponse response) {
  if (!IsWholeAnswer(response)) throw NoAnswer(response);
  return response;
}

PelmException ServerError(const HttpResponse& response) {
  return {fmt::format("Server returned error {}: {}", HttpStatusName(response.status),
                      ErrorBody::ForMessage(response.body)),
          PelmExceptionErrorCode::TransportError};
}

}  // namespace Brackenhold::Pelm::Core
