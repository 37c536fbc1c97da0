// The game in a desktop window.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/audio/speaker_audio_device.h"
#include "engine/core/service.h"
#include "engine/runtime.h"
#include "engine/storage/files.h"
#include "platform/deep_links.h"
#include "platform/desktop/ads/ad_stand_ins.h"
#include "platform/desktop/link_inbox.h"
#include "platform/desktop/main_loop.h"
#include "platform/desktop/network.h"
#include "platform/desktop/phone_tray.h"
#include "platform/desktop/screens/notification_sheets_screen.h"
#include "platform/desktop/screens/purchase_sheet_screen.h"
#include "platform/desktop/screens/review_sheet_screen.h"
#include "platform/desktop/screens/share_sheet_screen.h"
#include "platform/desktop/stand_ins.h"
#include "platform/desktop/window.h"
#include "scenes/startup.h"
#include "social/friends/remote_avatars.h"

namespace Brackenhold {
namespace {

namespace Desktop = Platform::Desktop;

struct Arguments {
  Path dataFolder;
  Path backendFolder;
  std::string link;
  /// An entry of the phone's tray to start from.
  int notification = 0;
};

Path UserDataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return Path(data) / "lurbin";
  if (const char* home = std::getenv("HOME"); home && *home) return Path(home) / ".local/share/lurbin";
  throw std::runtime_error("There is no home folder to save in; choose a folder with --data");
}

Image AppIcon(const Path& file) { return Image::FromSvg(Files::Read(file), {128, 128}).value_or(Image()); }

/// As the player's tap on a notification of the phone's tray does.
void StartFromTheTray(int id) {
  std::optional<Desktop::TrayEntry> entry = Desktop::PhoneTray::Take(id);
  if (!entry) throw std::runtime_error(fmt::format("The tray shows no notification {}", id));
  Desktop::PhoneTray::SetLaunch(std::move(*entry));
}

void Play(const Arguments& arguments) {
  const Path dataFolder = arguments.dataFolder.empty() ? UserDataFolder() : arguments.dataFolder;
  // Two games on one folder would overwrite each other's saves.
  if (Desktop::LinkInbox::Send(dataFolder, arguments.link)) {
    return fmt::print("Lurbin is already running on {}\n", dataFolder.string());
  }

  // The first frame's fonts and terms are read while the window is made.
  Runtime::ReadAhead();
  // The icon is drawn while the window is made; its thread is handed the file, as the fonts' thread their folder.
  std::future<Image> icon = std::async(std::launch::async, AppIcon, Files::Shipped("art/app_icon.svg"));
  const auto window = std::make_shared<Desktop::Window>("Lurbin");
  window->SetIcon(icon.get());
  Runtime runtime({.dataFolder = dataFolder, .windowSize = window->SizeInPixels()});
  Desktop::LinkInbox links(dataFolder);
  Provide<RenderBackend>(window);
  Provide<AudioDevice>(std::make_shared<SpeakerAudioDevice>(Files::Shipped("sounds")));
  Desktop::InstallStandIns({.hasWindow = true,
                            .askToShare = Desktop::ShowShareSheet,
                            .prepareToShare = Desktop::PrepareShareSheet,
                            .askToReview = Desktop::ShowReviewSheet,
                            .askToBuy = Desktop::ShowPurchaseSheet,
                            .askToAllow = Desktop::ShowPermissionSheet,
                            .askToSwitch = Desktop::ShowNotificationSettingsSheet});
  Desktop::InstallAdStandIns();
  // The sign-in stand-in's pictures come from the local backend, as does everything else.
  Social::Friends::RemoteAvatars::SetFetch(&Social::Friends::RemoteAvatars::FetchFromBackend);
  Desktop::ConnectToNetwork(arguments.backendFolder.empty() ? dataFolder / "backend" : arguments.backendFolder);
  Platform::DeepLinks::SetLaunchUrl(arguments.link);
  if (arguments.notification != 0) StartFromTheTray(arguments.notification);

  runtime.Start(GameStartupPlan());
  Desktop::RunMainLoop(runtime, *window, links);
}

}  // namespace
}  // namespace Brackenhold

int main(int argc, char** argv) try {
  Brackenhold::Arguments arguments;
  CLI::App app("Lurbin, a word-guessing game in Persian and English");
  app.add_option("--data", arguments.dataFolder, "Where progress is saved; by default in the user's data directory")
      ->type_name("DIR");
  app.add_option("--backend", arguments.backendFolder, "The folder that pelm-local serves; by default DATA/backend")
      ->type_name("DIR");
  app.add_option("link", arguments.link, "A deep link to open")->type_name("URL");
  app.add_option("--notification", arguments.notification,
                 "Start from that notification of the phone's tray, as lurbin-drive's notifications lists them")
      ->type_name("ID");
  CLI11_PARSE(app, argc, argv);
  Brackenhold::Play(arguments);
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  fmt::print(stderr, "lurbin: {}\n", error.what());
  return EXIT_FAILURE;
}
