#include "ads/cas/clever_ads_solution_mediation.h"
#include "ads/lurbin_ads_manager.h"
#include "ads/lurbin_ads_manager_helper.h"
#include "ads/pelm/pelm_mediation.h"
#include "ads/tapsell/tapsell_plus_mediation.h"
#include "app/feedback/rate_us_manager.h"
#include "app/sound/haptic_manager.h"
#include "app/sound/sound_manager.h"
#include "app/sound/sound_settings.h"
#include "app/startup/splash_screen_view.h"
#include "backend/core/authentication/authentication_manager.h"
#include "backend/core/pelm_services.h"
#include "backend/data/config/auth_config.h"
#include "backend/data/config/remote_config_controller.h"
#include "cloud_save/middleware/cloud_restore_reload.h"
#include "cloud_save/middleware/cloud_save_middleware.h"
#include "cloud_save/public_profile/cloud_sync_middleware.h"
#include "duels/hub/duel_hub.h"
#include "duels/mode/duel_game_mode.h"
#include "duels/runtime/duel_runtime.h"
#include "foundation/analytics/analytics_helper.h"
#include "game/content/content_manager.h"
#include "game/language/language_manager.h"
#include "game/menu/menu_events.h"
#include "game/menu/open_notification_reward.h"
#include "game/modes/daily_challenge_mode.h"
#include "game/modes/journey_mode.h"
#include "game/modes/level_events.h"
#include "game/modes/level_manager.h"
#include "game/modes/marathon_mode.h"
#include "game/progress/level_ab_test_handler.h"
#include "game/progress/progression_data_model.h"
#include "game/resources/ability_handler.h"
#include "game/resources/resource_definitions.h"
#include "game/resources/resource_manager.h"
#include "game/resources/reward_resolver.h"
#include "game/statistics/stats_data_variable.h"
#include "game/statistics/stats_events.h"
#include "game/statistics/stats_manager.h"
#include "game/words/word_lists.h"
#include "meta/daily/badges/daily_challenge_collectible_database.h"
#include "meta/daily/quests/manager/quest_catalogue.h"
#include "meta/daily/quests/manager/quest_manager.h"
#include "meta/daily/quests/views/quest_ui_helper.h"
#include "meta/daily/words/daily_words_database.h"
#include "meta/mosaic/board/session/mosaic_restoration_service.h"
#include "meta/mosaic/model/mosaic_pattern_catalog.h"
#include "meta/mosaic/model/mosaic_pattern_collection.h"
#include "meta/mosaic/model/mosaic_pattern_collection_service.h"
#include "meta/mosaic/model/mosaic_restoration_progress_variable.h"
#include "meta/mosaic/model/mosaic_shard_reward_adapter.h"
#include "meta/mosaic/model/shipped_patterns.h"
#include "meta/mosaic/screens/views/mosaic_fill_panel_opener.h"
#include "meta/shop/purchases/purchase_events.h"
#include "meta/shop/rewards/daily_reward_variable.h"
#include "meta/shop/services/catalog/shop_manager.h"
#include "meta/shop/services/purchases/purchase_handler.h"
#include "meta/tutorial/core/tutorial_manager.h"
#include "notifications/local/notification_hooks.h"
#include "notifications/local/notification_manager.h"
#include "scenes/game_scenes.h"
#include "scenes/remote_config_properties.h"
#include "social/friends/avatar_database.h"
#include "social/friends/profile/profile_manager.h"
#include "social/friends/profile/progression/player_progression.h"
#include "social/friends/profile/progression/shipped_progression.h"
#include "social/friends/profile_model.h"
#include "social/leaderboards/library/leaderboard_prefs.h"
#include "social/leaderboards/library/weekly_leaderboard_prefs.h"
#include "social/leaderboards/screens/manager/leaderboard_manager.h"
#include "ui/kit/sounds.h"

namespace Brackenhold {
namespace {

void AddLevelManager(Node& root) {
  using namespace Game::WordLists;
  Node& levels = root.AddChild("Levels");
  auto& groups = levels.Add<Game::LevelABTestHandler>(
      {.defaultLevelABTestData = {.levelWords = &*journeyPersianLevelWordsVariable, .AbTestGroup = "default"},
       .levelABTestDataList = {{.levelWords = &*journeyPersianGentleWordsVariable, .AbTestGroup = "gentle"},
                               {.levelWords = &*journeyPersianBriskWordsVariable, .AbTestGroup = "brisk"}}});
  auto& streaks = levels.Add<Game::StreakHistoryHandler>();
  levels.Add<Game::LevelManager>({.journeyModeTemplate = &Game::BuildJourneyMode,
                                  .marathonModeTemplate = &Game::BuildMarathonMode,
                                  .dailyChallengeModeTemplate = &Game::BuildDailyChallengeMode,
                                  .duelModeTemplate = &Duels::BuildDuelGameMode,
                                  .journeyEnglishLevelWordsVariable = *journeyEnglishLevelWordsVariable,
                                  .marathonEnglishLevelWordsVariable = *marathonEnglishLevelWordsVariable,
                                  .marathonPersianLevelWordsVariable = *marathonPersianLevelWordsVariable,
                                  .levelABTestHandler = groups,
                                  .streakHistoryHandler = streaks,
                                  .inGameMusic = Ui::Kit::Sounds::kRoundMusic});
}

/// The networks live for the run, so that a persistent root rebuilt after a change of language finds them started.
PerRun<std::vector<std::shared_ptr<Ads::IAdService>>> adNetworks{[] {
  return std::vector<std::shared_ptr<Ads::IAdService>>{
      std::make_shared<Ads::CleverAdsSolutionMediation>(),
      std::make_shared<Ads::TapsellPlusMediation>(Ads::TapsellPlusMediation::ZonesFromSettings()),
      std::make_shared<Ads::PelmMediation>()};
}};

void AddAds(Node& root) {
  Node& ads = root.AddChild("Ads");
  // Manual: the game's manager starts itself once consent and remote configuration are there.
  ads.Add<Ads::LurbinAdsManager>(
      {.settings = {.parallelMediationCount = 1, .availableMediations = *adNetworks, .initType = Ads::InitType::Manual},
       .noAdsEvent = *Meta::Shop::noAdsPurchasedGameEvent,
       .playerLevelInfo = &*Game::playerLevelInfoVariable});
  ads.Add<Ads::LurbinAdsManagerHelper>({.showIVGameEvent = *Game::showIVGameEvent});
}

std::optional<std::string> SignedInPlayerId() {
  using namespace Pelm::Core;
  return PelmServices::Ready() ? std::optional(PelmServices::UserInfo().uuid) : std::nullopt;
}

/// The abilities lesson ends with one dart and one lamp for the player to keep.
Meta::Shop::RewardDefinition TutorialReward(Game::ResourceType type) {
  return {.Resource = &Game::DefinitionOf(type),
          .amount = 1,
          .analyticsReason = "tutorialReward",
          .analyticSource = "AbilitiesTutorial"};
}

Meta::Tutorial::TutorialManager::Wiring TutorialWiring() {
  return {.onTryPlayTutorial = &*Game::tryPlayTutorial,
          .tutorialAllowsGameplayInput = &Meta::Tutorial::TutorialManager::GameplayInputFlag(),
          .playerLevelInfo = &*Game::playerLevelInfoVariable,
          .onTutorialRewardClaimed = &*Meta::Shop::claimRewardGameEvent,
          .abilitiesTutorialDartReward = TutorialReward(Game::ResourceType::RemoveLetter),
          .abilitiesTutorialLampReward = TutorialReward(Game::ResourceType::Hint),
          .onGameModeCalled = &*Game::onGameModeCalled,
          .designEventAnalytics = &*sendAnalyticsDesignGameEvent};
}

/// The quests' listeners stand beside their manager, so that the game's events reach it in the menu and on the board.
void AddQuests(Node& root) {
  Node& quests = root.AddChild("Quests");
  Meta::Daily::QuestCatalogue catalogue = Meta::Daily::LoadQuestCatalogue();
  Meta::Daily::QuestListeners listeners = Meta::Daily::AddQuestListeners(quests);
  quests.Add<Meta::Daily::QuestManager>({.database = std::move(catalogue.database),
                                         .milestoneRewards = std::move(catalogue.milestoneRewards),
                                         .listeners = std::move(listeners)});
  quests.Add<Meta::Daily::QuestUIHelper>();
}

void AddMosaicCollection(Node& root) {
  using namespace Meta::Mosaic;
  root.AddChild("MosaicCollection")
      .Add<MosaicPatternCollectionService>({.catalog = &*patternCatalog,
                                            .collectionVariable = &*collectionVariable,
                                            .progressionVariable = &*Game::progressionVariable,
                                            .playerLevelUpGameEvent = &*Social::Friends::playerLevelUpGameEvent,
                                            .requestClaimPattern = &*requestClaimPattern,
                                            .requestPurchasePattern = &*requestPurchasePattern,
                                            .consumeResourceGameEvent = &*Game::consumeResourceGameEvent,
                                            .patternStateChanged = &*patternStateChanged,
                                            .catalogRead = ShippedPatterns::ReadAhead()});
}

Meta::Mosaic::MosaicRestorationService::Wiring RestorationWiring() {
  using namespace Meta::Mosaic;
  return {.catalog = &*patternCatalog,
          .collectionVariable = &*collectionVariable,
          .session = {.selectedPatternIdVariable = &*selectedPatternIdVariable,
                      .restorationProgressVariable = &*restorationProgressVariable,
                      .progressChangedGameEvent = &*progressChangedGameEvent,
                      .consumeResourceEvent = &*Game::consumeResourceGameEvent,
                      .addResourceEvent = &*Game::addResourceGameEvent}};
}

/// After the resources, whose XP it follows.
void AddProgression(Node& root) {
  using namespace Social::Friends;
  root.AddChild("Progression")
      .Add<PlayerProgression>({.config = ShippedProgressionConfig(),
                               .progressionVariable = *Game::progressionVariable,
                               .xpResource = Game::VariableOf(Game::ResourceType::XP),
                               .onXpAdded = &*changePlayerXpGameEvent,
                               .onXpApplied = &*Game::progressionXpAppliedGameEvent,
                               .onLevelUp = &*playerLevelUpGameEvent,
                               .claimRewardGameEvent = &*Meta::Shop::claimRewardGameEvent});
}

/// The name and picture that the player gave their profile, once there is one.
std::optional<CloudSave::PublicProfile::OwnProfile> OwnProfile() {
  const Social::Friends::ProfileModel* profile = Social::Friends::playerProfileVariable->Load();
  if (!profile) return std::nullopt;
  return CloudSave::PublicProfile::OwnProfile{.name = profile->name, .avatarUrl = profile->profilePicUrl};
}

/// The player's row of the all-time board as last stored: the standing that the profile publishes, and its name
/// while the player has no profile.
CloudSave::PublicProfile::OwnBoardRow OwnBoardRow() {
  const auto row = Social::Leaderboards::Library::LeaderboardPrefs::CurrentPlayer();
  return {.name = row.name, .avatarUrl = row.avatarUrl, .rank = row.rank, .score = row.scientificScore};
}

/// Uploads once the Marathon opens; a restore starts the game again under the splash.
void AddCloudSave(Node& root) {
  *CloudSave::CloudRestoreReload::Restart = [] {
    CloudSave::CloudRestoreReload::RestartIntoIntro(App::SplashScreenView::Cover());
  };
  Node& cloudSave = root.AddChild("CloudSave");
  cloudSave.Add<CloudSave::CloudSaveMiddleware>(
      {.checkForUnlockContent = &*Game::checkForUnlockContent, .finishLevel = &*Game::finishLevelGameEvent});
  // The profile is published once it has a name, which the player's profile or the board's row gives it.
  cloudSave.Add<CloudSave::PublicProfile::CloudSyncMiddleware>(
      {.syncOnStart = true,
       .finishLevel = &*Game::finishLevelGameEvent,
       .publicProfileDataProvider = CloudSave::PublicProfile::PublicProfileDataProvider(
           {.playerProfile = OwnProfile, .boardRow = OwnBoardRow})});
}

void AddProfile(Node& root) {
  using namespace Social::Friends;
  root.AddChild("Profile").Add<ProfileManager>({.onAvatarChanged = *changeProfileAvatarGameEvent,
                                                .playerProfileVariable = *playerProfileVariable,
                                                .avatarDatabase = ShippedAvatars()});
}

Meta::Shop::RewardDefinition LeaderboardPrize(Game::ResourceType type) {
  return {.Resource = &Game::DefinitionOf(type), .analyticsReason = "reward", .analyticSource = "leaderboardPrize"};
}

/// How the player stands on the boards: the profile's name and picture.
Social::Leaderboards::PlayerLook OwnLook() {
  const Social::Friends::ProfileModel& profile = Social::Friends::playerProfileVariable->Value();
  return {.name = profile.name,
          .avatarUrl = profile.profilePicUrl,
          .avatar = Social::Friends::ShippedAvatars().GetAvatar(profile.profilePicUrl).avatar};
}

/// It hears the game's records wherever the player is, and keeps prizes taken from the server for the next menu.
void AddLeaderboards(Node& root) {
  using namespace Social::Leaderboards;
  namespace Weekly = Library::WeeklyLeaderboardPrefs;
  // The weekly reminder reads the weekly board's stored state.
  *Notifications::NotificationHooks::weeklyLeaderboardPrefs = {
      .GetComingResetTime = &Weekly::GetComingResetTime,
      .IsCachedWeeklyPlayerValid = &Weekly::IsCachedWeeklyPlayerValid,
      .GetValidCurrentWeeklyPlayerRank = [] { return Weekly::GetValidCurrentWeeklyPlayer().rank; }};
  LeaderboardManager& leaderboards =
      root.AddChild("Leaderboards")
          .Add<LeaderboardManager>(
              {.leaderboardVariable = *leaderboardVariable,
               .leaderboardSnapshotHistory = &*leaderboardSnapshotHistory,
               .scores = {.playerLevelInfo = *Game::playerLevelInfoVariable,
                          .xpWeeklyVariable = *xpWeeklyDataVariable,
                          .progressionVariable = *Game::progressionVariable,
                          .statsVariable = *Game::statsVariable},
               .playerLevelInfo = *Game::playerLevelInfoVariable,
               .xp = Game::VariableOf(Game::ResourceType::XP),
               .submitNewRecord = &*Game::onSubmitNewRecord,
               .fetchLeaderboardGameEvent = &*fetchLeaderboardGameEvent,
               .fetchRankupGameEvent = &*fetchRankupGameEvent,
               .claimRewardGameEvent = &*Meta::Shop::claimRewardGameEvent,
               .prizes = {.claimOccasionalRewardGameEvent = &*Meta::Shop::claimOccasionalRewardGameEvent,
                          .onPlayerGrantedWeeklyLeaderboardTopRank = &*Game::onPlayerGrantWeeklyLeaderboardTopRank,
                          .gemRewardDefinition = LeaderboardPrize(Game::ResourceType::Coin),
                          .removeLetterRewardDefinition = LeaderboardPrize(Game::ResourceType::RemoveLetter),
                          .revealLetterRewardDefinition = LeaderboardPrize(Game::ResourceType::Hint),
                          .shardRewardDefinition = LeaderboardPrize(Game::ResourceType::MosaicRandomShard)},
               .ownProfile = OwnLook,
               .avatarOf = [](const std::string& key) {
                 return Social::Friends::ShippedAvatars().GetAvatar(key).avatar;
               }});
  // The match-over screen showed a duel's reward: the server has credited its DuelCoin, which the prizes pay.
  Duels::DuelHub::RewardShown().Add({&leaderboards, [&leaderboards] { leaderboards.Prizes().OnDuelRewardShown(); }});
}

double AuthRetryDelay() { return Pelm::Config::AuthConfigPrefs::CurrentInstance().retryDelay; }

/// The daily challenge's shipped tables, which the intro's start hands the challenge, are read on workers while it
/// builds the rest.
void ReadShippedTablesAhead() {
  Meta::Daily::DailyWordsDatabase::ReadShippedAhead();
  Meta::Daily::DailyChallengeCollectibleDatabase::ReadShippedAhead();
}

}  // namespace

// The order counts: language, then resources, then statistics.
void BuildPersistentRoot(Node& root) {
  ReadShippedTablesAhead();
  root.AddChild("Analytics").Add<AnalyticsHelper>({*Pelm::Core::PelmServices::OnServicesReady, &SignedInPlayerId});
  root.AddChild("Language").Add<Game::LanguageManager>();

  // A reward of shards of any colour is granted as the colours that the player's pictures need.
  *Game::rewardResolver = &Meta::Mosaic::MosaicShardRewardAdapter::TryResolveForGrant;
  Node& resources = root.AddChild("Resources");
  resources.Add<Game::ResourceManager>();
  resources.Add<Game::AbilityHandler>();
  root.AddChild("Statistics").Add<Game::StatsManager>();
  // After the resources, which take back the shards of tiles left in the air.
  Node& restoration = root.AddChild("MosaicRestoration");
  restoration.Add<Meta::Mosaic::MosaicRestorationService>(RestorationWiring());
  restoration.Add<Meta::Mosaic::MosaicFillPanelOpener>(
      {.requestSelectMosaicPattern = *Meta::Mosaic::requestSelectMosaicPattern});
  // Before the content, which unlocks by the journey level that it loads.
  AddLevelManager(root);
  // A feature joins `announced` once it can be played.
  root.AddChild("Content").Add<Game::ContentManager>(
      {.announced = {Game::ContentName::MarathonMode, Game::ContentName::DailyChallenge, Game::ContentName::DailyReward,
                     Game::ContentName::Quests, Game::ContentName::MosaicRestore, Game::ContentName::Duels},
       .duelsSwitchedOn = &Duels::DuelRuntime::SwitchedOn});
  // After the content, which answers whether the quests are open.
  AddQuests(root);

  // The progression repairs its record before the mosaic's collection reads the levels reached.
  AddProgression(root);
  AddProfile(root);
  // After the resources, which answer its purchases; a level reached in a round owns its picture at once.
  AddMosaicCollection(root);

  Node& sound = root.AddChild("Sound");
  sound.Add<App::SoundManager>(
      App::SoundManager::Wiring{.soundState = *App::soundStatus, .musicState = *App::soundStatus});
  sound.Add<App::HapticManager>(
      App::HapticManager::Wiring{.hapticState = *App::hapticStatus, .onHapticToggled = &App::hapticStatus->onValueSet});

  // It hears the board's level loads and Journey results as well as the menu, so it outlives them.
  root.AddChild("Shop").Add<Meta::Shop::ShopManager>(Meta::Shop::ShopManager::GameWiring());
  // A purchase is answered wherever the player is by then.
  root.AddChild("Purchases").Add<Meta::Shop::PurchaseHandler>(Meta::Shop::PurchaseHandler::GameWiring());
  root.AddChild("RemoteConfig").Add<Pelm::Config::RemoteConfigController>({.customProperties = RemoteConfigProperties});
  root.AddChild("Authentication")
      .Add<Pelm::Core::Authentication::AuthenticationManager>({.retryDelay = &AuthRetryDelay});
  root.AddChild("Tutorial").Add<Meta::Tutorial::TutorialManager>(TutorialWiring());
  // After the authentication and the content, which it asks whether the Marathon is open.
  AddCloudSave(root);
  AddAds(root);
  AddLeaderboards(root);
  root.AddChild("RateUs").Add<App::RateUsManager>({.onPlayerLevelInfoChanged = *Game::playerLevelInfoVariable});
  // A claim of the day's reward moves the reminder of the next one.
  root.AddChild("Notifications")
      .Add<Notifications::NotificationManager>(
          {.onSetupNotification = *Game::setupNotificationsGameEvent,
           .onNotificationPrizeReceivedVariable = *Game::openNotificationRewardVariable,
           .onNotificationPrizeReceivedEvent = *Game::openNotificationRewardGameEvent,
           .dailyRewardReference = *Meta::Shop::dailyRewardVariable});
}

}  // namespace Brackenhold
