/*
 * Turns a share or ask-a-friend event into one coroutine run, which reports the start, builds the
 * text, captures the screen if asked and opens the platform's share sheet. Both kinds of request
 * meet in Share, where a flag picks the source of the body's values. The sheet answers later
 * through a callback, which reports the outcome and, for a confirmed share, raises the stored
 * invite count. An error while the sheet is being made ready ends in a failure report and an
 * Unknown result for the requester.
 */
#include "app/sharing/share_controller.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "app/sharing/share_message.h"
#include "backend/data/config/feature_flags_config.h"
#include "engine/core/saturating.h"
#include "engine/core/service.h"
#include "engine/core/waits.h"
#include "engine/core/workers.h"
#include "engine/localization/localization.h"
#include "engine/storage/prefs.h"
#include "engine/ui/renderer.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/logging/my_debug.h"
#include "game/language/language_events.h"
#include "game/language/persian_letter_replacer.h"
#include "game/statistics/stats_data_variable.h"
#include "social/friends/friends_analytics.h"

namespace Brackenhold::App {
namespace {

using Platform::ShareResult;

// The text in `missing` becomes the exception's message, so it reaches Share's handler as the
// reason that is logged and reported.
std::string Translation(const std::string& term, const char* missing) {
  auto text = Localization::TryTranslate(term);
  if (!text) throw std::invalid_argument(missing);
  return *text;
}

}  // namespace

std::string ShareController::ShareOnlyUrls() {
  return ShareMessage::ShareOnlyUrls(&Pelm::Config::ShareUrlsConfigPrefs::CurrentInstance());
}

void ShareController::OnActivated() {
  // OnDeactivated must name the same object and method pairs to take these listeners off again.
  shareRequestGameEvent->RegisterListener({this, &ShareController::StartSharing});
  askFriendRequestGameEvent->RegisterListener({this, &ShareController::StartAskFriendRequest});
}

void ShareController::OnDeactivated() {
  shareRequestGameEvent->UnregisterListener({this, &ShareController::StartSharing});
  askFriendRequestGameEvent->UnregisterListener({this, &ShareController::StartAskFriendRequest});
}

// Share takes its request by value: the coroutine goes on over several frames, when the event's
// reference may no longer be valid.
void ShareController::StartSharing(const ShareRequestData& request) { StartRoutine(Share(request, false)); }

void ShareController::StartAskFriendRequest(const AskFriendRequestData& request) {
  // The flag is read for each request. A refused one stops before the routine starts, so it sends
  // no event and does not call onShareComplete.
  if (!Pelm::Config::FeatureFlagsConfigPrefs::IsAskFriendEnabled()) {
    return MyDebug::Verbose("AskFriend request ignored because the feature flag is disabled");
  }
  // No messageArguments are passed on, because the `true` flag makes Share take the body's values
  // from AskFriendArguments instead.
  StartRoutine(Share({.messageTerm = request.messageTerm,
                      .subjectTerm = request.subjectTerm,
                      .placement = request.placement,
                      .shareOnly = request.shareOnly,
                      .attacheScreenshot = request.attacheScreenshot,
                      .actionBeforeShare = request.actionBeforeShare,
                      .onShareComplete = request.onShareComplete},
                     true));
}

void ShareController::AskFriendTest() {
  StartAskFriendRequest({.messageTerm = "Share/AskFriend/Message",
                         .placement = SharingPlacement::Journey,
                         .subjectTerm = "Share/AskFriend/Subject",
                         .shareOnly = true,
                         .attacheScreenshot = true});
}

// The level, win rate and word count are fixed here, and ReportFailure sends the same fields
// again. The started and failed events of one share therefore agree even if the stats change
// between them.
ShareController::ShareContext ShareController::BeginShare(SharingPlacement placement, bool shareOnly, bool screenshot) {
  latestPlacement = placement;
  const Game::StatsSaveDataModel& stats = Game::statsVariable->Value();
  ShareContext share{.placement = placement,
                     .fields = {{"placement", EnumName(placement)},
                                {"level", std::to_string(stats.journeyCurrentLevel)},
                                {"winRate", std::to_string(stats.WinRate())},
                                {"totalGuessedWord", std::to_string(stats.TotalWordsGuessed())}},
                     .link = ShareMessage::Link(shareOnly, &Pelm::Config::ShareUrlsConfigPrefs::CurrentInstance()),
                     .screenshot = screenshot};
  RaiseShareEvent({.eventName = "sharing_" + EnumName(SharingPhase::Started),
                   .costumFIelds = share.fields,
                   .steps = {"Sharing", EnumName(placement), EnumName(SharingPhase::Started)}},
                  placement, SharingPhase::Started);
  return share;
}

// Everything from the choice of arguments to the opening of the sheet runs inside the try block,
// so a missing term, a body with too few values and a failed capture all end in the same handler.
Routine ShareController::Share(ShareRequestData request, bool askFriend) {
  const ShareContext share = BeginShare(request.placement, request.shareOnly, request.attacheScreenshot);
  // Runs before the wait for the end of the frame, so that what it changes on the screen has time
  // to be drawn before the screen is read.
  if (request.actionBeforeShare) request.actionBeforeShare();
  co_await EndOfFrame();
  if (request.attacheScreenshot) {
    // Every share writes to the same path. Removing the old file first keeps an earlier picture
    // from being sent in place of this one.
    Files::Remove(ScreenshotPath());
    co_await EndOfFrame();
  }
  // Read after the waits, so the body shows the stats of this moment, while `share.fields` keeps
  // those from the start.
  const Game::StatsSaveDataModel& stats = Game::statsVariable->Value();
  // Declared outside the try block for the log in the handler. It is still empty there when a term
  // was missing or the capture failed.
  std::string body;
  try {
    auto arguments = askFriend ? ShareMessage::AskFriendArguments(stats, share.link)
                               : ShareMessage::BodyArguments(request, stats, share.link);
    // Only the inserted values are converted, not the term's own text. With no arguments there is
    // nothing to convert.
    if (arguments && Game::CurrentLanguage() == Game::LanguageType::Persian) ShareMessage::UsePersianDigits(*arguments);
    std::vector<std::string> files;
    if (request.attacheScreenshot) files.push_back(ScreenshotPath().string());
    Platform::ShareSheetRequest sheet =
        MakeSheetRequest(request.messageTerm, request.subjectTerm, arguments, std::move(files));
    // A failed capture fails the share as a missing term does, so that the caller always hears back.
    std::shared_ptr<void> preparedSheet;
    // The pointer is held until the try block ends, so what the sheet prepared stays alive while
    // OpenSheet runs. `sheet` is passed as a copy because it is still needed below.
    if (request.attacheScreenshot) preparedSheet = co_await WriteScreenshot(sheet);
    // Copied before the next line moves `sheet` away.
    body = sheet.text;
    // The callback is copied, not moved, so the handler below can still call it if opening the
    // sheet throws.
    OpenSheet(std::move(sheet), request.placement, request.onShareComplete);
  } catch (const std::exception& error) {
    ReportFailure(share, error.what());
    if (askFriend) {
      // Logs the unfilled message term, which can be looked up whatever step failed. A missing
      // term gives an empty text here, since Translation would throw a second time inside the
      // handler.
      MyDebug::LogError(
          "Error sharing player states: {0} -- placement: {1} screenshot: {2} message: {3} level: {4} block: {5} "
          "score: {6} rank: {7} totalGuessWord: {8} inviteUrl: {9} reason: {10}",
          error.what(), EnumName(request.placement), ToText(request.attacheScreenshot),
          Localization::TryTranslate(request.messageTerm).value_or(""), stats.journeyCurrentLevel, 0, 0, 0,
          stats.TotalWordsGuessed(), share.link, error.what());
    } else {
      MyDebug::LogError(
          "Error sharing player states: {0} -- placement: {1} screenshot: {2} message: {3} level: {4} WinRate: {5} "
          "score: {6}  totalGuessWord: {7} inviteUrl: {8} reason: {9}",
          error.what(), EnumName(request.placement), ToText(request.attacheScreenshot), body, stats.journeyCurrentLevel,
          stats.WinRate(), 0, stats.TotalWordsGuessed(), share.link, error.what());
    }
    // The requester gets Unknown and an empty target app. When the sheet does open, the callback
    // in OpenSheet gives the answer instead.
    if (request.onShareComplete) request.onShareComplete(ShareResult::Unknown, {});
  }
}

Task<std::shared_ptr<void>> ShareController::WriteScreenshot(Platform::ShareSheetRequest sheet) {
  // The pixels are read in this frame; encoding and writing them would hold it for tens of milliseconds, and so
  // would handing a whole window's pixels back to the system: the worker does both.
  const Task<> written = RunOnWorker(
      [image = Renderer::Screenshot(), path = ScreenshotPath()]() mutable { Image(std::move(image)).WritePng(path); });
  // Meanwhile the sheet gets ready in frames of its own, neither the one that read the screen nor the one that
  // shows the sheet.
  co_await EndOfFrame();
  // The worker may still be writing the picture while Prepare sees its path in `sheet.files`. The
  // file is complete only after the wait on `written`.
  std::shared_ptr<void> prepared = Service<Platform::IShareSheet>().Prepare(sheet);
  // If the worker has already finished, the wait below has nothing to wait for, and the sheet
  // would open in the frame that prepared it. This moves on by one frame first.
  if (written.IsDone()) co_await NextFrame();
  // An error from the worker comes out here and passes through to Share's handler.
  co_await written;
  co_return prepared;
}

// Throws when a term is missing or the message asks for more values than it gets. The message is
// looked up first, so if both terms are missing, the message is the one reported.
Platform::ShareSheetRequest ShareController::MakeSheetRequest(const std::string& messageTerm,
                                                              const std::string& subjectTerm,
                                                              const std::optional<std::vector<std::string>>& arguments,
                                                              std::vector<std::string> files) {
  const std::string message = Translation(messageTerm, "Message term does not exist");
  const std::string subject = Translation(subjectTerm, "Subject term does not exist");
  const std::string body = ShareMessage::Fill(message, arguments);
  MyDebug::Verbose("{} {}", subject, body);
  namespace Replacer = Game::PersianLetterReplacer;
  // Done after the body is filled, so that the inserted values are converted along with the term's
  // text. The log line above shows the text before this step.
  return {.subject = Replacer::DenormalizePersianLetters(subject),
          .text = Replacer::DenormalizePersianLetters(body),
          .files = std::move(files)};
}

void ShareController::OpenSheet(Platform::ShareSheetRequest request, SharingPlacement placement,
                                ShareCompleteCallback onShareComplete) {
  // The sheet may answer after the scene has changed, so the callback holds a handle instead of
  // `this`. The requester is still told then, but the analytics and the invite count are left out.
  Service<Platform::IShareSheet>().Share(
      request, [controller = Handle<ShareController>(this), placement, onShareComplete = std::move(onShareComplete)](
                   ShareResult result, const std::string& targetApp) {
        if (onShareComplete) onShareComplete(result, targetApp);
        // Looked up after the requester's callback, which may itself have destroyed the
        // controller.
        if (auto* alive = controller.Get()) alive->OnShareComplete(result, targetApp, placement);
      });
}

void ShareController::OnShareComplete(ShareResult result, const std::string& targetApp, SharingPlacement placement) {
  const std::string placementName = EnumName(placement);
  // The steps carry the Completed phase for every answer, a cancelled one too. The event name and
  // the last step tell the results apart.
  RaiseShareEvent(
      {.eventName = ShareMessage::CompletionEventName(result),
       .costumFIelds = {{"placement", placementName}, {"result", EnumName(result)}, {"targetApp", targetApp}},
       .steps = {"Sharing", placementName, EnumName(SharingPhase::Completed), EnumName(result)}},
      placement, SharingPhase::Completed);
  MyDebug::Verbose("share completed with result: {}", EnumName(result));
  // A cancelled or unknown answer ends here and does not count as an invite.
  if (result != ShareResult::Shared) return;
  // Raised directly and not through RaiseShareEvent, so friend invites send this event in the same
  // form as other placements.
  sendAnalyticsDesignGameEvent->Raise({.eventName = std::string(SharingCompletedEventName),
                                       .costumFIelds = {{"placement", placementName}, {"targetApp", targetApp}},
                                       .steps = {std::string(SharingCompletedEventName)}});
  if (placement == SharingPlacement::Journey || placement == SharingPlacement::Marathon ||
      placement == SharingPlacement::DailyChallenge) {
    onGameResultShared->Raise(placementName);
  }
  UpdateInviterSegment();
}

void ShareController::UpdateInviterSegment() {
  // The new count includes the share just made: a stored 4 becomes 5, which moves the player to
  // "Medium_Inviter". At the largest int the count stays where it is instead of overflowing.
  const int count = SaturatingAdd(Prefs::GetInt(kInviteCountKey), 1);
  Prefs::SetInt(kInviteCountKey, count);
  AnalyticsManager::UserSegmentation("InviterType", ShareMessage::InviterType(count), -1);
}

void ShareController::ReportFailure(const ShareContext& share, const std::string& error) const {
  RaiseShareEvent({.eventName = "sharing_" + EnumName(SharingPhase::FacedError),
                   .costumFIelds = share.fields.With("error", error),
                   .steps = {"Sharing", EnumName(share.placement), EnumName(SharingPhase::FacedError)}},
                  share.placement, SharingPhase::FacedError);
}

// For a friend invite, ForInvite turns the fields and steps into a list of events, and each is
// raised without the event name given here. Other placements send the event unchanged.
void ShareController::RaiseShareEvent(AnalyticsDesignEventModel event, SharingPlacement placement,
                                      SharingPhase phase) const {
  if (std::ranges::find(FriendInvitePlacements, placement) == FriendInvitePlacements.end()) {
    return sendAnalyticsDesignGameEvent->Raise(event);
  }
  for (auto& [fields, steps] :
       Social::Friends::FriendsAnalytics::ForInvite(EnumName(phase), event.costumFIelds, event.steps)) {
    sendAnalyticsDesignGameEvent->Raise({.costumFIelds = std::move(fields), .steps = std::move(steps)});
  }
}

}  // namespace Brackenhold::App
