#include "engine/net/url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace Brackenhold::inline Engine {
namespace {

using CurlText = std::unique_ptr<char, decltype(&curl_free)>;

std::string Piece(CURLU* url, CURLUPart which) {
  char* text = nullptr;
  if (curl_url_get(url, which, &text, 0) != CURLUE_OK) return {};
  return CurlText(text, curl_free).get();
}

std::string UnescapeFormData(std::string_view text) {
  std::string spaced(text);
  std::ranges::replace(spaced, '+', ' ');
  return UnescapeUrlData(spaced);
}

}  // namespace

std::optional<Url> Url::Parse(std::string_view text) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  if (text.find('\0') != std::string_view::npos ||
      curl_url_set(parsed.get(), CURLUPART_URL, std::string(text).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    return std::nullopt;
  }
  Url url{.scheme = Piece(parsed.get(), CURLUPART_SCHEME),
          .host = Piece(parsed.get(), CURLUPART_HOST),
          .path = Piece(parsed.get(), CURLUPART_PATH),
          .query = Piece(parsed.get(), CURLUPART_QUERY),
          .fragment = Piece(parsed.get(), CURLUPART_FRAGMENT)};
  for (char& letter : url.host) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  if (const std::string port = Piece(parsed.get(), CURLUPART_PORT); !port.empty()) url.port = std::stoi(port);
  return url;
}

std::optional<std::string> Url::QueryValue(std::string_view name) const {
  for (auto& [key, value] : ParseQuery(query)) {
    if (key == name) return std::move(value);
  }
  return std::nullopt;
}

std::string EscapeUrlData(std::string_view text) {
  if (text.empty()) return {};  // libcurl would take a length of 0 as a call to measure the text itself.
  const CurlText escaped(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
  if (!escaped) throw std::length_error("The text is too long for a URL");
  return escaped.get();
}

std::string UnescapeUrlData(std::string_view text) {
  if (text.empty()) return {};
  int size = 0;
  const CurlText plain(curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &size), curl_free);
  return plain ? std::string(plain.get(), size) : std::string();
}

std::string FormatQuery(const QueryParameters& parameters) {
  std::string query;
  for (const auto& [name, value] : parameters) {
    query += (query.empty() ? "" : "&") + EscapeUrlData(name) + "=" + EscapeUrlData(value);
  }
  return query;
}

QueryParameters ParseQuery(std::string_view query) {
  QueryParameters parameters;
  while (!query.empty()) {
    const std::string_view pair = query.substr(0, query.find('&'));
    query.remove_prefix(std::min(pair.size() + 1, query.size()));
    if (pair.empty()) continue;
    const std::string_view name = pair.substr(0, pair.find('='));
    const std::string_view value = pair.substr(std::min(name.size() + 1, pair.size()));
    parameters.emplace_back(UnescapeFormData(name), UnescapeFormData(value));
  }
  return parameters;
}

}  // namespace Brackenhold::inline Engine
