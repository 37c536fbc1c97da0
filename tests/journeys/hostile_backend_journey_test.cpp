// The whole game against a backend that answers each route in turn cut short, with the wrong types, far too large,
// or not at all. The game must reach the menu and play, keep its memory and its store small, and start as well as
// ever with a sound backend afterwards.
//
// The normal run plays each cell of routes x answers in English from one profile, the profiles taking turns, and in
// Persian one answer a route; with LURBIN_HOSTILE_FULL=1 in the environment it plays every cell in both languages from
// each profile that calls the route.
#include <cstdlib>

#include "app/feedback/feedback_service.h"
#include "backend/core/authentication/authentication_manager.h"
#include "backend/core/hosts/api_host.h"
#include "backend/core/pelm_services.h"
#include "backend/core/tokens/authenticate.h"
#include "backend/core/user/user_prefs.h"
#include "backend/push/push.h"
#include "drive/stats.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "engine/net/url.h"
#include "engine/storage/files.h"
#include "game/modes/level_events.h"
#include "game/words/word_files.h"
#include "journeys/journey_test.h"
#include "local_backend/backend.h"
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
enum class Feature { None, Feedback, Linking, Boards, OpenedPush, Duels };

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
/// is refreshed.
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
};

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
          // English plays every answer, Persian another one at each route; where both profiles call the route
          // they take turns.
          const std::size_t turnTaken = persian ? route : turn;
          const bool itsTurn = calledBy != kBoth || (turnTaken % 2 == 0) == (profile == Profile::Fresh);
          if (full || (itsTurn && (!persian || answer == route % std::size(kAnswers)))) {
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
    if (GetParam().route.feature == Feature::Duels) {
      player->device.Backend().Run("set-config", {"multiplayer", R"({"duelsEnabled":true})"});
      Prefs::SetInt("Profile.NameChosen", 1);
    }
    _good = player->device.server;
    Publish(2);
    player->device.server = [this](const HttpRequest& request) {
      if (!_spoil || !Matches(GetParam().route.pattern, request)) return _good(request);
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
    player->device.Restart();
    AtJourneyLevel(30, Language());
    SetBalance("Coin", 2000);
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
    if (GetParam().route.feature == Feature::Feedback) SendFeedback();
    if (GetParam().route.feature == Feature::Linking) LinkGoogle();
    if (GetParam().route.feature == Feature::Boards) LookAtTheBoards();
    if (GetParam().route.feature == Feature::OpenedPush) OpenAPush();
    if (GetParam().route.feature == Feature::Duels) VisitTheDuels();
    WinA("JourneyButton", "JourneyWinView");
    if (Unlocked("MarathonButton")) WinA("MarathonButton", "MarathonWinView");
  }

  void WinA(std::string_view modeButton, std::string_view winView) {
    player->TapWhenReady(modeButton, Patience());
    player->Until("Main");
    player->Until([] { return Unlocked("SubmitButton"); }, "the board", Patience());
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
    for (int step = 0; step < 5 && !OnScreen::Panels().empty(); ++step) player->Back();
    player->Wait(1);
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

  /// A push that came while the game was away, opened from the tray.
  void OpenAPush() {
    const std::string registration = Pelm::Core::UserPrefs::GetKeysPrefix() + "push_registration";
    for (double waited = 0; waited < Patience() && !Prefs::HasKey(registration); waited += 0.5) player->Wait(0.5);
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
    for (double waited = 0; waited < Patience() && _spoiled == 0; waited += 0.5) player->Wait(0.5);
  }

  /// The home's duel entry, the lobby if it opens, and back.
  void VisitTheDuels() {
    player->Wait(2);
    if (Unlocked("DuelsButton")) player->Tap("DuelsButton");
    player->Wait(3);
    for (int step = 0; step < 5 && !OnScreen::Panels().empty(); ++step) {
      player->Back();
      player->Wait(1);
    }
  }

  static bool Unlocked(std::string_view button) {
    const std::vector<std::string> buttons = OnScreen::Buttons();
    return std::ranges::find(buttons, button) != buttons.end();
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
}

INSTANTIATE_TEST_SUITE_P(Routes, HostileBackendJourneyTest, testing::ValuesIn(Cases()), NameOf);

}  // namespace
}  // namespace Brackenhold::Testing
