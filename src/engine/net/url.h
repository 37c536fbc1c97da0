// Absolute URLs taken apart, and the escaping of their pieces.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brackenhold::inline Engine {

struct Url {
  /// Any scheme is taken, since deep links have their own. Empty for a relative or malformed URL.
  static std::optional<Url> Parse(std::string_view text);

  bool IsWeb() const { return scheme == "http" || scheme == "https"; }
  /// The unescaped value of the first query parameter of that name.
  std::optional<std::string> QueryValue(std::string_view name) const;

  std::string scheme;  ///< In lower case.
  std::string host;    ///< In lower case.
  std::optional<int> port;
  std::string path;      ///< Still escaped; at least "/".
  std::string query;     ///< Still escaped; without the "?".
  std::string fragment;  ///< Without the "#".
};

using QueryParameters = std::vector<std::pair<std::string, std::string>>;

/// Percent-encodes all but the unreserved characters of RFC 3986.
std::string EscapeUrlData(std::string_view text);
/// Leaves "+" and malformed escapes as they are.
std::string UnescapeUrlData(std::string_view text);

/// "a=1&b=2", escaped.
std::string FormatQuery(const QueryParameters& parameters);
/// Reads a query or a form body, where "+" is a blank.
QueryParameters ParseQuery(std::string_view query);

}  // namespace Brackenhold::inline Engine
