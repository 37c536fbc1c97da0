/*
 * Builds the text parts of a share without keeping any state: the link block, the values for the
 * body's places, the filled body and the names used in reports. The result of Link goes into
 * BodyArguments or AskFriendArguments, their values may pass through UsePersianDigits, and Fill
 * puts them into the translated text. The order of the values must match the places in the
 * translated terms, so changing it here means changing those terms too.
 */
#include "app/sharing/share_message.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/text.h"

namespace Brackenhold::App::ShareMessage {
namespace {

using Game::StatsSaveDataModel;

// A missing argument becomes an empty string, so a placement gives the same number of values
// however few the request brought.
std::string Argument(const ShareRequestData& request, std::size_t index) {
  return index < request.messageArguments.size() ? request.messageArguments[index] : std::string();
}

/// A link, a store's address or a code: its digits are what it works with.
bool HoldsLatinLetters(std::string_view text) {
  // One letter from A to Z in either case is enough: "AB12" keeps its digits, "12" does not. The
  // bytes of Persian letters in UTF-8 lie outside both ranges.
  return std::ranges::any_of(text, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

}  // namespace

std::string ShareOnlyUrls(const Pelm::Config::ShareUrlsConfig* config) {
  if (!config) return {};
  std::string links;
  for (const Pelm::Config::StoreUrl& store : config->GetSortedStores()) {
    // A store without a URL is left out together with its name. One with a URL but no name gives
    // just the URL line.
    if (Text::IsBlank(store.url)) continue;
    if (!Text::IsBlank(store.name)) links += store.name + ":\n";
    links += store.url + "\n";
  }
  return links;
}

// The line break sets the links apart from the text before them. With `shareOnly` and no config or
// no usable store, the result is that line break alone.
std::string Link(bool shareOnly, const Pelm::Config::ShareUrlsConfig* config) {
  return shareOnly ? "\n" + ShareOnlyUrls(config) : std::string();
}

std::optional<std::vector<std::string>> BodyArguments(const ShareRequestData& request, const StatsSaveDataModel& stats,
                                                      const std::string& link) {
  const auto first = [&] { return Argument(request, 0); };
  switch (request.placement) {
    case SharingPlacement::LeaderboardInviteFriends:
    case SharingPlacement::ProfileInviteFriends:
    case SharingPlacement::Leaderboard:
    case SharingPlacement::DailyChallengeCalendar:
    case SharingPlacement::LevelUp:
    case SharingPlacement::DuelInvite:
    case SharingPlacement::DuelRound: {
      // The caller's values go through unchanged and the link comes last, so its position depends
      // on their number: two values put it at index 2.
      std::vector<std::string> arguments = request.messageArguments;
      arguments.push_back(link);
      return arguments;
    }
    case SharingPlacement::Profile:
      return std::vector{std::to_string(stats.journeyCurrentLevel), std::to_string(stats.WinRate()),
                         std::to_string(stats.bestStreak), std::to_string(stats.TotalWordsGuessed()), link};
    case SharingPlacement::Journey:
      // An empty or missing first value falls back to the current level. A request with no
      // arguments at level 12 gives "12", "", "" and the link.
      return std::vector{first().empty() ? std::to_string(stats.journeyCurrentLevel) : first(), Argument(request, 1),
                         Argument(request, 2), link};
    case SharingPlacement::JourneyRewardedShare: return std::vector{std::to_string(stats.journeyCurrentLevel), link};
    case SharingPlacement::RankUp: return std::vector{first(), Argument(request, 1), Argument(request, 2), link};
    case SharingPlacement::DailyChallenge:
      // Apart, as the calendar writes a date: run together they read "18thNov".
      return std::vector{request.DcDay + " " + request.DcMonth, first(), Argument(request, 1), link};
    case SharingPlacement::Marathon:
      return std::vector{std::to_string(stats.currentStreak), std::to_string(stats.bestStreak), link};
    case SharingPlacement::Rewarded:
    case SharingPlacement::JourneyAskFriend:
    case SharingPlacement::MarathonAskFriend:
    // Not the same as an empty list: Fill returns the text untouched, and the link is not added.
    case SharingPlacement::DailyChallengeAskFriend: return std::nullopt;
  }
  return std::nullopt;
}

// Keeps five places whatever the request holds: the word count is at index 3 and the link at index
// 4.
std::vector<std::string> AskFriendArguments(const StatsSaveDataModel& stats, const std::string& link) {
  return {"0", "0", "0", std::to_string(stats.TotalWordsGuessed()), link};
}

void UsePersianDigits(std::vector<std::string>& arguments) {
  for (std::string& argument : arguments) {
    if (!HoldsLatinLetters(argument)) argument = Text::ToPersianDigits(argument);
  }
}

std::string Fill(const std::string& format, const std::optional<std::vector<std::string>>& arguments) {
  // The text skips the formatter here, so any braces in it stay as written.
  if (!arguments) return format;
  const std::vector<FormatValue> values(arguments->begin(), arguments->end());
  return FormatStrict(format, values);
}

// The limits are tested from the highest down, so the first match decides: 100 is
// "VeryLoyal_Inviter", 99 and 10 are "Loyal_Inviter", 9 is "Medium_Inviter" and 4 is "Inviter".
std::string InviterType(int inviteCount) {
  if (inviteCount >= 100) return "VeryLoyal_Inviter";
  if (inviteCount >= 10) return "Loyal_Inviter";
  if (inviteCount >= 5) return "Medium_Inviter";
  return "Inviter";
}

std::string CompletionEventName(Platform::ShareResult result) {
  switch (result) {
    case Platform::ShareResult::Shared: return "sharing_" + EnumName(SharingPhase::Completed);
    case Platform::ShareResult::NotShared: return "sharing_Cancelled";
    // Shares the error name below with any value outside the enum's listed ones.
    case Platform::ShareResult::Unknown: break;
  }
  return "sharing_" + EnumName(SharingPhase::FacedError);
}

}  // namespace Brackenhold::App::ShareMessage
