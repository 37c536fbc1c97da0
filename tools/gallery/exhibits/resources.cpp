// The resource counters, at rest and with gains in the air.
#include "gallery/exhibit.h"
#include "game/resources/pickups/extra_resource_handler.h"
#include "game/resources/resource_manager.h"
#include "game/resources/views/resource_counters.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Gallery {
namespace {

using namespace Game;
using namespace Ui::Kit;

/// Gives the area in which they stand.
Node& ShowCounters(Studio& studio) {
  // The manager goes on the stage first, so that it is there before the heart event below and
  // before the gains that callers raise once this returns.
  studio.Stage().Add<ResourceManager>();
  Node& area = AddSafeArea(studio.Stage());
  Node& bar = DockTop(AddRow(area, "Counters", {.spread = true}), Theme::kTouchSize, Theme::kStep);
  BuildHeartCounter(bar);
  BuildCoinCounter(bar);
  BuildXpCounter(bar);
  // Three hearts are spent before the second of rest, and Hearts then gives back two, so its gain
  // stays smaller than what was spent.
  consumeResourceGameEvent->Raise({.type = ResourceType::Heart, .amount = 3});
  studio.Wait(1);
  return area;
}

// Raises the gain first and waits after, so `seconds` picks the moment of the gain at which the
// exhibit stops. With 0 the next event follows at once.
void Gain(Studio& studio, AddResourceModel gain, double seconds) {
  addResourceGameEvent->Raise(gain);
  studio.Wait(seconds);
}

void Coins(Studio& studio) {
  ShowCounters(studio);
  Gain(studio, {.type = ResourceType::Coin, .amount = 250}, 1.55);
}

void Hearts(Studio& studio) {
  ShowCounters(studio);
  Gain(studio, {.type = ResourceType::Heart, .amount = 2}, 0.5);
}

void UnlimitedAndPickups(Studio& studio) {
  Node& area = ShowCounters(studio);
  Node& coins = Pin(Fix(area.AddChild("Coins"), Vec2(120)), Anchor::kTopRight, {-100, -350});
  Node& xp = Pin(Fix(area.AddChild("Xp"), Vec2(120)), Anchor::kTopLeft, {100, -350});
  BuildExtraResourceHandler(area, coins, xp);
  // Three rounds of one coin and one XP pickup, six events in all with no wait between them.
  for (int row = 0; row < 3; ++row) {
    for (const ResourceType type : {ResourceType::Coin, ResourceType::XP})
      addExtraResourceGameEvent->Raise({type, area});
  }
  // The zero wait lets the coins and the unlimited hearts start together. The exhibit then ends
  // 3.7 seconds after both and 0.7 seconds after the XP.
  Gain(studio, {.type = ResourceType::Coin, .amount = 9499}, 0);
  Gain(studio, {.type = ResourceType::Heart, .isUnlimit = true, .amount = 2}, 3);
  Gain(studio, {.type = ResourceType::XP, .amount = 47}, 0.7);
}

const Exhibits kResources{{"CoinGain", Coins}, {"HeartGain", Hearts}, {"UnlimitedAndPickups", UnlimitedAndPickups}};

}  // namespace
}  // namespace Brackenhold::Gallery
