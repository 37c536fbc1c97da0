// The pieces of the profile screens, which the public profile shows too: a statistic's card, the chart of the guesses
// that won, the weekly medals and the strip of the profile's tabs.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/localization/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/shape.h"
#include "game/content/lock_cover.h"
#include "game/content/unlockable.h"
#include "game/statistics/stats_save_data_model.h"
#include "ui/kit/symbols.h"
#include "ui/kit/tab_bar.h"

namespace Brackenhold::Social::Friends {

enum class ProfileTab : std::uint8_t { Overview = 0, Friends = 1 };

class ProfileStatCardView final : public Component {
 public:
  explicit ProfileStatCardView(Label& valueText) : _valueText(valueText) {}

  void SetValue(std::string_view value) { _valueText.SetText(value); }

 private:
  Label& _valueText;
};

class ProfileGuessDistributionView final : public Component {
 public:
  struct DistributionRow {
    Node& fillRect;
    Shape& fillImage;
    Label& valueText;
  };

  struct Wiring {
    /// Row i stands for wins at guess i + 1; the last one for that many guesses or more.
    std::vector<DistributionRow> rows;
    Color regularColor = Color::Hex(0x47BEF5);
    Color highestColor = Color::Hex(0xFFB51F);
    float minimumFill = 0.08f;
  };

  explicit ProfileGuessDistributionView(Wiring wiring) : _wiring(std::move(wiring)) {}

  void SetDistribution(const Game::StatsSaveDataModel& stats);
  void SetDistribution(std::span<const int> values);
  /// The share of the bar that each row fills.
  float FillOf(std::size_t row) const { return _fills.at(row); }

 private:
  Wiring _wiring;
  std::vector<float> _fills;
};

class WeeklyLeaderboardMedalPanelView final : public Component {
 public:
  static constexpr int MaxDisplayedMedalCount = 999;

  struct Wiring {
    Node& podium;
    ProfileStatCardView& goldCountText;
    ProfileStatCardView& silverCountText;
    ProfileStatCardView& bronzeCountText;
    Label& besRankText;
    Node& bestRankContent;
    LocalizedLabel& titleLocalize;
  };

  explicit WeeklyLeaderboardMedalPanelView(const Wiring& wiring) : _wiring(wiring) {}

  void SetRecords(std::span<const Game::LeaderboardRankRecord> records, int bestRank);
  void SetRecords(std::span<const Game::LeaderboardRankRecord> records) { SetRecords(records, GetBestRank(records)); }
  void SetCounts(int gold, int silver, int bronze, int bestRank);
  void SetCounts(int gold, int silver, int bronze) {
    SetCounts(gold, silver, bronze, GetBestRank(gold, silver, bronze));
  }
  static int GetBestRank(std::span<const Game::LeaderboardRankRecord> records);
  static int GetBestRank(int gold, int silver, int bronze);
  void SetPodiumContentVisible(bool visible) { _wiring.podium.SetActive(visible); }

 private:
  Wiring _wiring;
};

/// The count of incoming friend requests, hidden while there are none.
class FriendRequestsBadge final : public Component {
 public:
  struct Wiring {
    Node& visual;
    Label& countText;
  };

  explicit FriendRequestsBadge(const Wiring& wiring) : _wiring(wiring) {}

  /// "99+" from 100 on.
  static std::string Format(int count);
  void Refresh();

 private:
  void OnActivated() override;
  void OnDeactivated() override;

  Wiring _wiring;
};

class ProfileTabsView final : public Component {
 public:
  struct Wiring {
    Ui::Kit::TabBar& tabs;
    Node& soonBadge;
    Node& requestsBadge;
  };

  explicit ProfileTabsView(const Wiring& wiring) : _wiring(wiring) {}

  /// Friends while they are unavailable becomes Overview.
  void Select(ProfileTab tab);
  void SelectOverview() { Select(ProfileTab::Overview); }
  void SelectFriends() { Select(ProfileTab::Friends); }
  void RefreshAvailability();
  static bool FriendsAvailable();
  ProfileTab Current() const { return _current; }

  Event<ProfileTab> Selected;

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnChosen(int index) { Select(static_cast<ProfileTab>(index)); }

  Wiring _wiring;
  ProfileTab _current = ProfileTab::Overview;
};

/// Over the profile's statistics until the statistics feature opens: a shade with a lock and the opening level, which
/// shakes open when the feature does.
class ProfileStatsContainer final : public Component, public Game::IUnlockable {
 public:
  explicit ProfileStatsContainer(const Game::LockCover& lock) : _lock(lock) {}

  void UnlockContent() override { _lock.PlayUnlock(*this, GetNode().Name(), {}); }

 private:
  void OnCreated() override;

  Game::LockCover _lock;
};

/// The height of a statistic's card in a grid.
inline constexpr float kStatCardHeight = 190;

/// The statistics that the profiles show, each on a card of its own.
enum class ProfileStat : std::uint8_t {
  TotalWins,
  TotalXp,
  WinRate,
  CurrentStreak,
  BestStreak,
  TotalCups,
  DailyChallenges,
  AverageGuesses,
  JourneyLevel,
  Badges
};
LURBIN_ENUM_NAMES(ProfileStat, TotalWins, TotalXp, WinRate, CurrentStreak, BestStreak, TotalCups, DailyChallenges,
                  AverageGuesses, JourneyLevel, Badges);

/// A grid of three cards a row across `width`.
Node& AddStatGrid(Node& parent, std::string name, float width, float spacing);
/// A statistic's card: its icon, its value and its caption, named as the statistic.
ProfileStatCardView* AddStatCard(Node& grid, ProfileStat stat);

/// A player's avatar with a column beside it that holds the name; what stands under the name is the caller's.
struct PlayerHeadParts {
  Picture& avatar;
  Label& name;
  Node& column;
};
PlayerHeadParts AddPlayerHead(Node& parent, std::string name, float avatarSize, float spacing);
/// A column under the heading of `titleTerm` that `fill` fills with statistics, covered until the statistics feature
/// opens.
void AddLockedStatistics(Node& parent, std::string titleTerm, const std::function<void(Node& column)>& fill);
/// The chart of the wins by their guesses, in a well.
ProfileGuessDistributionView& AddGuessDistribution(Node& column);
/// The weekly medals and the best weekly rank, in a well.
WeeklyLeaderboardMedalPanelView& AddWeeklyMedals(Node& column);

}  // namespace Brackenhold::Social::Friends
