/*
 * Translates between the matches service's wire texts and numbers and the enumerations the rest of
 * the code uses. The readers hand a text and a short list of names to the shared Parse, which
 * separates a missing text from an unlisted one; enumerations with a None value use that
 * difference. Numbers are accepted only when a table lists them. The writers go the other way and
 * give fixed lower-case names, so a presence from Offline to Playing survives the round trip.
 * Nothing here holds state.
 */
#include "backend/matches/logic/match_codes.h"

#include <algorithm>
#include <utility>

#include "engine/core/text.h"

namespace Brackenhold::Pelm::Matches::Logic {
namespace {

template <class Enum>
using WireNames = std::initializer_list<std::pair<std::string_view, Enum>>;

/// Wire texts are matched trimmed and in lower case.
template <class Enum>
Enum Parse(std::string_view text, WireNames<Enum> names, Enum missing, Enum other) {
  // Blank text counts as missing, so two spaces give EndReason's None while "foo" gives its
  // Unknown. " Ended " still matches "ended".
  const std::string word = Text::ToLower(Text::Trim(text));
  if (word.empty()) return missing;
  const auto* found = std::ranges::find(names, std::string_view(word), &std::pair<std::string_view, Enum>::first);
  return found == names.end() ? other : found->second;
}

// Must list the number of each MatchCode except Unknown: one left out reads as Unknown even though
// the enumeration names it. The gaps, such as 6 to 8, 18 and 23, have no enumerator.
constexpr int kDefinedCodes[] = {0,  1,  2,  3,  4,  5,  9,  10, 11, 12, 13, 14, 15, 16,
                                 17, 19, 20, 21, 22, 24, 25, 26, 27, 28, 29, 30, 31};

}  // namespace

MatchCode MatchesNames::Code(int number) {
  const bool defined = std::ranges::find(kDefinedCodes, number) != std::end(kDefinedCodes);
  return defined ? static_cast<MatchCode>(number) : MatchCode::Unknown;
}

MatchStatus MatchesNames::Status(std::string_view text) {
  using enum MatchStatus;
  return Parse<MatchStatus>(
      text, {{"invited", Invited}, {"open", Open}, {"active", Active}, {"ended", Ended}, {"expired", Expired}}, Unknown,
      Unknown);
}

MatchEndReason MatchesNames::EndReason(std::string_view text) {
  using enum MatchEndReason;
  return Parse<MatchEndReason>(text,
                               {{"finished", Finished},
                                {"deleted", Deleted},
                                {"blocked", Blocked},
                                {"expired", Expired},
                                {"declined", Declined},
                                {"redundant", Redundant}},
                               None, Unknown);
}

MatchFlow MatchesNames::Flow(std::string_view text) {
  using enum MatchFlow;
  return Parse<MatchFlow>(
      text, {{"random", Random}, {"challenge", Challenge}, {"room", Room}, {"code", Code}, {"link", Link}}, None,
      Unknown);
}

MatchFeeStatus MatchesNames::FeeStatus(std::string_view text) {
  using enum MatchFeeStatus;
  return Parse<MatchFeeStatus>(text,
                               {{"due", Due},
                                {"paid", Paid},
                                {"refund_owed", RefundOwed},
                                {"settled", Settled},
                                {"waived", Waived},
                                {"carried", Carried}},
                               None, Unknown);
}

MatchOrigin MatchesNames::Origin(std::string_view text) {
  using enum MatchOrigin;
  // This enumeration has no None, so an absent origin and an unlisted one both become Unknown.
  return Parse<MatchOrigin>(text, {{"friend", Friend}, {"random", Random}}, Unknown, Unknown);
}

MatchPresence MatchesNames::Presence(std::string_view text) {
  using enum MatchPresence;
  return Parse<MatchPresence>(
      text, {{"offline", Offline}, {"online", Online}, {"watching", Watching}, {"playing", Playing}}, Unknown, Unknown);
}

std::optional<std::string> MatchesNames::PresenceName(MatchPresence presence) {
  switch (presence) {
    case MatchPresence::Offline: return "offline";
    case MatchPresence::Online: return "online";
    case MatchPresence::Watching: return "watching";
    case MatchPresence::Playing: return "playing";
    default: return std::nullopt;
  }
}

std::optional<std::string> MatchesNames::PresenceQuery(MatchPresence presence) {
  if (presence != MatchPresence::Watching && presence != MatchPresence::Playing) return std::nullopt;
  return PresenceName(presence);
}

int MatchesNames::PresenceRank(MatchPresence presence) {
  // Leans on the enumerators' numbers: renumbering MatchPresence changes the ranking. A value
  // outside 1 to 4 ranks 0, below Offline.
  const int rank = static_cast<int>(presence);
  return rank >= 1 && rank <= 4 ? rank : 0;
}

std::string MatchesNames::ReportReasonName(MatchReportReason reason) {
  switch (reason) {
    case MatchReportReason::Name: return "name";
    case MatchReportReason::Behaviour: return "behaviour";
    default: return "other";
  }
}

}  // namespace Brackenhold::Pelm::Matches::Logic
