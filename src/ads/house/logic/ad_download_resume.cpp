/*
 * Decides from headers and byte counts whether a partial download may continue, and what becomes
 * of its file. ResumeFrom gives the offset that RangeHeader writes into a request, OnResponse then
 * chooses between appending, restarting and failing, and SettlePartial rules on what is left after
 * an incomplete pass. OnResponse and ExpectedSize both read ranges through TryParseContentRange,
 * so they agree on which are valid. Nothing here keeps state or touches a file.
 */
#include "ads/house/logic/ad_download_resume.h"

#include "ads/house/logic/ad_file_index.h"
#include "engine/core/text.h"

namespace Brackenhold::Ads::House::AdDownloadResume {

namespace {

bool IsBlank(Text text) { return !text || Engine::Text::IsBlank(*text); }

}  // namespace

std::optional<std::int64_t> ResumeFrom(std::int64_t partialBytes, Text validator, std::int64_t partialAgeSeconds) {
  if (partialBytes < 1 || IsBlank(validator)) return std::nullopt;
  // A negative age means the partial starts later than the present clock, so its true age is
  // unknown. An age of exactly 604800 seconds is already too old.
  if (partialAgeSeconds < 0 || partialAgeSeconds >= AdFileIndex::PartialMaxAgeSeconds) return std::nullopt;
  return partialBytes;
}

std::string RangeHeader(std::int64_t from) { return "bytes=" + std::to_string(from) + "-"; }

std::optional<std::string> Validator(Text etag, Text lastModified) {
  if (!IsBlank(etag) && !Engine::Text::TrimStart(*etag).starts_with("W/")) return Engine::Text::Trim(*etag);
  if (!IsBlank(lastModified)) return Engine::Text::Trim(*lastModified);
  return std::nullopt;
}

bool ValidatorMatches(Text stored, Text etag, Text lastModified) {
  if (IsBlank(stored)) return false;
  const std::string mine = Engine::Text::Trim(*stored);
  // A strong entity tag opens with a quote and a date does not, so the stored text itself tells
  // which header to compare.
  const Text candidate = mine.starts_with('"') ? etag : lastModified;
  return !IsBlank(candidate) && Engine::Text::Trim(*candidate) == mine;
}

bool TryParseContentRange(Text header, std::int64_t& start, std::optional<std::int64_t>& total) {
  // Cleared first, so that a refused header leaves 0 and none rather than the caller's old values.
  start = 0;
  total.reset();
  if (IsBlank(header)) return false;
  const std::string text = Engine::Text::Trim(*header);
  if (text.size() < 6 || !Engine::Text::EqualsIgnoreCase(std::string_view(text).substr(0, 6), "bytes ")) return false;
  const std::string rest = Engine::Text::Trim(std::string_view(text).substr(6));
  const size_t slash = rest.find('/');
  const size_t dash = rest.find('-');
  if (slash == std::string::npos || dash == std::string::npos || slash < dash) return false;
  const auto first = Engine::Text::ParseInt64(std::string_view(rest).substr(0, dash));
  const auto last = Engine::Text::ParseInt64(std::string_view(rest).substr(dash + 1, slash - dash - 1));
  if (!first || !last || *last < *first) return false;
  const std::string length = Engine::Text::Trim(std::string_view(rest).substr(slash + 1));
  if (length == "*") {
    start = *first;
    return true;
  }
  const auto whole = Engine::Text::ParseInt64(length);
  // The end is inclusive: "bytes 100-199/200" passes, but a total of 199 fails because byte 199
  // needs a length of at least 200.
  if (!whole || *whole <= *last) return false;
  start = *first;
  total = whole;
  return true;
}

ResumeWrite OnResponse(std::int64_t status, std::optional<std::int64_t> resumedFrom, Text contentRange) {
  if (status == 200) return ResumeWrite::Restart;
  std::int64_t start = 0;
  std::optional<std::int64_t> total;
  // A range starting anywhere but at the requested offset would leave a gap or an overlap in the
  // file, so it fails instead of being appended.
  if (status == 206 && resumedFrom && TryParseContentRange(contentRange, start, total) && start == *resumedFrom) {
    return ResumeWrite::Append;
  }
  return ResumeWrite::Fail;
}

std::optional<std::int64_t> ExpectedSize(std::int64_t status, Text contentLength, Text contentRange) {
  if (status == 200) {
    const auto length = contentLength ? Engine::Text::ParseInt64(*contentLength) : std::nullopt;
    return length && *length >= 0 ? length : std::nullopt;
  }
  if (status != 206) return std::nullopt;
  std::int64_t start = 0;
  std::optional<std::int64_t> total;
  return TryParseContentRange(contentRange, start, total) ? total : std::nullopt;
}

bool IsComplete(std::int64_t fileBytes, std::optional<std::int64_t> expectedSize) {
  return fileBytes >= 1 && (!expectedSize || fileBytes == *expectedSize);
}

PartialSettle SettlePartial(std::int64_t status, bool appended, bool rangeMatched, bool adContentType,
                            bool hasValidator) {
  // Restore applies only when bytes were added to an earlier partial, by an answer that did not
  // prove to be its continuation.
  if (appended) {
    if (status == 200 || !hasValidator) return PartialSettle::Drop;
    return status == 206 && rangeMatched && adContentType ? PartialSettle::Continued : PartialSettle::Restore;
  }
  return status == 200 && adContentType && hasValidator ? PartialSettle::Continued : PartialSettle::Drop;
}

bool IsAdContentType(Text contentType) {
  if (IsBlank(contentType)) return false;
  const std::string type = Engine::Text::ToLower(Engine::Text::Trim(contentType->substr(0, contentType->find(';'))));
  // Both prefixes are six characters long, so a bare "image/" without a subtype is refused.
  return ((type.starts_with("image/") || type.starts_with("video/")) && type.size() > 6) ||
         type == "application/octet-stream";
}

}  // namespace Brackenhold::Ads::House::AdDownloadResume
