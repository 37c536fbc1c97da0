#include "windowed_game.h"

#include <SDL.h>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <future>
#include <memory>
#include <span>
#include <utility>

#include "drive/on_screen.h"
#include "drive/stats.h"
#include "engine/audio/speaker_audio_device.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/core/waits.h"
#include "engine/runtime.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"
#include "game/board/grid/new_letter_cell.h"
#include "game/modes/level_events.h"
#include "meta/mosaic/screens/views/mosaic_fill_panel_opener.h"
#include "platform/deep_links.h"
#include "platform/desktop/ads/ad_stand_ins.h"
#include "platform/desktop/link_inbox.h"
#include "platform/desktop/main_loop.h"
#include "platform/desktop/network.h"
#include "platform/desktop/screens/share_sheet_screen.h"
#include "platform/desktop/stand_ins.h"
#include "platform/desktop/window.h"
#include "platform/desktop/window_events.h"
#include "scenes/startup.h"
#include "support/mosaic_player.h"
#include "ui/framework/lurbin_panel_ids.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Bench {
namespace {

namespace Desktop = Platform::Desktop;
using Clock = std::chrono::steady_clock;

/// A screen that is still drawing after this long is measured as it is.
constexpr double kSettleSeconds = 5;

void Report(const std::string& line) {
  fmt::print("{}\n", line);
  std::fflush(stdout);
}

double SecondsOf(clockid_t clock) {
  timespec time{};
  clock_gettime(clock, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

double ProcessorSeconds() { return SecondsOf(CLOCK_PROCESS_CPUTIME_ID); }

/// The main thread's alone: work handed to workers, and the drawing threads of a driver on the processor, are not in
/// the frame's way.
double MainThreadSeconds() { return SecondsOf(CLOCK_THREAD_CPUTIME_ID); }

/// The window, counting the frames that the game hands it and those of them that change a pixel.
class CountingScreen final : public RenderBackend {
 public:
  explicit CountingScreen(std::shared_ptr<Desktop::Window> window) : _window(std::move(window)) {}

  void Present(const DrawList& frame, std::span<const Rect> changed) override {
    const double started = MainThreadSeconds();
    if (!changed.empty()) {
      ++repaints;
      lastRepaint = Clock::now();
    }
    _window->Present(frame, changed);
    // As soon as the window has it: what the frame goes on to save and send is not in the player's way.
    if (draws == 0) Report(fmt::format("first {}", Drive::ResidentMegabytes()));
    animatedBatches = static_cast<int>(std::ranges::count_if(frame.batches, &Batch::IsAnimated));
    ++draws;
    lastDraw = Clock::now();
    backEndSeconds += MainThreadSeconds() - started;
  }
  Image Capture(const DrawList& frame, std::span<const Rect> changed) override {
    const double started = MainThreadSeconds();
    Image picture = _window->Capture(frame, changed);
    backEndSeconds += MainThreadSeconds() - started;
    return picture;
  }
  void PrepareAhead(double seconds) override {
    const double started = MainThreadSeconds();
    _window->PrepareAhead(seconds);
    backEndSeconds += MainThreadSeconds() - started;
  }

  int draws = 0;
  /// The frames whose draw list differs from the last one's where it shows: the renderer compares them, and the
  /// window draws only those areas.
  int repaints = 0;
  /// In the last frame drawn: batches whose material moves by itself, so that the screen is drawn again every frame.
  int animatedBatches = 0;
  /// The main thread's time in the window's own drawing, reading and drawing ahead, so far.
  double backEndSeconds = 0;
  Clock::time_point lastDraw = Clock::now();
  Clock::time_point lastRepaint = Clock::now();

 private:
  std::shared_ptr<Desktop::Window> _window;
};

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

bool TakesTap(std::string_view button) {
  const std::vector<std::string> buttons = Drive::OnScreen::Buttons();
  return std::ranges::find(buttons, button) != buttons.end();
}

/// A left click at that node, through the desktop's own events.
void Click(const Desktop::Window& window, std::string_view button, bool isDown) {
  const std::optional<Vec2> point = Drive::OnScreen::TapPointOf(button);
  if (!point) return;
  const Vec2 pixel = Screen::CanvasToPixel(*point);
  const Vec2 pixelsPerPoint = window.ToPixel(1, 0) - window.ToPixel(0, 0);
  SDL_Event event{};
  event.type = isDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = isDown ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = static_cast<int>(pixel.x / pixelsPerPoint.x);
  event.button.y = static_cast<int>((window.SizeInPixels().y - pixel.y) / pixelsPerPoint.x);
  SDL_PushEvent(&event);
}

/// A letter typed on the desktop's keyboard, as its input method hands it over.
void TypeLetter(char16_t letter) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  const std::string text = Text::ToUtf8(std::u16string(1, letter));
  text.copy(event.text.text, sizeof(event.text.text) - 1);
  SDL_PushEvent(&event);
}

void PressEscape() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = SDLK_ESCAPE;
  event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  SDL_PushEvent(&event);
}

/// The desktop's stand-in for the phone's share sheet, in front of the game.
bool ShowsShareSheet() { return Scenes::Everything().FindDescendant("ShareSheet") != nullptr; }

int FilledCells() {
  const auto cells = Scenes::FindAll<Game::Board::NewLetterCell>();
  return static_cast<int>(std::ranges::count_if(cells, &Game::Board::NewLetterCell::IsOccupied));
}

/// The main thread's processor time of a frame, and of it the window's own drawing, in milliseconds.
struct FrameTime {
  double whole = 0;
  double backEnd = 0;
};

/// The frames of a share, from its tap on.
struct Sharing {
  std::vector<FrameTime> frames;
  bool sheetSeen = false;
};

/// Looks at the game after each frame and moves on when it may.
class Watcher {
 public:
  Watcher(const Desktop::Window& window, const CountingScreen& screen, bool onlyTheMenu)
      : _window(window), _screen(screen), _steps(onlyTheMenu ? std::span<const Step>(kMenuAlone) : kWholePlay) {}

  /// False once everything is reported.
  bool Look() {
    const double backEnd = _screen.backEndSeconds - std::exchange(_backEndSeconds, _screen.backEndSeconds);
    _lastFrame = {.whole = (MainThreadSeconds() - _lookEnded) * 1000, .backEnd = backEnd * 1000};
    const bool going = LookAfterFrame();
    _nextLook = DelayRealtime(SecondsUntilTheNextLook());
    _lookEnded = MainThreadSeconds();
    return going;
  }

 private:
  bool LookAfterFrame() {
    ++_frame;
    if (Seconds(Clock::now() - _since) > kStepPatienceSeconds) {
      throw std::runtime_error(fmt::format("Waited {} s at step {} before: {}", kStepPatienceSeconds,
                                           static_cast<int>(_step), fmt::join(Drive::OnScreen::Texts(), " | ")));
    }
    // A still screen is measured for the game's cost, not the watcher's: an offer that comes in front draws, so a
    // frame that drew nothing is not searched for one, and while the screen breathes, a drawn frame is searched
    // a few times a second only.
    if (_step > Step::Menu && (!IsMeasuringStill() || !_pressedInFront.empty() || IsTimeToLookInFront()) &&
        CloseWhatStandsInFront()) {
      return true;
    }
    switch (_step) {
      case Step::FirstFrame: return _screen.draws == 0 || Next();
      case Step::Menu:
        _startFrames.push_back(_lastFrame);
        // A special offer may stand in front of the menu, which is then as usable as the menu itself.
        if (!IsReady("Menu", "JourneyButton") && !IsReady(kOffer.panel, kOffer.button)) return true;
        Report(fmt::format("menu {}", Drive::ResidentMegabytes()));
        return Next();
      case Step::MenuSettled:
        _startFrames.push_back(_lastFrame);
        if (Seconds(Clock::now() - _since) < kSecondsOnEachTab) return true;
        ReportFrames("start-frames", _startFrames);
        return Next();
      case Step::StillMenu: return MeasureStill("still-menu");
      case Step::OpenSettings: return Tap("SettingButton");
      case Step::Settings: return IsReady("SettingView", "CloseButton") ? Next() : true;
      case Step::StillSettings: return MeasureStill("still-settings");
      case Step::CloseSettings: PressEscape(); return Next();
      case Step::MenuAgain: return IsReady("Menu", "JourneyButton") ? Next() : true;
      case Step::OpenBoard: return Tap("JourneyButton");
      case Step::Board:
        if (!TakesTap("SubmitButton")) return true;
        Report(fmt::format("board {}", Drive::ResidentMegabytes()));
        return Next();
      case Step::StillBoard: return MeasureStill("still-board");
      case Step::ShareFirst: return Share("share-first");
      case Step::ShareAgain: return Share("share-again");
      case Step::TypeRow: return TypeRow();
      case Step::StillRow: return MeasureStill("still-row");
      case Step::Pause: return TakesTap("PauseButton") ? Tap("PauseButton") : true;
      case Step::GoHome: return TakesTap("HomeButton") ? Tap("HomeButton") : true;
      case Step::MenuAfterBoard: return IsReady("Menu", "JourneyButton") ? Next() : true;
      case Step::EveryTab: return OpenEveryTab();
      case Step::LargestPicture: Meta::Mosaic::requestSelectMosaicPattern->Raise(&LargestPicture()); return Next();
      case Step::PictureOpen: return Drive::OnScreen::IsShown(Ui::LurbinPanelIds::MOSAICFILLPANEL) ? Next() : true;
      case Step::ClosePicture:
        if (Seconds(Clock::now() - _since) < kSecondsOnEachTab) return true;
        Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::MOSAICFILLPANEL});
        return Next();
      case Step::BackHome: return TakesTap("HomeTab") ? Tap("HomeTab") : true;
      case Step::MenuAfterAll:
        if (Seconds(Clock::now() - _since) < kSecondsOnEachTab) return true;
        Report(fmt::format("menu-after-all {}", Drive::ResidentMegabytes()));
        return Next();
      case Step::Done: return false;
    }
    return false;
  }

  enum class Step {
    FirstFrame,
    Menu,
    MenuSettled,
    StillMenu,
    OpenSettings,
    Settings,
    StillSettings,
    CloseSettings,
    MenuAgain,
    OpenBoard,
    Board,
    StillBoard,
    ShareFirst,
    ShareAgain,
    TypeRow,
    StillRow,
    Pause,
    GoHome,
    MenuAfterBoard,
    EveryTab,
    LargestPicture,
    PictureOpen,
    ClosePicture,
    BackHome,
    MenuAfterAll,
    Done
  };
  /// Every step in its order.
  static constexpr auto kWholePlay = [] {
    std::array<Step, static_cast<std::size_t>(Step::Done) + 1> steps{};
    for (std::size_t index = 0; index < steps.size(); ++index) steps[index] = static_cast<Step>(index);
    return steps;
  }();
  static constexpr std::array kMenuAlone{Step::FirstFrame, Step::Menu, Step::StillMenu, Step::Done};

  bool Next() {
    _step = _steps[++_stepIndex];
    _since = Clock::now();
    _stillSince.reset();
    return true;
  }

  /// Once something was drawn since the last look, and a while has passed.
  bool IsTimeToLookInFront() {
    if (_drawsSeen == _screen.draws || Seconds(Clock::now() - _lookedInFront) < kSecondsBetweenLooksInFront) {
      return false;
    }
    _drawsSeen = _screen.draws;
    _lookedInFront = Clock::now();
    return true;
  }

  /// The watcher looks after frames, and the loop runs none while the screen is still: a look that time alone may
  /// bring asks for a frame of its own. While a still screen is measured, only its settling and its end do.
  double SecondsUntilTheNextLook() const {
    const Clock::time_point now = Clock::now();
    if (!IsMeasuringStill()) return kSecondsBetweenLooksInFront;
    if (_stillSince) return kStillSeconds - Seconds(now - _stillSince->since);
    return std::min(1 - Seconds(now - _screen.lastDraw), kSettleSeconds - Seconds(now - _since));
  }

  bool IsMeasuringStill() const {
    return _step == Step::StillMenu || _step == Step::StillSettings || _step == Step::StillBoard ||
           _step == Step::StillRow;
  }

  static bool IsReady(std::string_view screen, std::string_view button) {
    return Drive::OnScreen::IsShown(screen) && TakesTap(button);
  }

  /// Closes a special offer that came in front, as a player who is not buying does: presses its close in one frame
  /// and lets go in the next. True until the offer is gone.
  /// A popup that the menu puts in front of it, an offer or a prize, is closed or claimed as a player would.
  bool CloseWhatStandsInFront() {
    if (!_pressedInFront.empty()) {
      Click(_window, std::exchange(_pressedInFront, {}), false);
      return true;
    }
    const auto shown =
        std::ranges::find_if(kInFront, [](const PopupInFront& popup) { return Drive::OnScreen::IsShown(popup.panel); });
    if (shown == kInFront.end()) return false;
    if (TakesTap(shown->button)) {
      Click(_window, shown->button, true);
      _pressedInFront = shown->button;
    }
    return true;
  }

  /// Each tab of the home in turn, shown for a while; the mosaic's last, for its largest picture.
  bool OpenEveryTab() {
    if (_isPressed) {
      Click(_window, kTabs[_tabsOpened - 1], false);
      _isPressed = false;
      _since = Clock::now();
      return true;
    }
    if (_tabsOpened > 0 && Seconds(Clock::now() - _since) < kSecondsOnEachTab) return true;
    if (_tabsOpened == kTabs.size()) return Next();
    const std::string_view tab = kTabs[_tabsOpened++];
    if (!TakesTap(tab)) throw std::runtime_error(fmt::format("The home's {} takes no tap", tab));
    Click(_window, tab, true);
    _isPressed = true;
    return true;
  }

  /// Presses in one frame and lets go in the next.
  bool Tap(std::string_view button) {
    Click(_window, button, !_isPressed);
    _isPressed = !_isPressed;
    return _isPressed || Next();
  }

  /// Types the hidden word letter by letter, each once the last is drawn, and counts the frames until the row shows
  /// it and the wall time until that frame was presented.
  bool TypeRow() {
    const std::u16string word = Game::loadLevelVariable->Value().CurrentWord;
    if (_typing) {
      if (FilledCells() <= _typing->filled) {
        if (_frame - _typing->frame < kPatienceFrames) return true;
        throw std::runtime_error("A typed letter never reached the row");
      }
      const bool drawn = _screen.lastRepaint >= _typing->at;
      _keyFrames.push_back(drawn ? _frame - _typing->frame : kPatienceFrames);
      _keyMilliseconds.push_back(Seconds(_screen.lastRepaint - _typing->at) * 1000);
      _typing.reset();
      _since = Clock::now();
    }
    if (_keyFrames.size() == word.size()) {
      Report(fmt::format("keys {} {} {}", _keyFrames.size(), std::ranges::max(_keyFrames),
                         std::ranges::max(_keyMilliseconds)));
      return Next();
    }
    // Between the letters the key's own press has settled.
    if (Seconds(Clock::now() - _since) < kSecondsBetweenKeys) return true;
    _typing = Typing{.frame = _frame, .filled = FilledCells(), .at = Clock::now()};
    TypeLetter(word[_keyFrames.size()]);
    return true;
  }

  /// The board's ask-a-friend with its picture, as the desktop's share sheet shows it: the main thread's time of each
  /// frame from the tap until the sheet has stood for a while, then the sheet cancelled.
  bool Share(std::string_view name) {
    if (!_sharing) {
      if (!TakesTap("AskFriendButton")) return true;
      Click(_window, "AskFriendButton", !_isPressed);
      _isPressed = !_isPressed;
      if (!_isPressed) _sharing.emplace();
      return true;
    }
    _sharing->frames.push_back(_lastFrame);
    const bool shown = ShowsShareSheet();
    _sharing->sheetSeen = _sharing->sheetSeen || shown;
    if (!_sharing->sheetSeen || (shown && Seconds(Clock::now() - _since) < kSecondsOfShare)) return true;
    if (shown) {
      if (TakesTap("CancelButton")) {
        Click(_window, "CancelButton", !_isPressed);
        _isPressed = !_isPressed;
      }
      return true;
    }
    const Sharing shared = *std::exchange(_sharing, std::nullopt);
    ReportFrames(name, shared.frames);
    return Next();
  }

  /// The 99th percentile of the frames without the window's own drawing (update, layout and draw list), the slowest
  /// whole frame, and the count.
  static void ReportFrames(std::string_view name, const std::vector<FrameTime>& frames) {
    std::vector<double> game;
    std::vector<double> whole;
    for (const FrameTime& frame : frames) {
      game.push_back(frame.whole - frame.backEnd);
      whole.push_back(frame.whole);
    }
    std::ranges::sort(game);
    Report(fmt::format("{} {} {} {}", name, game[game.size() * 99 / 100], std::ranges::max(whole), game.size()));
  }

  /// Waits for the screen to stop drawing, then counts what a still screen costs.
  bool MeasureStill(std::string_view name) {
    const Clock::time_point now = Clock::now();
    if (!_stillSince) {
      const bool settled = Seconds(now - _screen.lastDraw) > 1 || Seconds(now - _since) > kSettleSeconds;
      if (settled) _stillSince = Still{now, ProcessorSeconds(), _screen.draws, _screen.repaints, _frame};
      return true;
    }
    const double wall = Seconds(now - _stillSince->since);
    if (wall < kStillSeconds) return true;
    const double share = (ProcessorSeconds() - _stillSince->processor) / wall * 100;
    Report(fmt::format("{} {} {} {} {} {}", name, _screen.draws - _stillSince->draws,
                       _screen.repaints - _stillSince->repaints, share, _screen.animatedBatches,
                       _frame - _stillSince->frame));
    return Next();
  }

  struct Still {
    Clock::time_point since;
    double processor;
    int draws;
    int repaints;
    std::int64_t frame;
  };

  struct Typing {
    std::int64_t frame;
    int filled;
    Clock::time_point at;
  };

  static constexpr std::int64_t kPatienceFrames = 60;
  /// Longer than any step takes; a step still waiting then waits for something that is not coming.
  static constexpr double kStepPatienceSeconds = 30;
  struct PopupInFront {
    std::string_view panel;
    std::string_view button;
  };
  static constexpr PopupInFront kOffer{.panel = "SpecialOfferPopup", .button = "CloseButton"};
  /// A duel's coins or the week's prize may come in front of the menu at any step after it.
  static constexpr std::array<PopupInFront, 2> kInFront{kOffer, {.panel = "ClaimRewardView", .button = "ClaimButton"}};
  static constexpr double kSecondsOnEachTab = 1.5;
  /// The tabs open to the player, after the home it starts on.
  /// The mosaic's last, for its largest picture.
  static constexpr std::array<std::string_view, 5> kTabs{"ShopTab", "QuestsTab", "LeaderboardTab", "HomeTab",
                                                         "MosaicTab"};
  static constexpr double kSecondsBetweenKeys = 0.4;
  static constexpr double kSecondsBetweenLooksInFront = 0.25;
  static constexpr double kSecondsOfShare = 2;

  const Desktop::Window& _window;
  const CountingScreen& _screen;
  std::span<const Step> _steps;
  std::size_t _stepIndex = 0;
  Step _step = Step::FirstFrame;
  std::int64_t _frame = 0;
  int _drawsSeen = 0;
  Clock::time_point _lookedInFront = Clock::now();
  Clock::time_point _since = Clock::now();
  std::optional<Still> _stillSince;
  Task<> _nextLook;
  bool _isPressed = false;
  /// The button of a popup in front, pressed and not yet let go.
  std::string_view _pressedInFront;
  std::size_t _tabsOpened = 0;
  std::optional<Typing> _typing;
  std::vector<std::int64_t> _keyFrames;
  std::vector<double> _keyMilliseconds;
  double _lookEnded = MainThreadSeconds();
  double _backEndSeconds = 0;
  FrameTime _lastFrame;
  std::optional<Sharing> _sharing;
  /// The frames after the first, until the menu has stood for a while.
  std::vector<FrameTime> _startFrames;
};

Image AppIcon(const Path& file) { return Image::FromSvg(Files::Read(file), {128, 128}).value_or(Image()); }

}  // namespace

int PlayInWindow(const Path& dataFolder, const Path& backendFolder, bool onlyTheMenu) {
  // As the desktop game starts.
  Runtime::ReadAhead();
  // The icon is drawn while the window is made; its thread is handed the file, as the fonts' thread their folder.
  std::future<Image> icon = std::async(std::launch::async, AppIcon, Files::Shipped("art/app_icon.svg"));
  const auto window = std::make_shared<Desktop::Window>("Lurbin");
  window->SetIcon(icon.get());
  Runtime runtime({.dataFolder = dataFolder, .windowSize = window->SizeInPixels()});
  Desktop::LinkInbox links(dataFolder);
  const auto screen = std::make_shared<CountingScreen>(window);
  Provide<RenderBackend>(screen);
  Provide<AudioDevice>(std::make_shared<SpeakerAudioDevice>(Files::Shipped("sounds")));
  Desktop::InstallStandIns(
      {.hasWindow = true, .askToShare = Desktop::ShowShareSheet, .prepareToShare = Desktop::PrepareShareSheet});
  Desktop::InstallAdStandIns();
  Desktop::ConnectToNetwork(backendFolder);
  Platform::DeepLinks::SetLaunchUrl("");
  runtime.Start(GameStartupPlan());

  // The desktop's own main loop, looked at after each frame.
  Watcher watcher(*window, *screen, onlyTheMenu);
  Desktop::RunMainLoop(runtime, *window, links, [&watcher] {
    if (!watcher.Look()) Lifecycle::RequestQuit();
  });
  return 0;
}

}  // namespace Brackenhold::Bench
