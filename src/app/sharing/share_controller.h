// Turns share requests into a subject and a body from terms, adds the store links and a screenshot when asked, opens
// the share sheet, and reports each phase. One stands in every scene from which a player can share.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/storage/files.h"
#include "foundation/analytics/analytics_events.h"
#include "foundation/sharing/share_request_data.h"

namespace Brackenhold::App {

class ShareController final : public Component {
 public:
  static constexpr std::string_view SharingCompletedEventName = "sharing_completed";
  static constexpr std::string_view kInviteCountKey = "inviteCount";
  /// Reported as the friends' invites.
  static constexpr std::array FriendInvitePlacements{SharingPlacement::LeaderboardInviteFriends,
                                                     SharingPlacement::ProfileInviteFriends};

  static Path ScreenshotPath() { return Files::DataFolder() / "screenshot.png"; }
  static std::string ShareOnlyUrls();

  void StartSharing(const ShareRequestData& request);
  void StartAskFriendRequest(const AskFriendRequestData& request);
  /// Asks a friend about the running Journey level.
  void AskFriendTest();

 private:
  /// What every report of one share carries.
  struct ShareContext {
    SharingPlacement placement;
    CustomFields fields;
    std::string link;
    bool screenshot = false;
  };

  void OnActivated() override;
  void OnDeactivated() override;

  /// An ask-a-friend share always fills its body with the same values.
  Routine Share(ShareRequestData request, bool askFriend);
  /// Writes the picture of the screen to `ScreenshotPath`, and gives the hold of what the sheet made ready for it
  /// meanwhile; fails when the screen cannot be read or written.
  static Task<std::shared_ptr<void>> WriteScreenshot(Platform::ShareSheetRequest sheet);
  static Platform::ShareSheetRequest MakeSheetRequest(const std::string& messageTerm, const std::string& subjectTerm,
                                                      const std::optional<std::vector<std::string>>& arguments,
                                                      std::vector<std::string> files);
  void OpenSheet(Platform::ShareSheetRequest request, SharingPlacement placement,
                 ShareCompleteCallback onShareComplete);
  void OnShareComplete(Platform::ShareResult result, const std::string& targetApp, SharingPlacement placement);
  static void UpdateInviterSegment();
  void RaiseShareEvent(AnalyticsDesignEventModel event, SharingPlacement placement, SharingPhase phase) const;
  /// Reports the start, and keeps what the later reports need.
  ShareContext BeginShare(SharingPlacement placement, bool shareOnly, bool screenshot);
  void ReportFailure(const ShareContext& share, const std::string& error) const;

  SharingPlacement latestPlacement = SharingPlacement::Journey;
};

}  // namespace Brackenhold::App
