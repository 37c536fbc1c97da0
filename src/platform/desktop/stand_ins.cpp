#include "platform/desktop/stand_ins.h"

#include "engine/core/service.h"
#include "platform/desktop/analytics/analytics_stand_ins.h"
#include "platform/desktop/desktop_activity_launcher.h"
#include "platform/desktop/desktop_clipboard.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/desktop_haptics.h"
#include "platform/desktop/desktop_local_notifications.h"
#include "platform/desktop/desktop_messaging.h"
#include "platform/desktop/desktop_phone_notifications.h"
#include "platform/desktop/desktop_share_sheet.h"
#include "platform/desktop/desktop_sign_in.h"
#include "platform/desktop/desktop_store.h"
#include "platform/desktop/desktop_store_review.h"
#include "platform/desktop/desktop_url_opener.h"
#include "platform/desktop/journal.h"

namespace Brackenhold::Platform::Desktop {

void InstallStandIns(const StandInOptions& options) {
  Journal::Trim();
  DescribeDevice(Device());
  // Second on the same device, so where both set a value the machine's stands.
  if (options.hasWindow) DescribeThisMachine(Device());

  InstallAnalyticsStandIns();
  Provide<IActivityLauncher>(std::make_shared<DesktopActivityLauncher>());
  Provide<IClipboard>(std::make_shared<DesktopClipboard>(options.hasWindow));
  Provide<IHaptics>(std::make_shared<DesktopHaptics>());
  Provide<IMessaging>(std::make_shared<DesktopMessaging>());
  // Made before the local notifications, which are built on this same object rather than on a
  // phone of their own.
  const auto phone = std::make_shared<DesktopPhoneNotifications>(options.askToAllow, options.askToSwitch);
  Provide<IPhoneNotifications>(phone);
  Provide<ILocalNotifications>(std::make_shared<DesktopLocalNotifications>(phone));
  Provide<IShareSheet>(std::make_shared<DesktopShareSheet>(options.askToShare, options.prepareToShare));
  // Callers of these three interfaces reach one object, and so one state.
  const auto signIn = std::make_shared<DesktopSignIn>();
  Provide<ICredentialBridgeClass>(signIn);
  Provide<OAuth::IProvider>(signIn);
  Provide<Apple::ISignIn>(signIn);
  Provide<IStore>(std::make_shared<DesktopStore>(options.askToBuy));
  Provide<IStoreReview>(std::make_shared<DesktopStoreReview>(options.askToReview));
  Provide<IUrlOpener>(std::make_shared<DesktopUrlOpener>(options.hasWindow));
}

}  // namespace Brackenhold::Platform::Desktop
