// What goes into a shared message: the body's arguments by placement, the store links, and the inviter segment.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/data/config/share_urls_config.h"
#include "foundation/sharing/share_request_data.h"
#include "game/statistics/stats_save_data_model.h"

namespace Brackenhold::App::ShareMessage {

/// A line per link, each after its store's name: "GooglePlay:\nhttps://...\n".
std::string ShareOnlyUrls(const Pelm::Config::ShareUrlsConfig* config);
/// The store links after a line break when `shareOnly`; otherwise nothing.
std::string Link(bool shareOnly, const Pelm::Config::ShareUrlsConfig* config);

/// The values of the body's places, or none where the body is sent as it is written.
std::optional<std::vector<std::string>> BodyArguments(const ShareRequestData& request,
                                                      const Game::StatsSaveDataModel& stats, const std::string& link);
std::vector<std::string> AskFriendArguments(const Game::StatsSaveDataModel& stats, const std::string& link);

/// Persian digits in numbers and Persian words. A value with Latin letters, such as a link, a store's address or a
/// join code, keeps its digits, which it works with.
void UsePersianDigits(std::vector<std::string>& arguments);

/// Throws `std::invalid_argument` when a place asks for more values than there are.
std::string Fill(const std::string& format, const std::optional<std::vector<std::string>>& arguments);

/// "Inviter", "Medium_Inviter", "Loyal_Inviter" or "VeryLoyal_Inviter".
std::string InviterType(int inviteCount);
/// The name of the completion event for the sheet's answer.
std::string CompletionEventName(Platform::ShareResult result);

}  // namespace Brackenhold::App::ShareMessage
