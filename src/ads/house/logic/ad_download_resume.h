// When a cut-short creative download may resume, what its range request carries, and what becomes of its partial file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brackenhold::Ads::House::AdDownloadResume {

/// How an answer relates to the resume that was asked for.
enum class ResumeWrite { Append, Restart, Fail };
/// What becomes of a partial file after a pass that did not complete.
enum class PartialSettle { Continued, Restore, Drop };

using Text = std::optional<std::string_view>;

/// The offset to resume from: a non-empty partial with a validator, younger than a week.
std::optional<std::int64_t> ResumeFrom(std::int64_t partialBytes, Text validator, std::int64_t partialAgeSeconds);
/// An open-ended range from the offset.
std::string RangeHeader(std::int64_t from);
/// A strong entity tag, else the last-modified time; a weak tag cannot guard a range.
std::optional<std::string> Validator(Text etag, Text lastModified);
bool ValidatorMatches(Text stored, Text etag, Text lastModified);
/// "bytes START-END/TOTAL", the total none for "*".
bool TryParseContentRange(Text header, std::int64_t& start, std::optional<std::int64_t>& total);
ResumeWrite OnResponse(std::int64_t status, std::optional<std::int64_t> resumedFrom, Text contentRange);
std::optional<std::int64_t> ExpectedSize(std::int64_t status, Text contentLength, Text contentRange);
bool IsComplete(std::int64_t fileBytes, std::optional<std::int64_t> expectedSize);
PartialSettle SettlePartial(std::int64_t status, bool appended, bool rangeMatched, bool adContentType,
                            bool hasValidator);
/// An image, a video or an octet stream.
bool IsAdContentType(Text contentType);

}  // namespace Brackenhold::Ads::House::AdDownloadResume
