/*
 * Decides when the rate-us panel may appear and opens the store's own page or review screen.
 * CountSession has to run in a session before ShowWhenAllowed, since the first showing needs a
 * counted session. Each showing stores a marker, the time and the session count, and
 * ConditionsAllow measures the next wait from those three values.
 */
#include "app/feedback/rate_game.h"

#include "engine/core/per_run.h"
#include "engine/core/saturating.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/storage/prefs.h"
#include "foundation/android_activity.h"
#include "foundation/build_data/build_data.h"
#include "foundation/logging/my_debug.h"
#include "platform/device.h"
#include "platform/store_review.h"
#include "platform/url_opener.h"
#include "ui/framework/lurbin_panel_ids.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::App::RateGame {
namespace {

PerRun<bool> sessionCounted;

// Starts a new waiting period: both the elapsed time and the sessions since are counted from these
// values.
void RecordSeen() {
  Prefs::SetInt(MarkerKey, static_cast<int>(Marker::Seen));
  Prefs::SetString(SeenTicksKey, std::to_string(DateTime::UtcNow().Ticks()));
  Prefs::SetInt(SessionsAtSeenKey, Prefs::GetInt(SessionsKey));
}

void ShowPopup() {
  RecordSeen();
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::RATEUSVIEW});
}

std::string PackageId() { return Platform::Device().appIdentifier; }

/// The store's in-app review: asked for, and shown when the store agrees. Nothing waits for its end.
void RunInAppReview() {
  Service<Platform::IStoreReview>().RequestReviewFlow([](std::optional<std::string> error) {
    if (error) return MyDebug::Info("The store shows no review screen: {}", *error);
    // The answer arrives later, when the service may be gone, so it is looked up again and may be
    // null.
    if (auto* review = FindService<Platform::IStoreReview>()) {
      review->LaunchReviewFlow([] { MyDebug::Verbose("The store's review screen has closed"); });
    }
  });
}

}  // namespace

const RateGameSettings& Settings() {
  static const RateGameSettings settings;
  return settings;
}

void CountSession() {
  // Counts once per run, however often it is called. The sum saturates, so a huge stored count
  // does not wrap to a negative one.
  if (std::exchange(*sessionCounted, true)) return;
  Prefs::SetInt(SessionsKey, SaturatingAdd(Prefs::GetInt(SessionsKey), 1));
}

Marker CurrentMarker() { return static_cast<Marker>(Prefs::GetInt(MarkerKey)); }

// After a first showing, both enough sessions and enough time must have passed. A clock set back
// before the last showing gives a negative span and refuses.
bool ConditionsAllow(DateTime now) {
  switch (CurrentMarker()) {
    case Marker::Never: return false;
    case Marker::None: return Prefs::GetInt(SessionsKey) >= 1;
    case Marker::Seen: break;
  }
  // Differences taken wide, and times as spans: a damaged mark anywhere in its range still reads as long ago.
  const int64_t seen = Text::ParseInt64(Prefs::GetString(SeenTicksKey)).value_or(0);
  // With 7 sessions now and 4 at the last showing, 3 have passed.
  const int64_t sessionsSince = int64_t{Prefs::GetInt(SessionsKey)} - Prefs::GetInt(SessionsAtSeenKey);
  return sessionsSince >= LaterSessions && TimeSpan::FromTicks(now.Ticks()) - TimeSpan::FromTicks(seen) >= LaterWait;
}

void ShowWhenAllowed() {
  if (ConditionsAllow(DateTime::UtcNow())) ShowPopup();
}

// Skips the conditions but still records the showing, which delays the next automatic one.
void ShowAlways() { ShowPopup(); }

void NeverShow() { Prefs::SetInt(MarkerKey, static_cast<int>(Marker::Never)); }

void OpenStorePage() { Service<Platform::IUrlOpener>().Open("market://details?id=" + PackageId()); }

// Does nothing for a store without a case here.
void StartStoreReview() {
  switch (Utils::GetStore()) {
    case Store::GooglePlay: return RunInAppReview();
    case Store::CafeBazaar:
      Utils::StartAndroidActivity("bazaar://details?id=" + PackageId(), Intent::ActionEdit, "com.farsitel.bazaar");
      return;
    case Store::Myket:
      Utils::StartAndroidActivity("myket://comment?id=" + PackageId(), Intent::ActionView, "ir.mservices.market");
      return;
    default: return;
  }
}

}  // namespace Brackenhold::App::RateGame

namespace Brackenhold::App::RateUsStars {
bool Reversed() { return Utils::GetStore() == Store::CafeBazaar; }
}  // namespace Brackenhold::App::RateUsStars
