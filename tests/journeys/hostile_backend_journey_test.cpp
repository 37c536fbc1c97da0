// The whole game against a backend that answers each route in turn cut short, with the wrong types, far too large,
// or not at all. The game must reach the menu, play the step that calls the route and a round of each mode, keep its
// memory and its store small, and start as well as ever with a sound backend afterwards, where the step then works.
//
// The normal run plays, in English from one profile, the profiles taking turns, every answer at each route that a
// start calls and a third of the answers at each route that a step of its own calls, and in Persian one answer a
// route; with LURBIN_HOSTILE_FULL=1 in the environment it plays every cell in both languages from each profile that
// calls the route.
#include <cstdlib>

#include "app/feedback/feedback_service.h"
#include "backend/core/authentication/authentication_manager.h"
#include "backend/core/hosts/api_host.h"
#include "backend/core/pelm_services.h"
#include "backend/core/tokens/authenticate.h"
#include "backend/core/tokens/jwt_utils.h"
#include "backend/core/user/user_prefs.h"
#include "backend/matches/logic/matches_protocol.h"
#include "backend/push/push.h"
#include "backend/socialization/logic/friends_protocol.h"
#include "drive/stats.h"
#include "duels/hub/duel_hub.h"
#include "duels/links/duel_links.h"
#include "duels/service/pelm_duel_mapping.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "engine/net/url.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "game/language/language_events.h"
#include "game/modes/level_events.h"
#include "game/words/word_files.h"
#include "game/words/word_validator_cached.h"
#include "journeys/duel_journey.h"
#include "journeys/journey_test.h"
#include "local_backend/backend.h"
#include "social/friends/service/friends_service.h"
#include "support/backend/hostile_answers.h"

namespace Brackenhold::Testing {
namespace {

using Pelm::Core::Authentication::AuthenticationManager;

/// A route as "METHOD /path/", where a segment "*" stands for any one.
bool Matches(std::string_view route, const HttpRequest& request) {
  const std::vector<std::string> wanted = Text::Split(route, " ");
  const std::optional<Url> url = Url::Parse(request.url);
  if (wanted.size() != 2 || wanted[0] != request.method || !url) return false;
  const std::vector<std::string> pattern = Text::Split(wanted[1], "/");
  const std::vector<std::string> path = Text::Split(url->path, "/");
  if (pattern.size() != path.size()) return false;
  for (std::size_t index = 0; index < path.size(); ++index) {
    if (pattern[index] != "*" && pattern[index] != path[index]) return false;
  }
  return true;
}

struct Answer {
  const char* name;
  Fault (*make)();
};

constexpr std::size_t kHugeBytes = std::size_t{40} << 20;
constexpr int kDeepNesting = 200'000;

const Answer kAnswers[] = {
    {"Truncated", Faults::Truncate},
    {"ClosedMidAnswer", Faults::CloseMidAnswer},
    {"Retyped", Faults::Retype},
    {"Nulled", Faults::Nullify},
    {"ArrayForObject", Faults::WrapInArray},
    {"Huge", [] { return Faults::Inflate(kHugeBytes); }},
    {"DeeplyNested", [] { return Faults::NestDeeply(kDeepNesting); }},
    {"Hanging", Faults::Hang},
    {"Refused", Faults::Refuse},
};

enum class Profile { Fresh = 1, Advanced = 2 };

/// What the player does, beyond a start and a round of each mode, that calls the route.
enum class Feature {
  None,
  Feedback,
  Linking,
  Unlinking,
  GooglePicture,
  Boards,
  OpenedPush,
  PushesOff,
  WeeklyPrize,
  HouseAds,
  Friends,
  Duels,
  BotDuel,
  Room,
  StrangersCode,
  StrangersLink,
  StrangersChallenge,
};

bool IsADuel(Feature feature) { return feature >= Feature::Duels; }

struct Route {
  const char* pattern;
  /// Of `Profile`: which starts call it.
  int calledBy;
  Feature feature = Feature::None;
};

constexpr int kBoth = 3;
constexpr int kFresh = static_cast<int>(Profile::Fresh);
constexpr int kAdvanced = static_cast<int>(Profile::Advanced);

/// Every route that the game calls. A known token spares an advanced player the sign-in, and only an expired one
/// is refreshed. The backend answers more, which nothing in the game asks: the feedback's lists and channels,
/// a score's deletion, the economy's setting and increasing writes, the friends' presence,
/// the referrals, the old friends routes, a match's resign and decline, an invite's creation and a code's
/// withdrawal.
const Route kRoutes[] = {
    {"POST /api/users/register/", kFresh},
    {"POST /api/users/refreshtoken/", kAdvanced},
    {"GET /api/users/", kBoth},
    {"POST /api/users/", kFresh},
    {"POST /api/remoteconfig/", kBoth},
    {"GET /api/storage/packs/*/", kBoth},
    {"GET /api/storage/packs/*/files/*/", kBoth},
    {"POST /api/feedback/", kBoth, Feature::Feedback},
    {"GET /api/socialization/friend-requests/", kBoth},
    {"POST /api/users/social/link/", kBoth, Feature::Linking},
    {"POST /api/leaderboard/v2/reportscore/", kBoth},
    {"POST /api/leaderboard/v3/getleaderboard/", kAdvanced, Feature::Boards},
    {"POST /api/socialization/v3/getfriendleaderboard/", kAdvanced, Feature::Boards},
    {"POST /api/push/devices/", kFresh},
    {"POST /api/push/opened/", kBoth, Feature::OpenedPush},
    {"GET /api/matches/v1/", kAdvanced, Feature::Duels},
    {"GET /api/users/social/link/", kBoth, Feature::Linking},
    {"POST /api/users/social/unlink/", kBoth, Feature::Unlinking},
    {"GET /photos/a/*", kBoth, Feature::GooglePicture},
    {"DELETE /api/push/devices/", kFresh, Feature::PushesOff},
    {"POST /messaging/outbox/", kBoth},
    {"GET /api/cloudsave/", kAdvanced, Feature::Linking},
    {"POST /api/cloudsave/", kAdvanced},
    {"GET /api/economy/summary/", kAdvanced, Feature::WeeklyPrize},
    {"POST /api/economy/currencies/decrease/", kAdvanced, Feature::WeeklyPrize},
    {"POST /api/economy/inventory/decrease/", kAdvanced, Feature::WeeklyPrize},
    {"POST /api/advertisement/adgroups/select/", kBoth, Feature::HouseAds},
    {"GET /media/house/*", kFresh, Feature::HouseAds},
    {"POST /api/socialization/friend-requests/request/", kBoth, Feature::Friends},
    {"POST /api/socialization/friend-requests/accept/", kBoth, Feature::Friends},
    {"POST /api/socialization/friend-requests/decline/", kBoth, Feature::Friends},
    {"POST /api/socialization/friend-requests/cancel/", kBoth, Feature::Friends},
    {"POST /api/socialization/friend-requests/remove/", kBoth, Feature::Friends},
    {"POST /api/socialization/friend-requests/block/", kBoth, Feature::Friends},
    {"POST /api/socialization/friend-requests/unblock/", kBoth, Feature::Friends},
    {"POST /api/socialization/friend-requests/nudge/", kBoth, Feature::Friends},
    {"POST /api/matches/v1/", kAdvanced, Feature::BotDuel},
    {"GET /api/matches/v1/*/", kAdvanced, Feature::BotDuel},
    {"POST /api/matches/v1/*/move/", kAdvanced, Feature::BotDuel},
    {"POST /api/matches/v1/*/seen/", kAdvanced, Feature::BotDuel},
    {"POST /api/matches/v1/codes/", kAdvanced, Feature::Room},
    {"DELETE /api/matches/v1/*/", kAdvanced, Feature::Room},
    {"GET /api/matches/v1/codes/*/", kAdvanced, Feature::StrangersCode},
    {"POST /api/matches/v1/codes/*/join/", kAdvanced, Feature::StrangersCode},
    {"POST /api/matches/v1/invites/accept/", kAdvanced, Feature::StrangersLink},
    {"POST /api/matches/v1/*/nudge/", kAdvanced, Feature::StrangersChallenge},
    {"POST /api/matches/v1/*/report/", kAdvanced, Feature::StrangersChallenge},
};

/// The route of the table that the request reaches: of those whose pattern it matches, the one with the fewest
/// "*", so that "GET /api/matches/v1/*/" does not stand for the summary's route.
const char* RouteOf(const HttpRequest& request) {
  const Route* found = nullptr;
  const auto wildcards = [](std::string_view pattern) { return std::ranges::count(pattern, '*'); };
  for (const Route& route : kRoutes) {
    if (Matches(route.pattern, request) && (!found || wildcards(route.pattern) < wildcards(found->pattern))) {
      found = &route;
    }
  }
  return found ? found->pattern : nullptr;
}

struct Case {
  Route route;
  Answer answer;
  Profile profile;
  bool persian = false;
};

void PrintTo(const Case& given, std::ostream* out) {
  *out << (given.profile == Profile::Fresh ? "fresh, " : "advanced, ") << (given.persian ? "Persian, " : "")
       << given.route.pattern << ", " << given.answer.name;
}

std::string NameOf(const testing::TestParamInfo<Case>& info) {
  std::string name = info.param.profile == Profile::Fresh ? "Fresh" : "Advanced";
  name += info.param.persian ? "Persian_" : "_";
  for (const char c : std::string_view(info.param.route.pattern)) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    if (c == '*') name += "Any";
  }
  return name + "_" + info.param.answer.name;
}

std::vector<Case> Cases() {
  const bool full = std::getenv("LURBIN_HOSTILE_FULL") != nullptr;
  std::vector<Case> cases;
  for (const bool persian : {false, true}) {
    std::size_t turn = 0;
    for (std::size_t route = 0; route < std::size(kRoutes); ++route) {
      for (std::size_t answer = 0; answer < std::size(kAnswers); ++answer, ++turn) {
        for (const Profile profile : {Profile::Fresh, Profile::Advanced}) {
          const int calledBy = kRoutes[route].calledBy;
          if ((calledBy & static_cast<int>(profile)) == 0) continue;
          // English plays every answer at a route that a start calls and a third of them, in turn, at one that a
          // step of its own calls; Persian another one at each route. Where both profiles call the route they take
          // turns.
          const std::size_t turnTaken = persian ? route : turn;
          const bool itsTurn = calledBy != kBoth || (turnTaken % 2 == 0) == (profile == Profile::Fresh);
          const bool everyAnswer = kRoutes[route].feature == Feature::None;
          const bool played = persian ? answer == route % std::size(kAnswers) : everyAnswer || answer % 3 == route % 3;
          if (full || (itsTurn && played)) {
            cases.push_back({kRoutes[route], kAnswers[answer], profile, persian});
          }
        }
      }
    }
  }
  return cases;
}

class HostileBackendJourneyTest : public JourneyTest, public testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    MarkTutorialsDone();
    const Feature feature = GetParam().route.feature;
    if (IsADuel(feature)) {
      player->device.Backend().Run("set-config", {"multiplayer", R"({"duelsEnabled":true})"});
      Prefs::SetInt("Profile.NameChosen", 1);
    }
    if (feature == Feature::HouseAds) Prefs::DeleteKey("IsAdPurchased");
    if (feature == Feature::Linking || feature == Feature::Unlinking || feature == Feature::GooglePicture) {
      OfferGoogle(*player);
    }
    _good = player->device.server;
    Publish(2);
    player->device.server = [this](const HttpRequest& request) {
      const char* route = RouteOf(request);
      if (!_spoil || !route || std::string_view(route) != GetParam().route.pattern) return _good(request);
      ++_spoiled;
      return _spoil(request, player->device.Backend());
    };
  }

  static bool InPersian() { return GetParam().persian; }
  static std::string Language() { return InPersian() ? "Persian" : "English"; }

  /// The language's five-letter words with one more at each version, so that each downloads a file.
  void Publish(int version) {
    const TempFolder folder;
    const std::string fiveLetters = Game::WordFiles::WordsName(Language(), 5);
    const char* const word = InPersian() ? "ثثثثث\n" : "QZXVJ\n";
    const char* const another = InPersian() ? "ذذذذذ\n" : "JXVZQ\n";
    const std::string added = version == 2 ? std::string(word) : std::string(word) + another;
    Files::Write(folder.Path() / fiveLetters, Files::Read(Game::WordFiles::ShippedPath(fiveLetters)) + added);
    player->device.Backend().Run("publish-word-pack", {Language(), std::to_string(version), folder.Path().string()});
  }

  /// A player at level 30 with coins, signed in a day ago, whose word pack has had a new version since.
  void BeAdvanced() {
    BeAnEnglishPlayerPastTheLessons();
    if (InPersian()) BeAPersianPlayer();
    player->Until("Menu");
    player->Wait(4);
    if (GetParam().route.feature == Feature::WeeklyPrize) {
      const std::string self = Pelm::Core::PelmServices::UserInfo().uuid;
      player->device.Backend().Run("grant", {self, "WeeklyCoin", "700"});
      player->device.Backend().Run("grant", {self, "WeeklyRemoveLetter", "2"});
    }
    player->device.Restart();
    AtJourneyLevel(30, Language());
    SetBalance("Coin", 2000);
    SetBalance("Heart", 5);
    player->device.Clock().MoveWallClock(26 * 3600.0);
    Publish(3);
  }

  /// From the start to the menu, the feature that calls the route, a Journey level won and, once it is open, a
  /// Marathon round won.
  void Play() {
    double toTheMenu =
        player->Until([] { return OnScreen::IsShown("ChangeLanguage") || OnScreen::IsShown("Menu"); }, "a start");
    if (OnScreen::IsShown("ChangeLanguage")) player->TapWhenReady(InPersian() ? "PersianButton" : "EnglishButton");
    toTheMenu += player->Until("Menu");
    EXPECT_LE(toTheMenu, Patience());
    RecordProperty(_spoil ? "spoiledSecondsToTheMenu" : "soundSecondsToTheMenu", fmt::format("{:.1f}", toTheMenu));
    player->Wait(1);
    ClaimWhatIsOffered();
    PlayTheFeature();
    ClaimWhatIsOffered();
    WinA("JourneyButton", "JourneyWinView");
    if (OnScreen::Reaches("MarathonButton")) WinA("MarathonButton", "MarathonWinView");
  }

  void PlayTheFeature() {
    switch (GetParam().route.feature) {
      case Feature::None: return;
      case Feature::Feedback: return SendFeedback();
      case Feature::Linking: return LinkGoogle();
      case Feature::Unlinking: return LinkAndUnlinkGoogle();
      case Feature::GooglePicture: return OfferTheGooglePicture();
      case Feature::Boards: return LookAtTheBoards();
      case Feature::OpenedPush: return OpenAPush();
      case Feature::PushesOff: return TurnThePushesOff();
      case Feature::WeeklyPrize: return ClaimTheWeeklyPrize();
      case Feature::HouseAds: return;  // Chosen and fetched at every start.
      case Feature::Friends: return ActOnAFriend();
      case Feature::Duels: return VisitTheDuels();
      case Feature::BotDuel: return PlayARoundAgainstABot();
      case Feature::Room: return InviteAndCancel();
      case Feature::StrangersCode: return JoinAStrangersRoom();
      case Feature::StrangersLink: return FollowAStrangersInvite();
      case Feature::StrangersChallenge: return AnswerAStrangersChallenge();
    }
  }

  void WinA(std::string_view modeButton, std::string_view winView) {
    player->TapWhenReady(modeButton, Patience());
    player->Until("Main");
    player->Until([] { return OnScreen::Reaches("SubmitButton"); }, "the board", Patience());
    player->Type(Text::ToUtf8(Game::loadLevelVariable->Value().CurrentWord));
    player->Tap("SubmitButton");
    player->Until(winView, Patience());
    player->TapWhenReady("HomeButton");
    player->Until("Menu");
    player->Wait(1);
  }

  /// Sent from the settings; whatever comes of it, the player closes the panels again.
  void SendFeedback() {
    player->TapWhenReady("SettingButton");
    player->TapWhenReady("FeedbackButton");
    player->Until("FeedbackView");
    player->Tap("FeedbackInput");
    player->Type(InPersian() ? "کلمه‌ی امروز قشنگ بود" : "The daily word was lovely");
    player->Tap("SendButton");
    namespace Messages = App::FeedbackMessages;
    const std::string thanks = Localization::Translate(Messages::Thanks);
    const auto answered = [&] {
      return Shows(thanks) || Shows(Localization::Translate(Messages::Failed)) ||
             Shows(Localization::Translate(Messages::CheckInternet));
    };
    player->Until(answered, "the feedback's outcome", Patience());
    if (Text::Trim(player->device.Backend().Run("list-feedback"), "\n").empty()) {
      EXPECT_FALSE(Shows(thanks)) << "thanks for feedback that never arrived";
    }
    player->Wait(3);
    CloseThePanels();
  }

  /// The leaderboard's tab, each board kind of the week and the friends' board; whatever comes of each, the player
  /// goes home again.
  void LookAtTheBoards() {
    player->TapWhenReady("LeaderboardTab");
    for (const char* tab : {"FriendsTab", "JourneyLevelCategoryButton", "FriendsTab", "WeeklyCategoryButton"}) {
      player->Wait(Patience() / 2);
      player->TapWhenReady(tab);
    }
    player->Wait(Patience() / 2);
    player->TapWhenReady("HomeTab");
    player->Until("Menu");
    player->Wait(1);
  }

  /// As the profile's account area will ask for it. Whatever comes of it, the device may not believe in a link that
  /// the backend does not hold.
  void LinkGoogle() {
    AuthenticationManager::RegisterNewService(AuthenticationManager::AuthType::Google);
    player->Until([] { return !AuthenticationManager::Registering(); }, "the link", Patience());
    player->Wait(2);
    if (AuthenticationManager::IdentityType() != AuthenticationManager::AuthType::Google) return;
    const HttpReply links = player->device.Backend().Handle(
        {.url = Pelm::Core::Constants::ApiUrl() + "/users/social/link/",
         .headers = {{"Authorization", Pelm::Core::Authenticate::GetAuthorizationHeader()}}});
    EXPECT_THAT(links.body, testing::HasSubstr("google"));
  }

  /// Linked as in `LinkGoogle`, then unlinked from the account area. A link the backend still holds is for the
  /// game's own retry to undo.
  void LinkAndUnlinkGoogle() {
    LinkGoogle();
    if (AuthenticationManager::IdentityType() != AuthenticationManager::AuthType::Google) return;
    OpenTheAccountArea();
    player->TapWhenReady("UnlinkButton", Patience());
    player->Until("ConfirmView");
    player->TapWhenReady("ConfirmButton");
    WaitForTheRoute();
    player->Wait(2);
    if (!_spoil) {
      EXPECT_NE(AuthenticationManager::IdentityType(), AuthenticationManager::AuthType::Google);
      EXPECT_EQ(StoredLinks(), 0) << "a sound backend takes the unlink";
    }
    CloseThePanels();
  }

  std::int64_t StoredLinks() const {
    return player->device.Backend()
        .Db()
        .Row("SELECT COUNT(*) AS n FROM links WHERE player = ?", {Pelm::Core::PelmServices::UserInfo().uuid})["n"]
        .AsInt64()
        .value_or(-1);
  }

  /// Linked as in `LinkGoogle`, the profile's editor offers the account's picture among the avatars.
  void OfferTheGooglePicture() {
    LinkGoogle();
    OpenTheAccountArea();
    player->TapWhenReady("EditProfileButton");
    player->Until("ChangeNameView");
    WaitForTheRoute();
    player->Wait(2);
    CloseThePanels();
  }

  /// Another player, registered straight at the backend as their own phone would be.
  struct Stranger {
    std::string uuid;
    std::string publicId;
    std::string token;
  };

  Stranger MeetAStranger() {
    const LocalBackend::Options& app = player->device.Backend().options;
    Stranger stranger{.token = Pelm::Core::JwtUtils::GenerateJwt(Json::Object({{"iss", app.appId}}), app.sdkToken)};
    const Json tokens = Json::Parse(Ask("Bearer " + stranger.token, "POST", "users/register/", "{}").body);
    stranger.token = tokens["access"].ToString();
    const Json record = Json::Parse(Ask("Bearer " + stranger.token, "GET", "users/").body);
    stranger.uuid = record["uuid"].ToString();
    stranger.publicId = record["public_id"].ToString();
    Ask("Bearer " + stranger.token, "POST", "users/", R"({"name": "Robin"})");
    return stranger;
  }

  /// Straight to the backend, past the spoiling; `route` follows "/api/".
  HttpReply Ask(const std::string& authorization, std::string method, std::string_view route, std::string body = {}) {
    namespace Protocol = Pelm::Matches::Logic::MatchesProtocol;
    HttpHeaders headers{{"Authorization", authorization}, {"Content-Type", "application/json"}};
    if (route.starts_with(Protocol::BasePath)) {
      headers.Set(Protocol::SdkVersionHeader, Protocol::SdkVersion);
    }
    return player->device.Backend().Handle({.method = std::move(method),
                                            .url = Pelm::Core::Constants::ApiUrl() + "/" + std::string(route),
                                            .headers = std::move(headers),
                                            .body = std::move(body)});
  }
  HttpReply AskAsThisPlayer(std::string_view route, std::string body) {
    return Ask(Pelm::Core::Authenticate::GetAuthorizationHeader(), "POST", route, std::move(body));
  }

  /// What the route names, done on the friends page to a stranger whom the backend made ready for it: a request
  /// by the stranger's code, one of theirs accepted or declined, one of the player's cancelled, a friend removed,
  /// nudged or blocked from their profile, a blocked one unblocked.
  void ActOnAFriend() {
    namespace Protocol = Pelm::Socialization::Logic::FriendsProtocol;
    const std::string route = GetParam().route.pattern;
    const auto asks = [&](std::string_view action) { return Text::Contains(route, "/" + std::string(action) + "/"); };
    player->Until([] { return Pelm::Core::PelmServices::Ready(); }, "a signed-in player", Patience());
    const Stranger stranger = MeetAStranger();
    const std::string self = Pelm::Core::PelmServices::UserInfo().uuid;
    if (asks("accept") || asks("decline")) {
      Ask("Bearer " + stranger.token, "POST", "socialization/friend-requests/request/",
          Protocol::ByPublicId(Pelm::Core::PelmServices::UserInfo().public_id));
    }
    if (asks("remove") || asks("nudge") || asks("block"))
      player->device.Backend().Run("befriend", {self, stranger.uuid});
    if (asks("unblock")) AskAsThisPlayer("socialization/friend-requests/block/", Protocol::ByUuid(stranger.uuid));
    // Until the lists that the game holds are old enough for the page to ask again.
    player->Wait(Social::Friends::FriendsService::MinRefreshSeconds + 1);
    OpenTheAccountArea();
    player->TapWhenReady("FriendsTab");
    player->Wait(3);
    if (asks("request") || asks("cancel")) {
      player->Tap("CodeInput");
      player->Type(stranger.publicId);
      player->TapWhenReady("SendButton");
      player->Wait(3);
    }
    const auto confirmed = [&](const std::string& button) {
      player->TapWhenReady(button, Patience());
      player->Wait(1);
      if (OnScreen::IsShown("ConfirmView")) player->TapWhenReady("ConfirmButton");
    };
    // The stranger's own row: the page may still list one of an earlier start.
    const auto inRow = [&](std::string_view list, std::string_view button) {
      return fmt::format("{}_{}/{}", list, stranger.uuid, button);
    };
    if (asks("accept")) confirmed(inRow("Incoming", "AcceptButton"));
    if (asks("decline")) confirmed(inRow("Incoming", "DeclineButton"));
    if (asks("cancel")) confirmed(inRow("Outgoing", "CancelButton"));
    if (asks("remove")) confirmed(inRow("Friends", "RemoveButton"));
    if (asks("nudge")) confirmed(inRow("Friends", "NudgeButton"));
    if (asks("unblock")) confirmed(inRow("Blocked", "UnblockButton"));
    if (asks("block")) {
      player->TapWhenReady(inRow("Friends", "ProfileButton"));
      confirmed("BlockFriendButton");
    }
    WaitForTheRoute();
    player->Wait(2);
    if (!_spoil) {
      namespace FriendsService = Social::Friends::FriendsService;
      using enum Social::Friends::FriendRelation;
      const Task<bool> lists = FriendsService::RefreshAll(true);
      player->Until([&] { return lists.IsDone(); }, "the friends' lists");
      const Social::Friends::FriendRelation wanted = asks("request")                   ? Outgoing
                                                     : asks("accept") || asks("nudge") ? Friend
                                                     : asks("block")                   ? Blocked
                                                                                       : None;
      EXPECT_EQ(FriendsService::RelationOf(stranger.uuid), wanted) << "a sound backend takes the action";
    }
    CloseThePanels();
  }

  /// Once the device is registered for pushes, the phone's settings switch the game's notifications off, which
  /// has the game unregister it.
  void TurnThePushesOff() {
    WaitForThePushRegistration();
    player->SetPhoneNotifications(false);
    WaitForTheRoute();
    player->Wait(1);
    if (!_spoil) {
      const Json devices = player->device.Backend().Db().Row("SELECT COUNT(*) AS n FROM push_devices WHERE player = ?",
                                                             {Pelm::Core::PelmServices::UserInfo().uuid});
      EXPECT_EQ(devices["n"].AsInt64(), 0) << "a sound backend forgets the device";
    }
  }

  /// The week's prize, coins and letter removals that the backend granted, offered on the menu and claimed.
  void ClaimTheWeeklyPrize() {
    for (double waited = 0; waited < Patience() && !OnScreen::IsShown("ClaimRewardView"); waited += 0.5) {
      player->Wait(0.5);
    }
    ClaimWhatIsOffered();
  }

  /// What the backend still holds of the week's prize, the coins and the removals.
  std::pair<int, int> WeeklyPrizeLeft() const {
    const std::string self = Pelm::Core::PelmServices::UserInfo().uuid;
    const auto left = [&](const char* identifier) {
      return Json::Parse(player->device.Backend().Run("grant", {self, identifier, "0"}))["balance"].AsInt().value_or(
          -1);
    };
    return {left("WeeklyCoin"), left("WeeklyRemoveLetter")};
  }

  void WaitForThePushRegistration() {
    const std::string registration = Pelm::Core::UserPrefs::GetKeysPrefix() + "push_registration";
    for (double waited = 0; waited < Patience() && !Prefs::HasKey(registration); waited += 0.5) player->Wait(0.5);
  }

  /// Until the spoiled route was asked, or for as long as a failing call may back off first.
  void WaitForTheRoute() {
    for (double waited = 0; waited < Patience() && _spoiled == 0; waited += 0.5) player->Wait(0.5);
  }

  /// A push that came while the game was away, opened from the tray.
  void OpenAPush() {
    WaitForThePushRegistration();
    player->Background(1, true);
    player->device.Backend().Run("push", {Pelm::Core::PelmServices::UserInfo().uuid, "friend_request"});
    const Json listed = player->Notifications();
    std::optional<int> pushed;
    for (const Json& entry : listed["tray"].Items()) {
      if (entry["source"] == "push") pushed = entry["id"].AsInt();
    }
    if (!pushed) return player->Background(0);
    player->Open(*pushed);
    player->Until("Menu", Patience());
    // The report goes at once, or for a failing route after its back-off.
    WaitForTheRoute();
  }

  /// The home's duel entry, the lobby if it opens, and back.
  void VisitTheDuels() {
    player->Wait(2);
    if (OnScreen::Reaches("DuelsButton")) player->Tap("DuelsButton");
    player->Wait(3);
    CloseThePanels();
  }

  /// A reward that the menu hands over, such as the week's prize or the coins of a first friend request by a code.
  void ClaimWhatIsOffered() {
    if (OnScreen::IsShown("ClaimRewardView")) {
      _prizeOffered = _prizeOffered || Shows("700");
      player->TapWhenReady("ClaimButton");
    }
    player->Wait(1);
  }

  /// Back to the bare menu, by the way out that the panel or board in front has.
  void CloseThePanels() {
    const auto onTheMenu = [] { return Scenes::Active().name == "Menu" && OnScreen::Panels().empty(); };
    for (int step = 0; step < 8 && !onTheMenu(); ++step) {
      // A duel's summary goes on by its Next, a question is said no to, and a board is left by its pause.
      constexpr std::array<std::string_view, 5> kWaysOut = {"HomeButton", "CloseButton", "NextButton", "CancelButton",
                                                            "PauseButton"};
      const auto way = std::ranges::find_if(kWaysOut, OnScreen::Reaches);
      if (way != kWaysOut.end()) {
        player->Tap(*way);
      } else {
        player->Back();
      }
      player->Wait(1);
    }
  }

  void OpenTheLobby() {
    player->TapWhenReady("DuelsButton", Patience());
    player->Until("DuelsLobbyView", Patience());
    player->Wait(2);
  }

  /// A random search that a bot fills, played up to the first round's summary: the player sets the easy word and
  /// misses the bot's. A search or move that fails leaves the player wherever it left them.
  void PlayARoundAgainstABot() {
    OpenTheLobby();
    player->TapWhenReady("StartButton");
    player->TapWhenReady("RandomButton");
    for (double waited = 0; waited < 120 && !OnScreen::IsShown("DuelRoundSummaryView"); waited += 1) {
      player->Wait(1);
      if (OnScreen::Reaches("SkipReplayButton")) {
        player->Tap("SkipReplayButton");
      } else if (OnScreen::Reaches("EasyButton")) {
        player->Tap("EasyButton");
      } else if (OnScreen::Reaches("SubmitButton")) {
        MissTheBotsWord();
      } else if (OnScreen::IsShown("DuelsLobbyView")) {
        OpenADuelOnMyTurn(*player);
      }
    }
    if (!_spoil) {
      EXPECT_TRUE(OnScreen::IsShown("DuelRoundSummaryView"))
          << "a sound backend plays the round, here " << Text::Join(OnScreen::Panels(), ", ");
    }
    WaitForTheRoute();
    CloseThePanels();
  }

  /// Words of the bot's word's length, which the player does not know, each guessed until the round is over.
  void MissTheBotsWord() {
    const std::size_t length = Game::loadLevelVariable->Value().CurrentWord.size();
    for (const std::u16string& word : Game::WordValidatorCached::GetLoadedWordsForLanguageLength(
             Game::CurrentLanguageName(), static_cast<int>(length))) {
      if (!OnScreen::Reaches("SubmitButton")) return;
      player->Guess(Text::ToUpper(Text::ToUtf8(word)));
    }
  }

  /// A waiting room's invite from the lobby, then the room cancelled from its card.
  void InviteAndCancel() {
    OpenTheLobby();
    player->TapWhenReady("StartButton");
    player->TapWhenReady("InviteButton");
    player->Wait(3);
    CloseThePanels();
    OpenTheLobby();
    if (OnScreen::Reaches("DeleteButton")) {
      player->Tap("DeleteButton");
      player->Until("ConfirmView");
      player->TapWhenReady("ConfirmButton");
    }
    WaitForTheRoute();
    CloseThePanels();
  }

  Pelm::Matches::Logic::MatchesProtocol::CreationFields ADuelsFields() const {
    return {.ruleset = std::string(Duels::PelmSdkNames::WordDuel), .language = InPersian() ? "fa" : "en"};
  }

  /// The code of a stranger's room, typed into the lobby and joined.
  void JoinAStrangersRoom() {
    namespace Protocol = Pelm::Matches::Logic::MatchesProtocol;
    const Stranger stranger = MeetAStranger();
    const HttpReply created = Ask("Bearer " + stranger.token, "POST", Protocol::CodesPath,
                                  Protocol::JoinCodeBody(ADuelsFields(), "", std::nullopt));
    const std::string code = Json::Parse(created.body)["code"].ToString();
    ASSERT_FALSE(code.empty()) << created.body;
    OpenTheLobby();
    player->Tap("JoinCodeInput");
    player->Type(code);
    player->TapWhenReady("JoinCodeButton");
    for (double waited = 0; waited < Patience() && !OnScreen::IsShown("ConfirmView"); waited += 0.5) player->Wait(0.5);
    if (OnScreen::IsShown("ConfirmView")) player->TapWhenReady("ConfirmButton");
    WaitForTheRoute();
    player->Wait(3);
    if (!_spoil) ExpectADuelWith(stranger);
    CloseThePanels();
  }

  void ExpectADuelWith(const Stranger& stranger) const {
    EXPECT_THAT(player->device.Backend().Run("matches", {stranger.uuid}), testing::HasSubstr(R"("status": "active")"))
        << "a sound backend starts the duel";
  }

  /// A stranger's invite link, opened from outside the game and taken.
  void FollowAStrangersInvite() {
    namespace Protocol = Pelm::Matches::Logic::MatchesProtocol;
    const Stranger stranger = MeetAStranger();
    const HttpReply invite = Ask("Bearer " + stranger.token, "POST", Protocol::InvitesPath, Protocol::InviteBody(""));
    const std::optional<std::string> link =
        Duels::DuelLinks::InviteUrl(stranger.publicId, Json::Parse(invite.body)["token"].ToString(), "");
    ASSERT_TRUE(link) << invite.body;
    player->device.OpenLink(*link);
    for (double waited = 0; waited < Patience() && !OnScreen::IsShown("ConfirmView"); waited += 0.5) player->Wait(0.5);
    if (OnScreen::IsShown("ConfirmView")) player->TapWhenReady("ConfirmButton");
    WaitForTheRoute();
    player->Wait(3);
    if (!_spoil) ExpectADuelWith(stranger);
    CloseThePanels();
  }

  /// A stranger befriended by the backend challenges the player and has the first word to set: four hours and a
  /// half into that wait the player nudges from the lobby, or reports the stranger from the waiting summary.
  void AnswerAStrangersChallenge() {
    namespace Protocol = Pelm::Matches::Logic::MatchesProtocol;
    player->Until([] { return Pelm::Core::PelmServices::Ready(); }, "a signed-in player", Patience());
    const Stranger stranger = MeetAStranger();
    const std::string self = Pelm::Core::PelmServices::UserInfo().uuid;
    player->device.Backend().Run("befriend", {self, stranger.uuid});
    const HttpReply challenge = Ask("Bearer " + stranger.token, "POST", Protocol::BasePath,
                                    Protocol::CreateWithFriendBody(self, ADuelsFields()));
    ASSERT_LT(challenge.status, 300) << challenge.body;
    const bool nudges = Text::Contains(GetParam().route.pattern, "/nudge/");
    if (nudges) player->Background(4.5 * 3600);
    OpenTheLobby();
    const std::string said = Localization::Translate(nudges ? "Duels/Msg/NudgeSent" : "Duels/Msg/Reported");
    bool told = false;
    player->device.frameRan.Add({this, [&] { told = told || Shows(said); }});
    if (nudges) {
      player->TapWhenReady("NudgeButton", Patience());
    } else {
      player->TapWhenReady("OpenButton", Patience());
      player->Until("DuelWaitingSummaryView");
      player->TapWhenReady("ReportButton");
      player->Until("ConfirmView");
      player->TapWhenReady("ConfirmButton");
    }
    WaitForTheRoute();
    player->Wait(3);
    player->device.frameRan.RemoveAllOf(this);
    if (!_spoil) EXPECT_TRUE(told) << "a sound backend takes the " << (nudges ? "nudge" : "report");
    CloseThePanels();
  }

  /// No wait for the backend may hold the player up much longer than one of its time-outs.
  static double Patience() { return Pelm::Core::UserPrefs::RequestTimeout() + 4.0; }

  static std::size_t StoredBytes() {
    std::size_t bytes = 0;
    for (const std::string& key : Prefs::Keys()) bytes += key.size() + Prefs::GetString(key).size();
    return bytes;
  }

  std::size_t LongestLoggedLine() const {
    std::size_t longest = 0;
    for (const std::string& line : log) longest = std::max(longest, line.size());
    return longest;
  }

  Fault _spoil;
  int _spoiled = 0;
  bool _prizeOffered = false;

 private:
  InProcessTransport::Server _good;
};

TEST_P(HostileBackendJourneyTest, TheGameReachesTheMenuAndPlaysAndStartsWellAgain) {
  if (GetParam().profile == Profile::Advanced) BeAdvanced();
  const double memoryBefore = Drive::ResidentMegabytes();
  _spoil = GetParam().answer.make();
  Play();
  EXPECT_GT(_spoiled, 0) << "the route was never called";
  RecordProperty("calls", _spoiled);
  const double megabytesMore = Drive::ResidentMegabytes() - memoryBefore;
#if !__has_feature(address_sanitizer)
  // The address sanitizer keeps freed memory aside for a while, so there the process's size says little.
  EXPECT_LE(megabytesMore, 150);
#endif
  RecordProperty("megabytesMore", fmt::format("{:.0f}", megabytesMore));
  RecordProperty("storedKilobytes", static_cast<int>(StoredBytes() >> 10));
  EXPECT_LE(StoredBytes(), std::size_t{256} << 10);
  EXPECT_LE(LongestLoggedLine(), std::size_t{8} << 10);

  _spoil = nullptr;
  player->device.Restart();
  Play();
  if (GetParam().route.feature == Feature::WeeklyPrize) {
    // Taken off the backend once, and paid: an answer lost after the backend applied it loses no prize.
    EXPECT_EQ(WeeklyPrizeLeft(), std::make_pair(0, 0));
    EXPECT_TRUE(_prizeOffered);
  }
}

INSTANTIATE_TEST_SUITE_P(Routes, HostileBackendJourneyTest, testing::ValuesIn(Cases()), NameOf);

}  // namespace
}  // namespace Brackenhold::Testing
