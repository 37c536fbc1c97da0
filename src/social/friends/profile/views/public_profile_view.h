// Another player's published profile, opened from a board's row or a friend's: what the row knows at once, then the
// statistics that the player's game published, with the friend buttons. A fetch gives up after ten seconds, and an
// answer for an earlier request changes nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cloud_save/public_profile/public_profile_model.h"
#include "engine/localization/localized_label.h"
#include "engine/scene/routine.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "social/friends/profile/friends/public_profile_friend_button.h"
#include "social/friends/profile/views/profile_widgets.h"
#include "social/friends/profile/views/public_profile_view_request.h"
#include "social/leaderboards/widgets/leaderboard_rank.h"
#include "social/leaderboards/widgets/leaderboard_score.h"
#include "ui/framework/pager/page_swiper_controller.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Social::Friends {

/// The statistics of a published profile, each card optional.
struct PublicProfileStatCards {
  ProfileStatCardView* badgeCount = nullptr;
  ProfileStatCardView* totalWinsCard = nullptr;
  ProfileStatCardView* winRateCard = nullptr;
  ProfileStatCardView* bestStreakCard = nullptr;
  ProfileStatCardView* totalCupsCard = nullptr;
  ProfileStatCardView* dailyChallengesCard = nullptr;
  ProfileStatCardView* averageGuessesCard = nullptr;
  ProfileStatCardView* journeyLevelCard = nullptr;
};

class PublicProfileView final : public Ui::VexaPanel {
 public:
  static constexpr double RequestTimeoutSeconds = 10;
  static constexpr std::string_view UnavailableTitleTerm = "PublicProfile/UnavailableTitle";
  static constexpr std::string_view CheckInternetTerm = "General/Message/CheckInternet";
  /// Degrees a second, clockwise.
  static constexpr float SpinnerDegreesPerSecond = -150;

  struct Wiring {
    Ui::PanelFrame frame;
    Node& loadingState;
    Node& loadedState;
    Node& unavailableState;
    Node& loadingSpinner;
    Picture& avatarImage;
    Label& playerNameText;
    Leaderboards::LeaderboardRank& leaderboardRank;
    Leaderboards::LeaderboardScore& leaderboardScore;
    Label& profileLevelText;
    PublicProfileStatCards cards;
    ProfileGuessDistributionView& guessDistribution;
    WeeklyLeaderboardMedalPanelView& weeklyLeaderboardMedals;
    Picture& unavailableAvatarImage;
    Label& unavailablePlayerNameText;
    Leaderboards::LeaderboardRank& unavailableLeaderboardRank;
    Leaderboards::LeaderboardScore& unavailableLeaderboardScore;
    LocalizedLabel& unavailableTitleTextTerm;
    /// Its viewport is as tall as the tallest page, so the popup loses the medals' height when they are hidden.
    Ui::PageSwiperController& pageSwiperController;
    PublicProfileFriendButton* friendButton = nullptr;
  };

  explicit PublicProfileView(const Wiring& wiring);

  void ShowProfile(const CloudSave::PublicProfile::PublicProfileModel& profile);
  void ShowUnavailable(std::string_view term);
  void ShowLoading();
  /// For the answer of the request of that number: a profile, or none.
  void OnProfileLoaded(int version, const std::optional<CloudSave::PublicProfile::PublicProfileModel>& profile);
  void OnProfileUnavailable(int version, const std::string& error);
  /// Makes every answer and time-out of the requests so far void.
  void CancelPendingRequest();
  int RequestVersion() const { return _requestVersion; }

 private:
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;
  void OnShowTransitionComplete() override { ResizeMedalPopup(); }
  void Tick() override;
  void OnDeactivated() override;

  void RequestProfile();
  Task<> FetchProfile(int version, std::string playerId, PublicProfileViewRequest::OnResolved onResolved);
  Routine TimeoutRequest(int version);
  void SetState(Node& active);
  void SetStandingVisible(bool visible);
  static Sprite AvatarOf(const Leaderboards::LeaderboardProfileModel* row);
  static void ShowName(Label& label, std::string_view name);
  void FillUnavailable(const Leaderboards::LeaderboardProfileModel& row);
  void PopulateProfile(const CloudSave::PublicProfile::PublicProfileModel& profile);
  void StopTimeout();
  /// Lays the pages out again when the medals came or went, so that the popup loses their height.
  void ResizeMedalPopup();

  Wiring _wiring;
  std::optional<PublicProfileViewRequest> _request;
  RoutineHandle _timeout;
  int _requestVersion = 0;
  /// Whether the medals were shown at the last layout; none before it.
  std::optional<bool> _medalsShown;
};

PublicProfileView& BuildPublicProfileView(Node& parent);

}  // namespace Brackenhold::Social::Friends
