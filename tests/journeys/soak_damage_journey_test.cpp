// Each key that the game stores, in turn garbage, JSON null, a value of the other type and, where it holds a number,
// the ends of that number's type, on a profile far into both modes. Every start must reach the menu and play a round;
// the table below says what the key's owner does with the value, and how a player or the store shows it. Keys that
// share a rule share its check.
//
// CI damages a few keys of each rule in every way; every key is damaged with LURBIN_SOAK=full.
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "ads/ad_manager.h"
#include "ads/ads_prefs.h"
#include "ads/house/cache/advertisement_prefs.h"
#include "app/feedback/feedback_rewards.h"
#include "app/feedback/feedback_service.h"
#include "app/settings/debug_mode.h"
#include "app/settings/settings_container.h"
#include "app/sound/sound_settings.h"
#include "backend/core/authentication/authentication_prefs.h"
#include "backend/core/pelm_services.h"
#include "backend/core/third_party/linking_prefs.h"
#include "backend/core/user/user_prefs.h"
#include "backend/data/cloud_save/cloud_save_prefs.h"
#include "backend/data/economy/economy_prefs.h"
#include "backend/data/remote_config/ab_testing_prefs.h"
#include "backend/socialization/socialization_prefs.h"
#include "cloud_save/middleware/cloud_save_middleware.h"
#include "cloud_save/snapshot/cloud_player_info.h"
#include "engine/storage/files.h"
#include "engine/storage/settings.h"
#include "foundation/acquisition/ua_event_prefs.h"
#include "foundation/analytics/analytics_prefs.h"
#include "game/board/hard_mode.h"
#include "game/language/language_events.h"
#include "game/menu/menu_events.h"
#include "game/resources/pending_win_prize.h"
#include "game/resources/resource_definitions.h"
#include "game/resources/resource_variable.h"
#include "journeys/soak_journey_test.h"
#include "local_backend/backend.h"
#include "meta/daily/service/device_time_validator.h"
#include "meta/mosaic/model/mosaic_pattern_collection.h"
#include "meta/mosaic/model/mosaic_restoration_progress_variable.h"
#include "meta/shop/purchases/shop_purchase_record_handler.h"
#include "meta/shop/rewards/daily_reward_variable.h"
#include "meta/shop/wheel/prize_spinner_daily_spin.h"
#include "meta/shop/wheel/prize_spinner_daily_wheel.h"
#include "meta/shop/wheel/prize_spinner_pending_reward.h"
#include "meta/tutorial/core/tutorial_manager.h"
#include "meta/tutorial/core/tutorial_save_service.h"
#include "notifications/local/notification_manager.h"
#include "notifications/local/notification_preferences.h"
#include "platform/desktop/phone_tray.h"
#include "social/friends/profile/progression/shipped_progression.h"
#include "social/leaderboards/library/leaderboard_prefs.h"
#include "social/leaderboards/library/weekly_leaderboard_prefs.h"
#include "social/leaderboards/screens/manager/leaderboard_prizes.h"

namespace Brackenhold::Testing {
namespace {

using testing::AnyOf;
using testing::IsEmpty;

/// The rate-us reward that the profile's backend promises, queued once by the profile's rating.
constexpr int kRateUsReward = 50;
/// What the profile's one purchase cost.
constexpr int kSpentRials = 49000;
/// Where the consent platform keeps the player's answer to the privacy form.
constexpr std::string_view kPrivacyChoiceKey = "ConsentForm.Choice";
/// The profile's answer: necessary ads only.
constexpr std::string_view kPrivacyChoice = R"({"accepted":false})";

void Restore(const std::string& key, const Prefs::Value& value) {
  if (const int* number = std::get_if<int>(&value)) return Prefs::SetInt(key, *number);
  if (const float* number = std::get_if<float>(&value)) return Prefs::SetFloat(key, *number);
  Prefs::SetString(key, std::get<std::string>(value));
}

enum class Damage { Garbage, Null, OtherType, Extreme };

const char* Describe(Damage damage) {
  switch (damage) {
    case Damage::Garbage: return "garbage";
    case Damage::Null: return "null";
    case Damage::OtherType: return "the other type";
    case Damage::Extreme: return "an end of its number's range";
  }
  return "";
}

/// One way of damaging a key, and the value that it writes.
struct Damaging {
  Damage damage;
  Prefs::Value value;
};

/// The largest and smallest numbers of the type that a kept number is stored as: int or float, or text that holds a
/// whole number (up to 64 bits) or a fraction. None for a key that holds no number.
std::vector<Prefs::Value> ExtremesOf(const Prefs::Value& kept) {
  using Int = std::numeric_limits<int>;
  using Long = std::numeric_limits<std::int64_t>;
  using Float = std::numeric_limits<float>;
  if (std::holds_alternative<int>(kept)) return {Int::max(), Int::min()};
  if (std::holds_alternative<float>(kept)) return {Float::max(), Float::lowest()};
  const std::string& text = std::get<std::string>(kept);
  if (Text::ParseInt64(text)) {
    return {std::to_string(Long::max()), std::to_string(Long::min()), std::to_string(Int::max()),
            std::to_string(Int::min())};
  }
  if (Text::ParseDouble(text)) return {std::string("1e308"), std::string("-1e308")};
  return {};
}

/// Garbage, null and the other type for any key; the ends of its number's range for a key that holds a number.
std::vector<Damaging> DamagingsOf(const Prefs::Value* kept) {
  const bool holdsText = !kept || std::holds_alternative<std::string>(*kept);
  std::vector<Damaging> damagings = {{Damage::Garbage, std::string("{garbage")},
                                     {Damage::Null, std::string("null")},
                                     {Damage::OtherType, holdsText ? Prefs::Value(7) : std::string("seven")}};
  if (kept) {
    for (Prefs::Value& extreme : ExtremesOf(*kept)) damagings.push_back({Damage::Extreme, std::move(extreme)});
  }
  return damagings;
}

std::optional<double> NumberIn(const Prefs::Value& value) {
  if (const int* number = std::get_if<int>(&value)) return *number;
  if (const float* number = std::get_if<float>(&value)) return *number;
  return Text::ParseDouble(std::get<std::string>(value));
}

/// A number written at the top of its range is never counted on round to the bottom, as a sum that overflows would.
void ExpectNoWrapRound(const std::string& key, const Prefs::Value& written) {
  const Prefs::Value* stored = Prefs::Find(key);
  const std::optional<double> top = NumberIn(written);
  const std::optional<double> after = stored ? NumberIn(*stored) : std::nullopt;
  if (top && after && *top > 0) EXPECT_GE(*after, 0) << key << " went from " << *top << " to " << *after;
}

std::string Describe(const Prefs::Value& value) {
  return std::visit([](const auto& held) { return fmt::format("{}", held); }, value);
}

/// The store as the profile left it.
using Profile = std::map<std::string, Prefs::Value>;

/// The round that follows a damaged start.
enum class Round { Journey, Marathon };

/// One damaged start, as a check sees it once its round is won and the player is back at the menu.
struct Damaged {
  std::string key;
  Damage damage;
  const Profile& profile;
  Progress before;
  Progress after;
  /// Paid in coins and in XP for the round: 10, and one for each guess left.
  int prize = 0;
  /// The round's level, and the guesses on its board when it opened.
  int roundLevel = 0;
  int roundAttempt = 0;
  /// What the board showed when it opened.
  std::vector<std::string> board;
  /// Every panel that stood on the screen from the start to the menu after the round.
  std::set<std::string> seen;
  /// The privacy form asked at the start, and was answered as the profile answered it.
  bool askedPrivacy = false;

  const Prefs::Value* Stored() const { return Prefs::Find(key); }
  Json StoredJson() const { return Json::TryParse(Prefs::GetString(key)).value_or(Json()); }
  const Prefs::Value& Kept(std::string_view other) const { return profile.at(std::string(other)); }
  std::string KeptText(std::string_view other) const { return std::get<std::string>(Kept(other)); }
  int KeptBalance(std::string_view other) const {
    const auto kept = profile.find(std::string(other));
    if (kept == profile.end()) return 0;
    return Json::TryParse(std::get<std::string>(kept->second)).value_or(Json())["currentValue"].AsInt().value_or(0);
  }
};

struct KeyRule {
  /// What the key's owner does with a value that it cannot read.
  const char* rule;
  /// Whole keys, or keys whose '*' stand for any text.
  std::vector<std::string_view> keys;
  std::function<void(const Damaged&)> check;
  Round round = Round::Journey;
  /// The key is the Journey level's own, or chooses which level record plays.
  bool ownsLevel = false;
  /// Only the start-up's own record makes the game ask for the language again.
  bool asksLanguage = false;
  /// A readable value is paid into the balances, however large, so that only the other damages keep them.
  bool paysWhatItHolds = false;
};

/// Each '*' of the pattern stands for any text.
bool Fits(std::string_view pattern, std::string_view key) {
  const std::size_t star = pattern.find('*');
  if (star == std::string_view::npos) return key == pattern;
  if (!key.starts_with(pattern.substr(0, star))) return false;
  for (std::size_t at = star; at <= key.size(); ++at) {
    if (Fits(pattern.substr(star + 1), key.substr(at))) return true;
  }
  return false;
}

bool Names(const KeyRule& rule, std::string_view key) {
  return std::ranges::any_of(rule.keys, [key](std::string_view pattern) { return Fits(pattern, key); });
}

Game::ResourceType BalanceOf(std::string_view key) {
  for (const Game::ResourceType type : EnumValues<Game::ResourceType>()) {
    if (Game::HasVariable(type) && Game::VariableOf(type).SaveID() == key) return type;
  }
  throw std::out_of_range(std::string(key));
}

bool IsJsonObject(const Prefs::Value* value) {
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  return text && Json::TryParse(*text).value_or(Json()).IsObject();
}

void StartsOverAtItsStartValue(const Damaged& d) {
  const Game::ResourceType type = BalanceOf(d.key);
  const bool isPrize = type == Game::ResourceType::Coin || type == Game::ResourceType::XP;
  EXPECT_EQ(StoredBalance(d.key), Game::DefinitionOf(type).startValue + (isPrize ? d.prize : 0));
  const std::string aside = d.key + std::string(kUnreadableSuffix);
  if (d.damage == Damage::Garbage) EXPECT_EQ(Prefs::GetString(aside), "{garbage");
}

void StartsTheJourneyAtLevelOne(const Damaged& d) {
  EXPECT_EQ(d.roundLevel, 1);
  EXPECT_THAT(d.board, testing::Contains("Level 1"));
  EXPECT_EQ(d.after.level, 2);
  EXPECT_EQ(Prefs::GetString("MarathonProgress_Shared"), d.KeptText("MarathonProgress_Shared"));  // the streak stays
}

void StartsTheStreakOver(const Damaged& d) {
  // Text of another type reads as a record never written, which is built again from the language's copy.
  const int kept = Json::Parse(d.KeptText("PlayerLevelInfo_English"))["CurrentMarathonStreak"].AsInt().value_or(0);
  const int streak = d.damage == Damage::OtherType ? kept : 0;
  EXPECT_EQ(d.StoredJson()["CurrentStreak"].AsInt(), streak + 1);
}

void StartsTheRoundAfresh(const Damaged& d) {
  EXPECT_EQ(d.roundAttempt, 0);
  if (!d.key.starts_with("Journey_Key")) return;
  EXPECT_EQ(d.roundLevel, d.before.level);
  EXPECT_THAT(d.board, testing::Contains(fmt::format("Level {}", d.before.level)));
}

void FallsBackToPersian(const Damaged& d) {
  EXPECT_EQ(Game::CurrentLanguage(), Game::LanguageType::Persian);
  EXPECT_EQ(Prefs::GetString(d.key), R"({"name":2,"isRTL":true})");
  EXPECT_EQ(StoredRecord("PlayerLevelInfo_Persian")["CurrentJourneyLevel"].AsInt(), 2);
}

void AsksTheLanguageAgain(const Damaged& d) { EXPECT_EQ(Prefs::GetString(d.key), R"({"isChangeLanguageShown":true})"); }

void CountsAsNotStarted(const Damaged& d) {
  // The lesson may have played again on the way, and been skipped.
  const int state = Prefs::GetInt(d.key);
  EXPECT_THAT(state, AnyOf(0, static_cast<int>(Meta::Tutorial::TutorialState::Skipped)));
  if (d.key.starts_with(Meta::Tutorial::TutorialSaveService::AbilityUsedPrefix)) EXPECT_NE(state, 1);
}

void IsAsAtTheFirstStart(const Damaged& d) {
  for (SavedVariable<bool>* sound :
       std::initializer_list<SavedVariable<bool>*>{&*App::soundStatus, &*App::hapticStatus}) {
    if (d.key != sound->SaveID()) continue;
    EXPECT_EQ(d.Kept(d.key), Prefs::Value(0));
    EXPECT_TRUE(sound->Value());
    return;
  }
  EXPECT_EQ(d.Kept(d.key), Prefs::Value(1));
  EXPECT_FALSE(Game::Board::hardModeStatus->Value());
}

void ShowsTheAdsAgain(const Damaged&) { EXPECT_FALSE(Ads::AdsPrefs::IsAdPurchased()); }

void IsFetchedAgain(const Damaged& d) {
  ASSERT_NE(d.Stored(), nullptr);
  EXPECT_EQ(*d.Stored(), d.Kept(d.key));
}

void HoldsAFreshAnswer(const Damaged& d) { EXPECT_TRUE(d.StoredJson()["remote_configs"].IsObject()); }

void NamesTheSamePlayer(const Damaged& d) {
  EXPECT_TRUE(IsJsonObject(d.Stored()));
  EXPECT_EQ(Prefs::GetString("BH_Authentication_PlayerId"), d.KeptText("BH_Authentication_PlayerId"));
}

void RegistersAgain(const Damaged& d) {
  EXPECT_TRUE(d.StoredJson()["Refresh"].IsString());
  EXPECT_NE(Prefs::GetString("BH_Authentication_PlayerId"), d.KeptText("BH_Authentication_PlayerId"));
}

void CountsOnFromNothing(const Damaged& d) {
  ASSERT_NE(d.Stored(), nullptr);
  ASSERT_TRUE(std::holds_alternative<int>(*d.Stored()));
  EXPECT_EQ(std::get<int>(*d.Stored()), 1);
}

void CountsAnUnknownInstallDay(const Damaged& d) {
  EXPECT_EQ(Prefs::GetInt(d.key), -1);  // known only from a first session
}

void ReadsAsAnOldInstallation(const Damaged&) {
  ASSERT_TRUE(Meta::Tutorial::TutorialManager::HasInstance());
  EXPECT_FALSE(Meta::Tutorial::TutorialManager::Instance()->AreTutorialsAllowedForThisInstallation());
}

void IsReportedAsItStands(const Damaged& d) {
  EXPECT_EQ(AnalyticsPrefs::InstallationVersion(), d.damage == Damage::OtherType ? "" : Prefs::GetString(d.key));
}

// The damaged text is not read: the next sign-in measures the offset afresh, from a token issued in a second that
// may have ended before its answer was read.
void ReadsNoOffset(const Damaged&) { EXPECT_LE(std::abs(Pelm::Core::UserPrefs::DeviceTimeOffset()), 1); }

void StartsANewRecord(const Damaged& d) {
  const Json stats = d.StoredJson();
  ASSERT_TRUE(stats.IsObject());
  EXPECT_EQ(stats["GameRecords"].Size(), 1U);  // the round just played
  if (d.damage == Damage::Garbage) EXPECT_EQ(Prefs::GetString(d.key + std::string(kUnreadableSuffix)), "{garbage");
}

void UnlocksByTheLevel(const Damaged& d) {
  // Every item that the level has reached counts as unlocked, and plays its unlock once more.
  const Json record = d.StoredJson();
  const Json kept = Json::Parse(d.KeptText(d.key));
  EXPECT_EQ(record["UnlockingContentName"].Size() + record["UnlockedContentName"].Size(),
            kept["UnlockingContentName"].Size() + kept["UnlockedContentName"].Size());
}

void SetsTheRecordAside(const Damaged& d) {
  EXPECT_NE(Prefs::GetString(d.key), "{garbage");
  if (d.damage == Damage::Garbage) EXPECT_EQ(Prefs::GetString(d.key + std::string(kUnreadableSuffix)), "{garbage");
}

void KeepsTheRemindersOn(const Damaged&) {
  EXPECT_TRUE(Notifications::NotificationPreferences::RemindersEnabled());
  EXPECT_FALSE(Platform::Desktop::PhoneTray::Scheduled().empty());
}

void CountsTheRemindersFromThisStart(const Damaged&) {
  const std::vector<Platform::Desktop::TrayEntry> scheduled = Platform::Desktop::PhoneTray::Scheduled();
  ASSERT_FALSE(scheduled.empty());
  const std::int64_t first = scheduled.front().time - DateTime::UtcNow().ToUnixSeconds();
  EXPECT_LE(first, TimeSpan::FromDays(1).TotalSeconds());
  EXPECT_GT(first, TimeSpan::FromHours(23).TotalSeconds()) << "the first reminder comes a day after this start";
}

void PaysTheNextRemindersPrize(const Damaged&) {
  EXPECT_EQ(Notifications::NotificationManager::LastRewardTimeForReturn(), DateTime::Min());
}

void StartsTheDailyRewardsAgain(const Damaged& d) {
  SetsTheRecordAside(d);
  // Nothing is granted that the player did not claim: the common checks hold the balances.
  EXPECT_EQ(Meta::Shop::ReadDailyReward().currentStreak, 0);
}

void DrawsTheDaysWheelAgain(const Damaged& d) {
  Meta::Shop::PrizeSpinnerDailyWheel wheel;
  std::int64_t day = 0;
  std::int32_t seed = 0;
  EXPECT_FALSE(wheel.TryReadSavedWheel(day, seed));
  wheel.GetOrCreateWheel(Meta::Shop::PrizeSpinnerRewardSelection::CreateDefaultTable(), true);
  EXPECT_TRUE(wheel.TryReadSavedWheel(day, seed)) << Prefs::GetString(d.key);
  EXPECT_EQ(day, wheel.LocalDayTicks());
}

void LeavesTheFreeSpinOpen(const Damaged&) { EXPECT_TRUE(Meta::Shop::PrizeSpinnerDailySpin().IsAvailable()); }

void DeletesThePrizeAndPaysNothing(const Damaged& d) {
  EXPECT_FALSE(Meta::Shop::PrizeSpinnerPendingReward::HasPending());
  EXPECT_FALSE(Prefs::HasKey(d.key));
  EXPECT_EQ(d.after.coins, d.before.coins + d.prize);
}

void DropsTheKeptRating(const Damaged& d) { EXPECT_FALSE(Prefs::HasKey(d.key)); }

void KeepsTheFriendsRecordInItsForm(const Damaged& d) {
  if (!Prefs::HasKey(d.key) || d.key.starts_with("Friends.NewestFriendship.")) return;
  const Json record = d.StoredJson();
  EXPECT_TRUE(record.IsObject() && (record["uuids"].IsArray() || record["shown"].IsArray()))
      << d.key << " holds " << Prefs::GetString(d.key);
}

/// The profile's menu already paid it, so the queue holds nothing.
void QueuesTheRewardOnce(const Damaged& d) {
  EXPECT_EQ(App::FeedbackRewards::AmountFor(App::FeedbackRewardKind::RateUs), 0);
  const auto kept = d.profile.find(std::string(App::FeedbackRewards::RateUsQueueKey));
  const int queued = kept == d.profile.end() ? 0 : std::get<int>(kept->second);
  EXPECT_EQ(queued, 0);
  EXPECT_EQ(Prefs::GetInt(App::FeedbackRewards::RateUsQueueKey), queued);
}

void ShowsTheNoticeOnceMore(const Damaged& d) {
  EXPECT_TRUE(d.seen.contains("UpdatePanel"));
  EXPECT_EQ(Prefs::GetString(d.key), "9.0");
}

void ReadsNoInterstitialsSeen(const Damaged&) { EXPECT_EQ(Ads::AdsPrefs::InterstitialWatchCount(), 0); }

void SendsNoMilestoneAgain(const Damaged& d) {
  for (const auto& [key, value] : d.profile) {
    if (key.starts_with("BH_Ua_Fired_")) EXPECT_EQ(*Prefs::Find(key), value) << key;
  }
}

void ReachesTheSameBackend(const Damaged& d) {
  EXPECT_TRUE(Pelm::Core::PelmServices::Ready());
  EXPECT_EQ(Prefs::GetString("BH_Authentication_PlayerId"), d.KeptText("BH_Authentication_PlayerId"));
}

void TakesTheBackendsExperiment(const Damaged&) {
  EXPECT_EQ(Pelm::RemoteConfig::ABTestingPrefs::GetLastExperimentId(), Pelm::RemoteConfig::NoCohortName);
}

void TurnsNoTesterSwitchOn(const Damaged&) { EXPECT_FALSE(App::IsDebugMode()); }

void OffersNoSecondShare(const Damaged& d) {
  EXPECT_FALSE(d.seen.contains("RewardedShareView"));
  EXPECT_EQ(Prefs::GetInt(d.key, -1), 1);  // the bucket of levels 50 to 99
}

void LetsThePlayerSendAtOnce(const Damaged& d) {
  App::PrefsFeedbackStore store;
  EXPECT_EQ(App::FeedbackWait::For(store, d.key, DateTime::UtcNow()), std::nullopt);
}

void ReadsAsAnEmptyList(const Damaged& d) {
  namespace Linking = Pelm::Core::User::ThirdPartyAuthentication::LinkingPrefs;
  const auto is = [&d](std::string_view name) { return d.key.ends_with(name); };
  // The menu's prize check reads the balances afresh, so the economy's lists hold the backend's answer again.
  const auto freshOrEmpty = [](const auto& list) {
    for (const auto& entry : list) EXPECT_FALSE(entry.Identifier.empty());
  };
  if (is("_economy_virtual_currencies")) freshOrEmpty(Pelm::Economy::EconomyPrefs::VirtualCurrencies());
  if (is("_economy_inventory_items")) freshOrEmpty(Pelm::Economy::EconomyPrefs::InventoryItems());
  if (is("_links")) EXPECT_THAT(Linking::Links(), IsEmpty());
  if (is("_silent_unlink")) EXPECT_THAT(Linking::SilentUnlinkQueue(), IsEmpty());
  // The round's upload of the game state is the only save that the device knows of since.
  if (is("_saves")) {
    for (const auto& save : Pelm::CloudSave::CloudSavePrefs::GetSaves(Pelm::Core::PelmServices::UserInfo().uuid)) {
      // Besides it, the public profile, published once the board's own row gives the player a name.
      if (save.key == "PublicProfile") continue;
      EXPECT_EQ(save.key, CloudSave::CloudSaveMiddleware::PlayerSaveDataKey);
      EXPECT_EQ(save.value, Json::Parse(Prefs::GetString(CloudSave::CloudSaveMiddleware::UploadCacheKey)));
    }
  }
  // The count of purchases stays, apart from the records.
  if (d.key == "PurchaseRecords") EXPECT_EQ(Meta::Shop::ShopPurchaseRecordHandler::GetTotalPurchaseTimes(), 1);
}

void TakesThePurchasesFromTheirRecords(const Damaged& d) {
  namespace Purchases = Meta::Shop::ShopPurchaseRecordHandler;
  const Json record = Json::Parse(d.KeptText("PurchaseRecords")).Items().at(0);
  EXPECT_EQ(Purchases::GetTotalPurchaseTimes(), 1);
  EXPECT_EQ(Purchases::GetLastCompletedPurchaseTimestamp(), record["purchaseTimestamp"].AsInt64());
  const double spent = d.key == "Shop.TotalPurchaseAmount.IRR" ? 0 : kSpentRials;
  EXPECT_EQ(Purchases::GetTotalPurchaseAmount("IRR"), spent);
}

void ReadsAsNothingYet(const Damaged& d) {
  const std::map<std::string, std::function<std::int64_t()>, std::less<>> readings = {
      {"BH_Leaderboard_CachedPlayerRank", &Social::Leaderboards::Library::LeaderboardPrefs::CachedPlayerRank},
      {"BH_Authentication_LastNotificationReadDate",
       &Pelm::Core::Authentication::AuthenticationPrefs::LastNotificationReadDate},
      {"BH_Ua_DailyChallengesCompleted", &UaEventPrefs::DailyChallengesCompleted},
      {"BH_Menu_OpenDailyChallengeCalendar",
       [] { return static_cast<std::int64_t>(Game::openDailyChallengeCalendarOnMenuVariable->Value()); }},
  };
  const auto reading = readings.find(d.key);
  ASSERT_NE(reading, readings.end());
  EXPECT_EQ(reading->second(), 0);
}

/// Read only into what the owner shows or reports, or by an area still to come; the common checks hold it to the
/// rest.
void ReadsAsItsDefault(const Damaged&) {}

void KeepsTheHearts(const Damaged& d) { EXPECT_EQ(StoredBalance("Heart"), d.KeptBalance("Heart")); }

void GivesNoBoosterBack(const Damaged& d) { EXPECT_EQ(StoredBalance("Hint"), d.KeptBalance("Hint")); }

void RegistersForPushAgain(const Damaged& d) {
  if (d.key.ends_with("push_language")) {
    EXPECT_EQ(Prefs::GetString(d.key), "en");
    return;
  }
  ASSERT_TRUE(IsJsonObject(d.Stored()));
  EXPECT_EQ(d.StoredJson()["confirmed"].AsBool(), true);
}

void StartsTheDailyRecordOverKeepingItsText(const Damaged& d) {
  const Prefs::Value* stored = d.Stored();
  if (stored) EXPECT_TRUE(IsJsonObject(stored));
  if (d.damage == Damage::Garbage) EXPECT_EQ(Prefs::GetString(d.key + std::string(kUnreadableSuffix)), "{garbage");
  EXPECT_EQ(d.after.coins, d.before.coins + d.prize);
}

void SeesTheClockAsRightOverAnUnreadableTime(const Damaged& d) {
  EXPECT_FALSE(Meta::Daily::DeviceTimeValidator::IsDeviceTimeSuspicious());
  EXPECT_EQ(Text::ParseInt64(Prefs::GetString(d.key)).value_or(0), DateTime::UtcNow().Ticks());
}

void TrustsTodayOverAnUnreadableDate(const Damaged& d) {
  // The ends of the range are a date far ahead, which holds today there as a clock once set ahead does, and one
  // before every date, which today replaces.
  if (d.damage == Damage::Extreme) return;
  EXPECT_EQ(Text::ParseInt64(Prefs::GetString(d.key)).value_or(0), DateTime::Now().Date().Ticks());
}

void StartsTheCollectionOverKeepingItsText(const Damaged& d) {
  EXPECT_TRUE(IsJsonObject(Prefs::Find(d.key)));
  EXPECT_EQ(Meta::Mosaic::collectionVariable->Value().version, 1);
  const std::string aside = d.key + std::string(kUnreadableSuffix);
  if (d.damage == Damage::Garbage) EXPECT_EQ(Prefs::GetString(aside), "{garbage");
}

/// Nothing read the damaged text over, nor wrote it anew.
void KeepsItAsItStands(const Damaged& d) {
  switch (d.damage) {
    case Damage::Garbage: EXPECT_EQ(Prefs::GetString(d.key), "{garbage"); break;
    case Damage::Null: EXPECT_EQ(Prefs::GetString(d.key), "null"); break;
    case Damage::OtherType: EXPECT_EQ(Prefs::GetInt(d.key), 7); break;
    case Damage::Extreme: break;
  }
}

/// Neither is the backup of the first form of the progress written again.
void KeepsTheProgressAsItStands(const Damaged& d) {
  KeepsItAsItStands(d);
  const std::string backup = d.key + ".legacy";
  const auto kept = d.profile.find(backup);
  if (kept == d.profile.end()) {
    EXPECT_FALSE(Prefs::HasKey(backup));
  } else {
    EXPECT_EQ(Prefs::GetString(backup), std::get<std::string>(kept->second));
  }
}

/// Only a restore writes the Journey lesson's mark, and only an upload reads it: as a whole number.
void IsCarriedOnlyAsAWholeNumber(const Damaged& d) {
  EXPECT_TRUE(Prefs::HasKey(d.key));
  EXPECT_EQ(CloudSave::CloudPlayerInfo::Capture().journeyTutorialSeen, CloudSave::CloudPlayerInfo::Ignore);
}

/// Nothing was paid, which the kept balances show, and nothing is queued.
void OffersNoPrize(const Damaged& d) { EXPECT_EQ(Prefs::GetInt(d.key, 0), 0); }

/// The level that a balance of XP reaches on the game's curve.
int LevelOfXp(int xp) {
  const Social::Friends::ProgressionConfig& config = Social::Friends::ShippedProgressionConfig();
  int level = 1;
  while (level < config.maxLevel && xp >= config.GetXPForLevel(level)) xp -= config.GetXPForLevel(level++);
  return level;
}

void WorksTheLevelOutFromTheXp(const Damaged& d) {
  EXPECT_FALSE(d.seen.contains("LevelUpView"));
  const Json progress = d.StoredJson();
  EXPECT_EQ(progress["totalXP"].AsInt().value_or(-1), d.after.xp);
  EXPECT_EQ(progress["level"].AsInt().value_or(0), LevelOfXp(d.after.xp));
}

void MakesTheProfileAgainFromThePlayerRecord(const Damaged& d) {
  const Json profile = d.StoredJson();
  ASSERT_TRUE(profile.IsObject());
  EXPECT_EQ(profile["name"].ToString(), Pelm::Core::PelmServices::UserInfo().name);
  EXPECT_FALSE(profile["profilePicUrl"].ToString().empty());
}

void OffersNoLevelAgain(const Damaged& d) {
  EXPECT_FALSE(d.seen.contains("LevelUpView"));
  EXPECT_EQ(d.after.coins, d.before.coins + d.prize);
}

void OffersNoMilestone(const Damaged& d) {
  EXPECT_FALSE(d.seen.contains(std::string(Ui::LurbinPanelIds::CLAIMQUESTSTREAKREWARDVIEW)));
  EXPECT_EQ(d.after.coins, d.before.coins + d.prize);
}

/// The round's upload neither stops nor asks the player anything: the cloud copy of this device's own account stands.
void NeverAsksAboutTheAccount(const Damaged& d) {
  EXPECT_FALSE(d.seen.contains(std::string(Ui::LurbinPanelIds::RESTORESAVEVIEW)));
  EXPECT_NE(Prefs::GetInt(CloudSave::CloudSaveMiddleware::AwaitingDecisionKey), 1);
}

/// The boards' stores read as empty, and the next request of each board fetches it again.
void ReadsTheBoardsAsEmpty(const Damaged& d) {
  namespace Library = Social::Leaderboards::Library;
  EXPECT_NO_THROW({
    for (const bool relative : {false, true}) {
      Library::LeaderboardPrefs::CachedLeaderboard(relative);
      Library::LeaderboardPrefs::LastLeaderboardUpdate(relative);
      Library::WeeklyLeaderboardPrefs::CachedWeeklyLeaderboard(relative);
      Library::WeeklyLeaderboardPrefs::LastWeeklyLeaderboardUpdate(relative);
    }
    Library::LeaderboardPrefs::CurrentPlayer();
    Library::WeeklyLeaderboardPrefs::CurrentWeeklyPlayer();
  });
  // A friends' board is kept as its answer came: one that cannot be read holds no rows.
  if (const std::size_t at = d.key.find("_friends_"); at != std::string::npos) {
    std::string id = d.key.substr(at + std::string_view("_friends_").size());
    const bool relative = id.ends_with("_relative");
    if (relative) id.resize(id.size() - std::string_view("_relative").size());
    const auto board = Pelm::Socialization::SocializationPrefs::CachedLeaderboardData(id, relative);
    EXPECT_TRUE(!board || board->user_scores->empty()) << d.key;
  }
  EXPECT_EQ(d.after.coins, d.before.coins + d.prize);
}

/// The week's XP counts again from the round's gain.
void CountsTheWeeksXpAgain(const Damaged& d) {
  const Json record = d.StoredJson();
  EXPECT_GE(record["xpAmount"].AsInt().value_or(0), 1);
  if (d.damage == Damage::Garbage) EXPECT_EQ(Prefs::GetString(d.key + std::string(kUnreadableSuffix)), "{garbage");
}

/// House ads read what they cannot read as empty: the next start selects and caches again, reusing the files on disk.
void ReadsTheHouseAdsAsEmpty(const Damaged& d) {
  namespace HousePrefs = Ads::House::AdvertisementPrefs;
  EXPECT_NO_THROW({
    HousePrefs::CachedAdGroups();
    HousePrefs::CachedAssets();
    HousePrefs::RecentAdGroupIds();
    HousePrefs::RecentCampaignIds();
  });
  EXPECT_EQ(d.after.coins, d.before.coins + d.prize);
}

void AsksForThePrivacyChoiceAgain(const Damaged& d) {
  EXPECT_TRUE(d.askedPrivacy) << "an unreadable answer is no answer";
  EXPECT_EQ(Prefs::GetString(d.key), kPrivacyChoice);
}

void PaysNothing(const Damaged& d) {
  EXPECT_FALSE(Prefs::HasKey(d.key));
  EXPECT_EQ(d.after.coins, d.before.coins + d.prize);
}

const std::string kUnsettledDecreases = std::string(Social::Leaderboards::LeaderboardPrizes::DecreasingKeyPrefix) + "*";

const std::vector<KeyRule>& Rules() {
  static const std::vector<KeyRule> rules = {
      {"A balance starts over at its start value, the text it could not read kept aside",
       {"Coin", "Heart", "Xp", "Hint", "Remove_Letter", "Skip_level", "MosaicResource.*"},
       StartsOverAtItsStartValue},
      {"A Journey level record counts as none: the Journey starts again at level 1, and its next save overwrites it",
       {"PlayerLevelInfo_*"},
       StartsTheJourneyAtLevelOne,
       Round::Journey,
       true},
      {"The shared Marathon record reads as no streak, and the next round's save overwrites it",
       {"MarathonProgress_Shared"},
       StartsTheStreakOver,
       Round::Marathon},
      {"A Journey save is ignored: the level starts afresh, with no guess on the board",
       {"Journey_Key_*"},
       StartsTheRoundAfresh},
      {"A Marathon save is ignored: the round starts afresh",
       {"Marathon_Key_*"},
       StartsTheRoundAfresh,
       Round::Marathon},
      {"The language falls back to Persian, the first start's; the English progress waits for English",
       {"BH_Language_Current"},
       FallsBackToPersian,
       Round::Journey,
       true},
      {"The start-up's record counts the language question as not asked, and answering it keeps all progress",
       {"Intro_Key"},
       AsksTheLanguageAgain,
       Round::Journey,
       false,
       true},
      {"A lesson's entry that holds no number counts as not started, or a hint as not found alone",
       {"TutorialState_*", "TutorialAbilityUsed_*"},
       CountsAsNotStarted},
      {"Only the number 1 removes the ads", {"IsAdPurchased"}, ShowsTheAdsAgain},
      {"A switch that holds no number is as at the first start: the sound and haptics on, hard mode off",
       {"BH_Settings_Sound", "BH_Settings_Haptic", "BH_HardMode"},
       IsAsAtTheFirstStart},
      {"A cached configuration is ignored for its defaults and fetched again",
       {"BH_RemoteConfig_*", "BH_ConfigFill_MadeFrom", "BH_Ads_PreferredMediations", "BH_Ads_PreferredBannerMediation",
        "BH_Ads_PreferredInterstitialMediation", "BH_Ads_PreferredRewardedMediation", "BH_Ads_PreferredNativeMediation",
        "Multiplayer.ServerAnsweredBuild"},
       IsFetchedAgain},
      {"House ads' groups, cached files and lately shown groups and campaigns that cannot be read are empty, and "
       "the next write replaces them",
       {"BH_pelm_*_advertisement_ad_groups", "BH_pelm_*_cached_assets", "BH_pelm_*_recent_ad_group_ids",
        "BH_pelm_*_recent_campaign_ids"},
       ReadsTheHouseAdsAsEmpty},
      {"The backend's last answer is ignored and fetched again",
       {"BH_pelm_*_remoteconfig_latest_remote_config_data"},
       HoldsAFreshAnswer},
      {"A record of the player reads as none and is fetched again",
       {"BH_pelm_*_player_info", "BH_pelm_*_player_info_synced", "BH_pelm_*_internal_properties",
        "BH_Authentication_CachedPlayer"},
       NamesTheSamePlayer},
      {"The player's ids are written again from the signed-in player",
       {"BH_Authentication_PlayerId", "BH_Authentication_AuthToken_*", "BH_Authentication_IdentityType",
        "BH_Analytics_CustomUserId", "BH_Analytics_GDPRConsent"},
       IsFetchedAgain},
      {"A token pair that cannot be read is none: the device registers again, and its progress stays on it",
       {"BH_pelm_*_token_data"},
       RegistersAgain},
      {"A count reads 0 and counts on from there, and a mark of something done counts as not done and is set again",
       {"BH_Analytics_SessionCount", "BH_Ua_JourneyLevelsCompleted", "RateGame.Sessions", "Mediation_*_Initialized",
        "MetricaIsFirstLaunch"},
       CountsOnFromNothing},
      {"A milestone of ads that is not reached again in the round stays unsent until it is",
       {"BH_Ua_Fired_ua_ad_revenue_*", "BH_Ua_Fired_ua_rewarded_*"},
       ReadsAsItsDefault},
      {"The same for the Marathon's milestones: the first round's is sent again",
       {"BH_Ua_Fired_*", "BH_Ua_MarathonLevelsCompleted"},
       CountsOnFromNothing,
       Round::Marathon},
      {"An install day that cannot be read is not known", {"BH_Ua_InstallDayUtc"}, CountsAnUnknownInstallDay},
      {"An installation build that cannot be read counts as an old installation's",
       {"BH_Analytics_InstallationBuild"},
       ReadsAsAnOldInstallation},
      {"The installation's version is only reported, as the text it holds",
       {"BH_Analytics_InstallationVersion"},
       IsReportedAsItStands},
      {"A device time offset that does not parse reads as 0", {"BH_device_offset"}, ReadsNoOffset},
      {"The statistics start a new record, the text they could not read kept aside", {"Stats_Data"}, StartsANewRecord},
      {"The unlocked content is counted again from the level", {"Unlocked_Content"}, UnlocksByTheLevel},
      {"The day's quests or the quest streak that cannot be read are set aside, and the day starts as if nothing was "
       "stored",
       {"Quests", "QuestStreak"},
       SetsTheRecordAside},
      {"Quest claims still paying out or a streak milestone unpaid that cannot be read, or a milestone not the "
       "streak's last, are none: nothing more is paid and the streak's panel does not open",
       {"Quests.UnpaidClaims", "QuestStreak.UnpaidMilestone"},
       OffersNoMilestone},
      {"A lost-streak history that cannot be read is set aside and reads as none; the next loss starts a new one",
       {"Streak_History"},
       SetsTheRecordAside,
       Round::Marathon},
      {"A rating kept for sending that cannot be read is dropped", {"Feedback.PendingRating.*"}, DropsTheKeptRating},
      {"The friends' marks of an account that cannot be read start empty, and the next check writes them again: a "
       "request seen before may be announced once more, an acceptance never twice",
       {"Friends.PendingOutgoing.*", "Friends.Requesters.*", "Friends.SeenIncoming.*", "Friends.NewestFriendship.*",
        "Friends.RequestPopups.*"},
       KeepsTheFriendsRecordInItsForm},
      {"A mark of the rate-us reward that cannot be read counts as queued: the reward is never queued twice",
       {"Feedback.RateUsRewardPaid"},
       QueuesTheRewardOnce},
      {"A mark of the rating asked that cannot be read is as never asked: the rating may be asked once more, and its "
       "reward is not queued again",
       {"RateGame.*"},
       QueuesTheRewardOnce},
      {"The versions whose notice was shown read as the versions among them: the notice shows once more at most",
       {"UpdatePanel.AutoShownVersions"},
       ShowsTheNoticeOnceMore},
      {"A count of interstitials that holds no number reads 0", {"InterstitialShowedCount"}, ReadsNoInterstitialsSeen},
      {"A level's interstitial mark that cannot be read is no level's: it holds back no interstitial",
       {"IvShownLevel_*"},
       ReadsAsItsDefault},
      {"The ads' revenue and count read 0, and the milestones they passed are not sent again",
       {"BH_Ua_AdRevenue", "BH_Ua_RewardedAdsCompleted"},
       SendsNoMilestoneAgain},
      {"Hosts that cannot be read are none: the game reaches its own hosts, as the same player",
       {"BH_pelm_api_hosts", "BH_pelm_api_host_parked"},
       ReachesTheSameBackend},
      {"The last experiment is the one the backend names at the next answer",
       {"BH_pelm_*_ab_testing_last_experiment"},
       TakesTheBackendsExperiment},
      {"A tester's switch that holds no number is off",
       {"DebugMode", "BH_Analytics_UserDebugMode"},
       TurnsNoTesterSwitchOn},
      {"A daily-challenge record that cannot be read starts over empty, its text kept aside, and grants nothing",
       {"DailyChallengeProgress_*"},
       StartsTheDailyRecordOverKeepingItsText},
      {"A trusted day of the daily challenge that cannot be read is none, and today is written over it",
       {"DailyChallenge_LastTrustedDateTicks_*"},
       TrustsTodayOverAnUnreadableDate},
      {"A last time seen by the clock check that cannot be read is none: the clock counts as right, and now is "
       "written over it",
       {Meta::Daily::DeviceTimeValidator::kLastSeenUtcTicksKey},
       SeesTheClockAsRightOverAnUnreadableTime},
      {"A daily-reward record that cannot be read is set aside, and the menu starts the days again at the first",
       {"Daily_Reward"},
       StartsTheDailyRewardsAgain},
      {"A day's rewards still being granted that cannot be read are none, set aside: nothing more is granted",
       {"Daily_Reward.Unpaid"},
       SetsTheRecordAside},
      {"A mark of the share offer that holds no whole number counts as this fifty levels': coins for sharing are never "
       "offered twice in them",
       {"RewardedShare_LastShownBucket_*"},
       OffersNoSecondShare},
      {"A wheel's day that cannot be read is none: the day's prizes are drawn again when the wheel opens",
       {"PrizeSpinner.DailyWheel"},
       DrawsTheDaysWheelAgain},
      {"A free spin's time that cannot be read, or lies outside the calendar, leaves the free spin open",
       {"PrizeSpinner.NextFreeSpinUtcTicks"},
       LeavesTheFreeSpinOpen},
      {"A won prize that cannot be read, or means nothing, is deleted at the first look and pays nothing",
       {"PrizeSpinner.PendingReward.v1"},
       DeletesThePrizeAndPaysNothing},
      {"A wait before sending that cannot be read is none: the player may send at once",
       {"Feedback.BlockedUntil.*", "WordSuggestion.BlockedUntil.*"},
       LetsThePlayerSendAtOnce},
      {"A list that the backend keeps for the player, or the shop's purchases, that cannot be read reads as empty",
       {"BH_pelm_*_economy_virtual_currencies", "BH_pelm_*_economy_inventory_items", "BH_pelm_*_saves",
        "BH_pelm_*_links", "BH_pelm_*_silent_unlink", "PurchaseRecords"},
       ReadsAsAnEmptyList},
      {"A count or time of purchases that cannot be read is taken again from the purchase records, and an amount "
       "spent reads as none",
       {"Shop.*"},
       TakesThePurchasesFromTheirRecords},
      {"A rank, time or count that cannot be read reads as none yet",
       {"BH_Leaderboard_CachedPlayerRank", "BH_Authentication_LastNotificationReadDate",
        "BH_Ua_DailyChallengesCompleted", "BH_Menu_OpenDailyChallengeCalendar"},
       ReadsAsNothingYet},
      {"A board's stored page, row, time or rank that cannot be read is none: the game starts and fetches the board "
       "again",
       {"BH_Leaderboard_*", "BH_WeeklyLeaderboard_*", "BH_AdditionalLeaderboard_*", "BH_pelm_*_leaderboard_*",
        "BH_pelm_*_friends_*"},
       ReadsTheBoardsAsEmpty},
      {"A week's XP that cannot be read is set aside, and the week counts from the next gain",
       {"Weekly_Xp"},
       CountsTheWeeksXpAgain},
      {"The app's own ids are read from the settings, never from the store",
       {"BH_pelm_app_id", "BH_pelm_sdk_token"},
       ReachesTheSameBackend},
      {"A record that cannot be read is none, and its owner goes on from its default",
       {"Feedback.LastSent.*", "WordSuggestion.Suggested.*", "BH_pelm_*_thirdparty_google",
        "BH_pelm_*_ab_testing_seen_challengers", "BH_pelm_*_zone_names", "BH_Ads_PreferredMediation",
        "BH_Ads_DebugMediation", "BH_Analytics_RecordedBuildNumber", "BH_Analytics_SavedLogLevel", "BH_Analytics_Store",
        "inviteCount",
        // The remote-config sample's developer mode, which only the samples store: anything but 1 reads as off.
        "BH_pelm_*_remoteconfig__demo_dev_mode"},
       ReadsAsItsDefault},
      {"A progression that cannot be read is worked out again from the balance of XP, announcing and paying nothing",
       {"Player_Progress"},
       WorksTheLevelOutFromTheXp},
      {"A profile that cannot be read is made again from the player record, which holds the name and avatar",
       {"Profile.Player"},
       MakesTheProfileAgainFromThePlayerRecord},
      {"A chosen name that cannot be read counts as not chosen yet", {"Profile.NameChosen"}, ReadsAsItsDefault},
      {"Levels owed their rewards that cannot be read are none: nothing is offered or paid again",
       {"Profile.UnpaidLevelRewards"},
       OffersNoLevelAgain},
      {"A mosaic collection that cannot be read starts over, its text kept aside, and the levels reached give their "
       "pictures again",
       {"MosaicRestoration.Collection"},
       StartsTheCollectionOverKeepingItsText},
      {"Mosaic progress, or the backup of its first form, that cannot be read is kept as it stands, for no empty "
       "record to replace it",
       {Meta::Mosaic::MosaicRestorationProgressVariable::kSaveID, "MosaicRestoration.Progress.v1.legacy"},
       KeepsTheProgressAsItStands},
      {"A day of free shards that cannot be read waits for a picture to open, which sets it aside and starts the "
       "day's claims over",
       {"MosaicRestoration.FreeShard"},
       KeepsItAsItStands},
      {"A Journey lesson's mark that holds no whole number is not carried by the next upload; nothing else reads it",
       {"Journey_Tutorial_Key"},
       IsCarriedOnlyAsAWholeNumber},
      {"A queued prize (the week's, a referral's, feedback's, the rating's or a duel's) pays what it holds at the "
       "menu, once; one that holds no whole number is none, and nothing is offered",
       {"*RewardQueuedAmount"},
       OffersNoPrize,
       Round::Journey,
       false,
       false,
       true},
      {"A push registration or language that cannot be read is none: the device registers again under the game's "
       "language",
       {"BH_pelm_*_push_registration", "BH_pelm_*_push_language"},
       RegistersForPushAgain},
      {"Push's other marks that cannot be read are their defaults: nothing muted, nothing to report, no pause",
       {"BH_pelm_*_push_enabled", "BH_pelm_*_push_muted", "BH_pelm_*_push_muted_known", "BH_pelm_*_push_opted_out",
        "BH_pelm_*_push_opened", "BH_pelm_*_push_feature_off"},
       ReadsAsItsDefault},
      {"A fee memory or a matches push mark that cannot be read is empty: no fee flag rides on a move, and the "
       "matches push group is joined when duels are first used",
       {"BH_pelm_*_matches_fees_*", "Pelm.Matches.UsesPushGroup", "Pelm.Matches.PushesStopped"},
       ReadsAsItsDefault},
      {"A list of replayed duel rounds that cannot be read names no round of a match: a finished round is shown again "
       "at most once",
       {"Duels.ReplayedRounds"},
       ReadsAsItsDefault},
      {"A list of duel payments kept for unsent moves that cannot be read keeps none: no booster is given back for it, "
       "and an entry that does not read whole is dropped",
       {"Duels.UnsentPayments"},
       GivesNoBoosterBack},
      {"A duel fee list that cannot be read holds ids of no match: no heart is taken or given back for it",
       {"Duels.PaidFees", "Duels.FreeFees", "Duels.RefundedFees"},
       KeepsTheHearts},
      {"A list of the players whose owed duels the lobby listed that cannot be read names none: no duel that the "
       "lobby stopped listing is read by itself until a lobby lists it again",
       {"Duels.OwedMatches"},
       ReadsAsItsDefault},
      {"Duel analytics' marks that cannot be read start afresh: tracking begins now, no match or round counts as "
       "reported, the counters from zero, and duels as locked until the level opens them",
       {"Duels.Analytics.Since", "Duels.Analytics.Ended", "Duels.Analytics.Rounds", "Duels.Analytics.Started",
        "Duels.Analytics.Played", "Duels.Analytics.Unlocked"},
       ReadsAsItsDefault},
      {"The cloud save's last upload that cannot be read differs from the game: the next upload sends it again; a "
       "decision mark that is not 1 awaits nothing; a last player that is no player's id counts as none",
       {"BH_CloudSave_PlayerData", "BH_CloudSave_PlayerData_Attempt", "BH_CloudSave_AwaitingAccountDecision",
        "BH_CloudSave_LastKnownUser"},
       NeverAsksAboutTheAccount},
      {"A reminders switch that holds no whole number is on, and the reminders stay on the phone",
       {"notification_reminders_enabled"},
       KeepsTheRemindersOn},
      {"An anchor of the reminders that cannot be read is now: the reminders count from this start",
       {"LastNotificationSetupDate"},
       CountsTheRemindersFromThisStart},
      {"A time of the last reminder's prize that cannot be read is never, so the next reminder's prize is paid",
       {"LastRewardTimeForReturn"},
       PaysTheNextRemindersPrize},
      {"A reminder's prize waiting for its panel that cannot be read is set aside, and nothing is offered",
       {"OpenNotificationReward"},
       SetsTheRecordAside},
      {"A prize owed from a killed win that cannot be read is dropped, not paid",
       {Game::PendingWinPrize::Key},
       PaysNothing},
      {"A decrease of a backend prize left unsettled that cannot be read is dropped, not paid: the next check reads "
       "what the backend still holds",
       {kUnsettledDecreases},
       PaysNothing},
      {"A record of mosaic tiles in flight that cannot be read is set aside and gives no shard back",
       {"MosaicRestoration.Flights"},
       SetsTheRecordAside},
      {"A chosen mosaic picture that names none is no choice: a board opens the picture it is asked for",
       {"MosaicRestoration.SelectedPattern"},
       ReadsAsItsDefault},
      {"A privacy choice that cannot be read is none: the consent platform shows its form again before ads start, "
       "and keeps the new answer",
       {kPrivacyChoiceKey},
       AsksForThePrivacyChoiceAgain},
  };
  return rules;
}

/// The damaged starts are dealt out among this many tests, each of which plays the profile itself, so that they run
/// side by side.
constexpr int kShares = 8;

class SoakDamageTest : public SoakJourneyTest, public testing::WithParamInterface<int> {
 protected:
  /// On a phone whose consent platform asks, the privacy form answered; far into both modes, with a Journey level and
  /// a Marathon round begun, a hint used on the level, hard mode on, the sound off, a lost Marathon streak, a rating
  /// that waits to be sent, a message and a word sent, an interstitial and a rewarded ad seen, a share for coins, a
  /// newer version announced, the tester's switch turned on and off, and a start without the network.
  void PlayAProfile() {
    BeAnEnglishPlayerPastTheLessons();
    AtJourneyLevel(59);
    AskForConsentAtEveryStart();
    player->Until([] { return Shows("Your privacy"); }, "the privacy form");
    AnswerThePrivacyFormIfAsked();
    PlayMarathonWithALoss();
    ChangeTheSwitches();
    SendAMessageAndAWord();
    player->device.Backend().Run("set-config",
                                 {"feedback_config", fmt::format(R"({{"rateUsRewardAmount":{}}})", kRateUsReward)});
    player->device.Backend().Run(
        "set-config", {"new_version", R"({"canNotify":true,"version":"9.0","url":"https://lurbin.example/store"})"});
    StartOffline();
    PlayJourneyWithAds();
    // Hearts full, so that none comes back while a damaged start goes on.
    player->device.Clock().MoveWallClock(TimeSpan::FromHours(3).TotalSeconds());
    FindTheMenu();
    WriteWhatNoScreenWritesYet();
    player->device.Restart();
    for (const std::string& key : Prefs::Keys()) profile.emplace(key, *Prefs::Find(key));
  }

  /// The phone stands where the consent platform asks the player: its settings say so from one start to the next.
  void AskForConsentAtEveryStart() const {
    const Json vendors = Json::Parse(R"({"consent": {"formRequired": true}})");
    Files::Write(DataFolder() / "settings.json", Json::Object({{"vendors", vendors}}).Dump());
    Settings::Override("vendors", vendors);
  }

  /// The form, which stands in front of everything and must be answered, comes in the first frames of a start.
  bool AnswerThePrivacyFormIfAsked() {
    if (!Shows("Your privacy")) return false;
    player->Tap("NecessaryButton");
    return true;
  }

  /// A round won, one lost with the offers to go on and to save the streak declined, and after trying again one
  /// won and one begun.
  void PlayMarathonWithALoss() {
    Open("MarathonButton");
    WinLevel("MarathonWinView");
    WaitForBoard();
    for (const std::string& miss : Misses(6)) player->Guess(miss);
    for (const char* step : {"NoThanksButton", "NoThanksButton", "RetryButton"}) player->TapWhenReady(step);
    WinLevel("MarathonWinView");
    WaitForBoard();
    player->Guess(Misses(1).at(0));
    FindTheMenu();
  }

  /// The tester's switch turned on and off again, each time by taps on the title and changes of the sound; one
  /// change more leaves the sound off.
  void ChangeTheSwitches() {
    player->TapWhenReady("SettingButton");
    for (int turn = 0; turn < 2; ++turn) {
      for (int tap = 0; tap < App::SettingsContainer::kTitleTapsForDebug; ++tap) player->TapWhenReady("Title");
      for (int change = 0; change < App::SettingsContainer::kSoundChangesForDebug; ++change) {
        player->TapWhenReady("SoundToggle");
      }
    }
    player->TapWhenReady("SoundToggle");
    // The reminders off and on again.
    player->TapWhenReady("NotificationSettingsButton");
    player->Until("NotificationSettingsView");
    player->TapWhenReady("RemindersToggle");
    player->TapWhenReady("RemindersToggle");
    FindTheMenu();
  }

  void SendAMessageAndAWord() {
    player->TapWhenReady("SettingButton");
    player->TapWhenReady("FeedbackButton");
    player->Until("FeedbackView");
    player->Tap("FeedbackInput");
    player->Type("Lovely game");
    player->Tap("SendButton");
    player->Wait(3);
    FindTheMenu();
    player->TapWhenReady("SettingButton");
    player->TapWhenReady("WordSuggestionButton");
    player->Until("WordSuggestionView");
    player->Tap("WordInput");
    player->Type("qzxv");
    player->Tap("AddWordButton");
    player->Tap("SendButton");
    player->Wait(3);
    FindTheMenu();
  }

  /// The backend's hosts are parked when none answers.
  void StartOffline() {
    player->device.SetOnline(false);
    player->device.Restart();
    FindTheMenu();
    player->Wait(5);
    player->device.SetOnline(true);
  }

  /// Level 59 with the ads on: the offer of coins for sharing, which its first level in fifty makes, taken; an
  /// interstitial after some misses; the rating asked at level 60 and given offline; a rewarded ad on the win; then
  /// level 60 begun, with a hint, and hard mode turned on. No screen sells the removal of ads yet: it is stored as a
  /// purchase would.
  void PlayJourneyWithAds() {
    Prefs::DeleteKey("IsAdPurchased");
    player->device.Restart();
    FindTheMenu();
    player->Until([] { return Ads::AdManager::CanShowRewardVideo(); }, "a rewarded ad", 30);
    player->TapWhenReady("JourneyButton");
    player->Until("RewardedShareView", 10);
    player->TapWhenReady("ShareButton");
    player->Until([] { return !OnScreen::IsShown("RewardedShareView"); }, "the share offer closed", 5);
    WaitForBoard();
    // The first chance only starts the network's loading. The interstitial is the game's own, or the network's.
    const auto anInterstitial = [] { return Shows("The game returns in") || HouseAdShown(); };
    for (const std::string& miss : Misses(5)) {
      if (anInterstitial()) break;
      player->Guess(miss);
      player->Wait(2);
    }
    player->Until(anInterstitial, "an interstitial", 1);
    player->Until([] { return !HouseAdIsLocked(); }, "the interstitial's close", 6);
    player->TapWhenReady("CloseButton");
    player->Guess(Answer());
    player->Until("RateUsView", 8);
    player->device.SetOnline(false);
    player->Tap("Star_1");
    player->Tap("SendButton");
    player->Until("FeedbackView");
    player->Tap("CloseButton");
    player->device.SetOnline(true);
    player->TapWhenReady("AdButton");
    player->Until([] { return Shows("Reward earned"); }, "the reward", 40);
    player->Tap("CloseButton");
    WaitForBoard();
    player->Guess(Misses(1).at(0));
    player->TapWhenReady("LampButton");
    player->TapWhenReady("PauseButton");
    player->TapWhenReady("HardModeToggle");
    FindTheMenu();
    Prefs::SetInt("IsAdPurchased", 1);
  }

  /// Keys whose writers stand in areas still to come (the shop, daily rewards, leaderboards, the mosaic's board and
  /// its free shards, the profile's account links, cloud save, the economy, A/B tests), behind a tester's switches, on
  /// an iPhone only (haptics), in a backend's answer that the local one does not give (more hosts) or by a start from a
  /// reminder with a prize, written as those would.
  void WriteWhatNoScreenWritesYet() {
    const std::string player = Pelm::Core::UserPrefs::GetKeysPrefix();
    const std::string account = Pelm::Core::PelmServices::UserInfo().uuid;
    const std::int64_t now = DateTime::UtcNow().Ticks();
    const std::int64_t day = TimeSpan::FromDays(1).Ticks();
    for (const auto& [key, value] : std::initializer_list<std::pair<std::string, std::string>>{
             {"Player_Progress", R"({"level":4,"currentXP":20,"totalXP":620,"normalizedXp":0.2,"currentLevelXp":100,)"
                                 R"("legacyMosaicRewardVersion":1})"},
             {Meta::Mosaic::MosaicRestorationProgressVariable::kSaveID, R"({"v":2,"patterns":{"lantern":{"ids":[]}}})"},
             {"MosaicRestoration.Progress.v1.legacy", R"({"patterns":[{"patternId":"lantern"}]})"},
             {"MosaicRestoration.SelectedPattern", "lantern"},
             {"MosaicRestoration.Flights", R"({"flights":[]})"},
             {"MosaicRestoration.FreeShard",
              fmt::format(R"({{"claimedCount":1,"resetAtLocalTicks":{}}})", DateTime::Now().Date().Ticks() + day)},
             {"Profile.UnpaidLevelRewards", "[]"},
             {"Quests.UnpaidClaims", R"([{"questId":"win_1","paid":1}])"},
             {"Daily_Reward", fmt::format(R"({{"currentStreak":3,"lastClaimedTimestamp":{},"nextClaimedTimestamp":{},)"
                                          R"("lastOpenedTimestamp":{},"isRewardReady":false}})",
                                          now - day / 2, now + day / 2, now)},
             {"PurchaseRecords",
              fmt::format(R"([{{"id":"coins_small","isPurchased":true,"purchaseTimestamp":{}}}])", now - day)},
             {"Shop.LastCompletedPurchaseTimestamp", std::to_string(now - day)},
             {"PrizeSpinner.DailyWheel", fmt::format("{}:-1234567", DateTime::UtcNow().ToLocal().Date().Ticks())},
             {"PrizeSpinner.NextFreeSpinUtcTicks", std::to_string(now + day / 2)},
             {"Shop.TotalPurchaseAmount.IRR", std::to_string(kSpentRials)},
             {"BH_Leaderboard_CachedPlayerRank", "12"},
             // The friends' boards, as the leaderboard tab keeps them: this week's page, and an older bare list.
             {player + "friends_GlobalWeekly2",
              fmt::format(R"({{"user_scores":[{{"name":"Ava","uuid":"{}","score_scientific":{{"mantissa":40,)"
                          R"("exponent":0}},"rank":1}}],"iteration":3,"next_reset":{}}})",
                          account, DateTime::UtcNow().ToUnixSeconds() + 86400)},
             {player + "friends_Global_relative", R"([{"name":"Ava","rank":1}])"},
             {player + "economy_virtual_currencies", R"([{"id":"coin","balance":530}])"},
             {player + "economy_inventory_items", "[]"},
             {player + "cloudsave_" + account + "_saves", "[]"},
             {player + "links", "[]"},
             {player + "silent_unlink", "[]"},
             {player + "thirdparty_google", "g-1234"},
             {player + "ab_testing_last_experiment", "journey_b"},
             {player + "ab_testing_seen_challengers", "journey_b"},
             {"BH_pelm_api_hosts", "api-backup.pelm.test"},
             {"BH_pelm_api_host_parked",
              fmt::format("api-backup.pelm.test|{}|1", DateTime::UtcNow().ToUnixSeconds() - 3600)},
             {"BH_Ads_PreferredMediation", "CAS"},
             {"BH_Ads_DebugMediation", ""},
             {"BH_Analytics_RecordedBuildNumber", "1"},
             {"BH_Authentication_LastNotificationReadDate", std::to_string(now - day)},
             {"Feedback.BlockedUntil.feedback.Account." + account, fmt::format("{}|14", now + day / 2)},
             {"WordSuggestion.BlockedUntil.Account." + account, fmt::format("{}|14", now + day / 2)},
             {player + "matches_fees_" + account, R"({"paid":["m1"],"settled":["m2"]})"},
             {"Duels.ReplayedRounds", "m1#1|m1#2"},
             {"Duels.UnsentPayments",
              R"([{"match":"m1","move":"Hint","round":1,"type":"Hint","amount":1,"source":"duel"}])"},
             {"Duels.PaidFees", "m1,m2"},
             {"Duels.FreeFees", "m3"},
             {"Duels.RefundedFees", "m1"},
             {"Duels.OwedMatches", R"({"m2":")" + account + R"("})"},
             {"Duels.Analytics.Since", "638000000000000000"},
             {"Duels.Analytics.Ended", "m1|m2"},
             {"Duels.Analytics.Rounds", "m1:1|m1:1:end"},
             {"BH_pelm_app_id", Pelm::Core::UserPrefs::AppID()},
             {"BH_pelm_sdk_token", Pelm::Core::UserPrefs::SDKToken()},
             {"LastRewardTimeForReturn", std::to_string(DateTime::Now().Ticks() - 2 * day)},
             {Meta::Daily::DeviceTimeValidator::kLastSeenUtcTicksKey, std::to_string(now - day)},
         }) {
      Prefs::SetString(key, value);
    }
    for (const auto& [key, value] : std::initializer_list<std::pair<std::string, int>>{
             {"Shop.HasCompletedAnyPurchase", 1},
             {"QuestStreak.UnpaidMilestone", 0},
             {"BH_Menu_OpenDailyChallengeCalendar", 0},
             {"BH_Ua_DailyChallengesCompleted", 2},
             {"BH_Analytics_Store", 0},
             {"BH_Settings_Haptic", 0},
             {"Pelm.Matches.UsesPushGroup", 1},
             {"Pelm.Matches.PushesStopped", 1},
             {"Duels.Analytics.Started", 2},
             {"Duels.Analytics.Played", 1},
             {"Journey_Tutorial_Key", 1},
             // The prizes, all claimed.
             {"WeeklyRewardQueuedAmount", 0},
             {"WeeklyRemoveLetterRewardQueuedAmount", 0},
             {"WeeklyRevealLetterRewardQueuedAmount", 0},
             {"WeeklyShardRewardQueuedAmount", 0},
             {"ReferralRewardQueuedAmount", 0},
             {"ReferralWelcomeRewardQueuedAmount", 0},
             {"FeedbackRewardQueuedAmount", 0},
             {"DuelRewardQueuedAmount", 0},
         }) {
      Prefs::SetInt(key, value);
    }
  }

  /// Starts on the profile with the key damaged, plays the rule's round, and checks the rule and that no other
  /// progress moved but by the round's prize.
  void PlayDamaged(const KeyRule& rule, const std::string& key, const Damaging& damaging) {
    player->device.Restart();
    Prefs::DeleteAll();  // and what the last damaged start wrote
    for (const auto& [otherKey, value] : profile) Restore(otherKey, value);
    Damaged d{.key = key, .damage = damaging.damage, .profile = profile, .before = Progress::Stored()};
    Restore(key, damaging.value);
    const std::size_t logged = log.size();
    seen.clear();
    try {
      player->Until([] { return Scenes::Active().name == "Menu" || OnScreen::IsShown("ChangeLanguage"); },
                    "the menu or the language question");
      EXPECT_EQ(OnScreen::IsShown("ChangeLanguage"), rule.asksLanguage);
      d.askedPrivacy = AnswerThePrivacyFormIfAsked();
      PlayRound(rule.round, d);
      FindTheMenu();
    } catch (const Drive::DriveError& error) {
      ADD_FAILURE() << error.what();  // and on to the next key
      return;
    }
    d.after = Progress::Stored();
    d.seen = seen;
    // A number at an end of its range is readable: its owner takes it, clamps it or sets it aside as its own rule
    // says, and the common checks hold the rest.
    damaging.damage == Damage::Extreme ? ExpectNoWrapRound(key, damaging.value) : rule.check(d);
    ExpectTheRestKept(rule, d);
    for (std::size_t line = logged; line < log.size(); ++line) {
      EXPECT_FALSE(log[line].starts_with("Contained exception: ")) << log[line];
    }
  }

  void PlayRound(Round round, Damaged& d) {
    Open(round == Round::Journey ? "JourneyButton" : "MarathonButton");
    const Game::LoadLevelDataModel& level = Game::loadLevelVariable->Value();
    d.roundLevel = level.CurrentLevel;
    d.roundAttempt = level.CurrentAttempt();
    d.board = OnScreen::Texts();
    d.prize = 10 + level.AllowedAttempts() - level.CurrentAttempt() - 1;
    player->Guess(Answer());
    player->Until(round == Round::Journey ? "JourneyWinView" : "MarathonWinView", 10);
    player->TapWhenReady("NextButton");
  }

  /// A damaged key costs no other progress, and neither pays a prize again nor takes a price.
  static void ExpectTheRestKept(const KeyRule& rule, const Damaged& d) {
    if (!rule.ownsLevel) EXPECT_EQ(d.after.level, d.before.level + (rule.round == Round::Journey ? 1 : 0));
    if (d.key != kPrivacyChoiceKey) EXPECT_FALSE(d.askedPrivacy) << "the privacy choice stands";
    if (rule.paysWhatItHolds && d.damage == Damage::Extreme) return;
    for (const char* balance : kBalances) {
      if (balance == d.key) continue;
      const bool isPrize = std::string_view(balance) == "Coin" || std::string_view(balance) == "Xp";
      EXPECT_EQ(StoredBalance(balance), d.KeptBalance(balance) + (isPrize ? d.prize : 0)) << balance;
    }
  }

  /// The rules of the keys, with the few keys of each that CI damages.
  std::vector<std::pair<const KeyRule*, std::string>> Chosen() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : profile) keys.push_back(key);
    keys.emplace_back(Game::PendingWinPrize::Key);  // held only between a win and its view
    keys.emplace_back("Daily_Reward.Unpaid");       // held only while a day's rewards are granted
    keys.emplace_back("OpenNotificationReward");    // held only while a reminder's prize waits for its panel
    // Held only while a prize's decrease is on its way.
    keys.push_back(std::string(Social::Leaderboards::LeaderboardPrizes::DecreasingKeyPrefix) + "WeeklyCoin");
    std::vector<std::pair<const KeyRule*, std::string>> chosen;
    std::map<const KeyRule*, int> perRule;
    for (const std::string& key : keys) {
      const auto rule = std::ranges::find_if(Rules(), [&](const KeyRule& each) { return Names(each, key); });
      if (rule == Rules().end()) {
        ADD_FAILURE() << "No rule says what a damaged " << key << " does";
        continue;
      }
      if (Sizes::Chosen().everyDamage || perRule[&*rule]++ < 2) chosen.emplace_back(&*rule, key);
    }
    return chosen;
  }

  /// Notes every panel on the screen, frame by frame.
  void WatchThePanels() {
    player->device.frameRan.Add({this, [this] {
                                   for (std::string& id : OnScreen::Panels()) seen.insert(std::move(id));
                                 }});
  }

  Profile profile;
  std::set<std::string> seen;
};

TEST_P(SoakDamageTest, EachStoredKeyDamagedInTurnIsHandledByItsOwnRuleAndCostsNothingElse) {
  PlayAProfile();
  ASSERT_GT(profile.size(), 40U);
  WatchThePanels();
  const auto chosen = Chosen();
  std::size_t damaged = 0;
  std::size_t starts = 0;
  for (std::size_t each = GetParam(); each < chosen.size(); each += kShares, ++damaged) {
    const auto& [rule, key] = chosen[each];
    const auto kept = profile.find(key);
    for (const Damaging& damaging : DamagingsOf(kept == profile.end() ? nullptr : &kept->second)) {
      SCOPED_TRACE(
          fmt::format("{} holding {} ({}): {}", key, Describe(damaging.damage), Describe(damaging.value), rule->rule));
      PlayDamaged(*rule, key, damaging);
      ++starts;
    }
  }
  fmt::print("{} keys stored, {} of {} damaged here in {} starts\n", profile.size(), damaged, chosen.size(), starts);
}

INSTANTIATE_TEST_SUITE_P(Shares, SoakDamageTest, testing::Range(0, kShares));

}  // namespace
}  // namespace Brackenhold::Testing
