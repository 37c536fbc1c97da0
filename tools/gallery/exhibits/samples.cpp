// The sample scenes of the backend client, each after its main action on the studio's local backend.
#include "gallery/exhibit.h"
#include "samples/sample_scenes.h"

namespace Brackenhold::Gallery {
namespace {

// A fixed time, not a check that the answer has come: whatever arrives later than this is not in
// the exhibit. Open and Press each spend it once, so an exhibit that uses both takes at least 4
// seconds.
constexpr double kAnswerSeconds = 2;

// Takes the bare scene name, such as "CloudSave", not the exhibit's key, which has "Samples" in
// front.
void Open(Studio& studio, std::string_view scene) {
  studio.device.otherPlan = Samples::SamplesStartupPlan(std::string(scene));
  studio.Wait(kAnswerSeconds);
}

void Press(Studio& studio, std::string_view button) {
  studio.TapWhenReady(button);
  studio.Wait(kAnswerSeconds);
}

// The tap comes first so that the typed text has a field to go to. There is no wait here, so
// several fields can be filled in a row before one Press sends them.
void Enter(Studio& studio, std::string_view field, std::string_view text) {
  studio.Tap(field);
  studio.Type(text);
}

void Shell(Studio& studio) { Open(studio, "Shell"); }

void Linking(Studio& studio) {
  Open(studio, "Linking");
  Press(studio, "LinkGoogleButton");
}

// Both fields are filled before the button is pressed, so that the save has its key and its value
// together.
void CloudSave(Studio& studio) {
  Open(studio, "CloudSave");
  Enter(studio, "KeyInput", "colour");
  Enter(studio, "ValueInput", "teal");
  Press(studio, "SaveButton");
}

void Leaderboard(Studio& studio) {
  Open(studio, "Leaderboard");
  Press(studio, "GetLeaderboardButton");
}

void Economy(Studio& studio) {
  Open(studio, "Economy");
  Enter(studio, "AmountInput", "12");
  Press(studio, "SetButton");
}

void Friends(Studio& studio) {
  Open(studio, "Friends");
  Press(studio, "FriendsButton");
}

// Nothing is pressed here: the exhibit is the scene as it stands after the wait in Open.
void FriendRequests(Studio& studio) { Open(studio, "FriendRequests"); }

void RemoteConfig(Studio& studio) {
  Open(studio, "RemoteConfig");
  Press(studio, "FetchButton");
}

void Analytics(Studio& studio) { Open(studio, "Analytics"); }

/// Once the client has started and loaded every format, or drawn its native ad.
constexpr double kAdsSeconds = 6;

// The ads' wait comes on top of the one in Open, 2 + 6 = 8 seconds in all.
void HouseAds(Studio& studio) {
  Open(studio, "HouseAds");
  studio.Wait(kAdsSeconds);
}

void NativeAd(Studio& studio) {
  Open(studio, "NativeAd");
  studio.Wait(kAdsSeconds);
}

void SignIn(Studio& studio) {
  Open(studio, "SignIn");
  Press(studio, "SignInButton");
}

void DailyReward(Studio& studio) { Open(studio, "DailyReward"); }

const Exhibits kSamples{
    {"SamplesShell", Shell},
    {"SamplesLinking", Linking},
    {"SamplesCloudSave", CloudSave},
    {"SamplesLeaderboard", Leaderboard},
    {"SamplesEconomy", Economy},
    {"SamplesFriends", Friends},
    {"SamplesFriendRequests", FriendRequests},
    {"SamplesRemoteConfig", RemoteConfig},
    {"SamplesHouseAds", HouseAds},
    {"SamplesNativeAd", NativeAd},
    {"SamplesAnalytics", Analytics},
    {"SamplesSignIn", SignIn},
    {"SamplesDailyReward", DailyReward},
};

}  // namespace
}  // namespace Brackenhold::Gallery
