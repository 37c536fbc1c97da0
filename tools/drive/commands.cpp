/*
 * Runs one text command at a time against the driven game and answers in JSON. Run wraps the line
 * in Arguments, Dispatch takes the first word as the command's name, and the handler found for it
 * reads the remaining arguments and adds its results to the answer. Errors travel as exceptions up
 * to Run, which turns them into an answer, so a bad command does not end the session.
 */
#include "drive/commands.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "drive/on_screen.h"
#include "drive/stats.h"
#include "engine/core/date_time.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "game/modes/level_events.h"
#include "game/modes/level_manager.h"
#include "platform/clipboard.h"

namespace Brackenhold::Drive {
namespace {

Json ReadPreference(const std::string& key) {
  const Prefs::Value* value = Prefs::Find(key);
  return value ? std::visit([](const auto& held) { return Json(held); }, *value) : Json();
}

void WritePreference(const std::string& key, const std::string& value) {
  // The text decides the stored type: "12" is kept as an int, "abc" as a string.
  const auto number = Text::ParseInt(value);
  number ? Prefs::SetInt(key, *number) : Prefs::SetString(key, value);
  Prefs::Commit();
}

/// The hidden word of the level on the board.
std::string RunningAnswer() {
  const auto* levels = Scenes::Find<Game::LevelManager>();
  if (!levels || !levels->IsPlaying()) throw DriveError("No level is being played");
  return Text::ToUtf8(Game::loadLevelVariable->Value().CurrentWord);
}

bool IsOn(const std::string& word) {
  if (word != "on" && word != "off") throw DriveError("Expected on or off");
  return word == "on";
}

}  // namespace

/// The rest of a command's line.
class Commands::Arguments {
 public:
  explicit Arguments(std::string_view line) : _rest(Text::Trim(line)) {}

  bool IsEmpty() const { return _rest.empty(); }

  // Cuts off the first word: "play 0.5" gives "play" and leaves "0.5". Without a blank, find
  // returns npos, which min turns into the full length. Rest throws when nothing is left, so Word
  // and Number do too.
  std::string Word() {
    const std::string all = Rest();
    const std::size_t blank = std::min(all.find(' '), all.size());
    _rest = Text::TrimStart(all.substr(blank));
    return all.substr(0, blank);
  }

  std::string Rest() {
    if (IsEmpty()) throw DriveError("An argument is missing");
    return std::exchange(_rest, {});
  }

  double Number() {
    constexpr double kLargest = 1e9;
    const std::string word = Word();
    const auto number = Text::ParseDouble(word);
    // The negated comparison also refuses NaN, for which every <= is false. The limit fits an int,
    // which the casts for "open" and "monkey" rely on.
    if (!number || !(std::abs(*number) <= kLargest)) throw DriveError("Not a usable number: " + word);
    return *number;
  }

  // Items in braces are evaluated from left to right, so the first number on the line becomes the
  // first coordinate.
  Vec2 Point() { return Vec2{Number(), Number()}; }

 private:
  std::string _rest;
};

// A command that throws loses its half-filled answer to a fresh one that holds just the error.
// After a command that succeeds, faults are collected at once, so a label that overflows now is
// noted before a later command changes the screen.
Json Commands::Run(std::string_view line) {
  Json answer = Json::Object({{"ok", true}});
  try {
    Arguments arguments(line);
    Dispatch(arguments, answer);
    _driver.device.CollectFaults();
    return answer;
  } catch (const std::exception& error) {
    return Json::Object({{"ok", false}, {"error", error.what()}});
  }
}

// The handlers capture the arguments and the answer by reference, which holds because they run
// before this call returns. Arguments are consumed from the left, so the order of a handler's
// reads is the command's syntax.
void Commands::Dispatch(Arguments& arguments, Json& answer) {
  Device& device = _driver.device;
  const auto until = [&] {
    const std::string name = arguments.Word();
    answer.Set("seconds", _driver.Until(name, arguments.IsEmpty() ? Driver::kPatienceSeconds : arguments.Number()));
  };
  const auto drag = [&] {
    // Read in a statement of its own, since C++ does not fix the order in which a call's arguments
    // are evaluated.
    const Vec2 from = arguments.Point();
    _driver.Drag(from, arguments.Point());
  };
  const auto background = [&] {
    const double seconds = arguments.Number();
    const std::string stay = arguments.IsEmpty() ? "" : arguments.Word();
    if (!stay.empty() && stay != "stay") throw DriveError("Expected stay or nothing after the seconds");
    _driver.Background(seconds, stay == "stay");
  };
  const auto clock = [&] {
    const double seconds = arguments.Number();
    const std::string only = arguments.IsEmpty() ? "" : arguments.Word();
    if (!only.empty() && only != "device") throw DriveError("Expected device or nothing after the seconds");
    // "clock 60" asks for the backend's time to move too; "clock 60 device" moves the device
    // alone.
    device.MoveClock(seconds, only.empty());
    answer.Set("now", DateTime::FromTicks(device.Clock().UtcTicks()).ToString());
  };
  // A script would carry on as if the tap had been taken: a button that holds its taps, as one still popping in
  // does, is left untapped and the answer says so.
  const auto tap = [&] {
    const std::string name = arguments.Rest();
    device.EnsureStarted();
    if (OnScreen::HoldsTaps(name)) {
      throw DriveError(fmt::format("{} takes no taps yet, so none was made (press waits until it does)", name));
    }
    _driver.Tap(name);
  };
  const auto hold = [&] {
    const std::string name = arguments.Word();
    _driver.Hold(name, arguments.Number());
  };
  const auto phone = [&] {
    if (arguments.Word() != "notifications") throw DriveError("Expected phone notifications on or off");
    _driver.SetPhoneNotifications(IsOn(arguments.Word()));
  };
  const auto clipboard = [&] {
    device.EnsureStarted();
    Platform::IClipboard* board = FindService<Platform::IClipboard>();
    if (!board) throw DriveError("The phone has no clipboard");
    if (!arguments.IsEmpty()) board->SetText(arguments.Rest());
    answer.Set("text", board->Text());
  };
  const auto set = [&] {
    // This does not start the game, so a script can prepare preferences before the first frame. A
    // key by itself is written with an empty value.
    const std::string key = arguments.Word();
    WritePreference(key, arguments.IsEmpty() ? "" : arguments.Rest());
  };
  const std::map<std::string_view, std::function<void()>> commands{
      {"wait", [&] { _driver.Wait(arguments.Number()); }},
      {"until", until},
      {"screen", [&] { DescribeScreen(answer); }},
      {"tap", tap},
      {"press", [&] { _driver.TapWhenReady(arguments.Rest()); }},
      {"hold", hold},
      {"type", [&] { _driver.Type(arguments.Rest()); }},
      {"guess", [&] { _driver.Guess(arguments.Rest()); }},
      {"answer",
       [&] {
         device.EnsureStarted();
         answer.Set("word", RunningAnswer());
       }},
      {"drag", drag},
      {"back", [&] { _driver.Back(); }},
      {"background", background},
      {"notifications",
       [&] {
         const Json listed = _driver.Notifications();
         for (const auto& [name, value] : listed.Members()) answer.Set(name, value);
       }},
      {"open", [&] { _driver.Open(static_cast<int>(arguments.Number())); }},
      {"phone", phone},
      {"pref", [&] { answer.Set("value", ReadPreference(arguments.Rest())); }},
      {"prefs", [&] { answer.Set("keys", ToJson(Prefs::Keys())); }},
      {"set", set},
      {"clock", clock},
      {"net", [&] { device.SetOnline(IsOn(arguments.Word())); }},
      {"link", [&] { device.OpenLink(arguments.Rest()); }},
      {"clipboard", clipboard},
      {"restart", [&] { device.Restart(); }},
      {"shot", [&] { _driver.Shot(arguments.Rest()); }},
      {"monkey", [&] { answer.Set("panels", ToJson(_monkey.Play(static_cast<int>(arguments.Number())))); }},
      {"stats", [&] { AddStats(answer); }},
  };
  const std::string name = arguments.Word();
  const auto command = commands.find(name);
  if (command == commands.end()) throw DriveError("Unknown command: " + name);
  command->second();
}

void Commands::DescribeScreen(Json& answer) {
  // EnsureStarted throws once the game has quit; skipping it then still gives an answer, marked
  // with "quit".
  if (!_driver.device.HasQuit()) _driver.device.EnsureStarted();
  answer.Set("scene", Scenes::Active().name);
  answer.Set("panels", ToJson(OnScreen::Panels()));
  answer.Set("texts", ToJson(OnScreen::Texts()));
  answer.Set("buttons", ToJson(OnScreen::Buttons()));
  if (_driver.device.HasQuit()) answer.Set("quit", true);
}

void Commands::AddStats(Json& answer) {
  const Json counts = ToJson(LiveCounts::Now());
  for (const auto& [name, count] : counts.Members()) answer.Set(name, count);

  // Taking the times empties the device's list, so each "stats" covers the frames since the one
  // before. Both the percentile and the maximum need them sorted.
  std::vector<double> times = _driver.device.TakeFrameTimes();
  std::ranges::sort(times);
  answer.Set("frames", times.size());
  // 200 frames give index 198, the second largest time. Up to 100 frames the index is that of the
  // last item, so the value equals the maximum.
  answer.Set("frameMsP99", times.empty() ? 0 : times[times.size() * 99 / 100]);
  answer.Set("frameMsMax", times.empty() ? 0 : times.back());
  answer.Set("rssMb", ResidentMegabytes());

  // Unlike the frame times, the faults add up over all runs and are not reset by being read.
  const Device::Faults& faults = _driver.device.CollectFaults();
  answer.Set("exceptions", faults.exceptions);
  answer.Set("missingTerms", faults.missingTerms.size());
  answer.Set("overflowingLabels", faults.overflowingLabels.size());
  if (!faults.missingTerms.empty()) answer.Set("missingTermNames", ToJson(faults.missingTerms));
  if (!faults.overflowingLabels.empty()) answer.Set("overflowingLabelTexts", ToJson(faults.overflowingLabels));
}

}  // namespace Brackenhold::Drive
