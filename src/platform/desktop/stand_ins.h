// Puts a desktop stand-in behind every phone and vendor service.
#pragma once

#include "platform/desktop/desktop_phone_notifications.h"
#include "platform/desktop/desktop_share_sheet.h"
#include "platform/desktop/desktop_store.h"
#include "platform/desktop/desktop_store_review.h"

namespace Brackenhold::Platform::Desktop {

struct StandInOptions {
  /// With a window the stand-ins reach the real desktop: its clipboard, its browser, its language. Without
  /// one they touch nothing outside the data folder, and every machine looks the same.
  bool hasWindow = false;
  /// Draws the share sheet for the player to answer; without it every share answers as `DesktopShareSheet::answer`.
  AskToShare askToShare;
  /// Builds that sheet unseen while a picture to share is written.
  PrepareToShare prepareToShare;
  /// Draws the store's review sheet for the player to answer; without it every review gives
  /// `DesktopStoreReview::stars`.
  AskToReview askToReview;
  /// Draws the store's payment sheet for the player to answer; without it every purchase answers as
  /// `DesktopStore::answer`.
  AskToBuy askToBuy;
  /// Draws the phone's question of the notification permission; without it the phone answers
  /// `DesktopPhoneNotifications::allows`.
  AskToAllow askToAllow;
  /// Draws the app's notification settings of the phone; without it opening them only goes into the journal.
  AskToSwitch askToSwitch;
};

/// Call it between making the `Runtime` and starting it.
void InstallStandIns(const StandInOptions& options = {});

}  // namespace Brackenhold::Platform::Desktop
