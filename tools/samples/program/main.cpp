// The sample scenes in a desktop window, on a data folder of their own.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/service.h"
#include "engine/runtime.h"
#include "engine/storage/files.h"
#include "platform/desktop/ads/ad_stand_ins.h"
#include "platform/desktop/link_inbox.h"
#include "platform/desktop/main_loop.h"
#include "platform/desktop/network.h"
#include "platform/desktop/stand_ins.h"
#include "platform/desktop/window.h"
#include "samples/sample_scenes.h"

namespace Brackenhold::Samples {
namespace {

// An empty folder means that the option wasn't given; Show puts the default in its place.
struct Arguments {
  Path dataFolder;
  Path backendFolder;
  std::string scene = std::string(kShellScene);
};

void Show(const Arguments& arguments) {
  const Path dataFolder = arguments.dataFolder.empty() ? DefaultDataFolder() : arguments.dataFolder;
  const auto window = std::make_shared<Platform::Desktop::Window>("Lurbin samples");
  Runtime runtime({.dataFolder = dataFolder, .windowSize = window->SizeInPixels()});
  Platform::Desktop::LinkInbox links(dataFolder);
  Provide<RenderBackend>(window);
  Platform::Desktop::InstallStandIns({.hasWindow = true});
  Platform::Desktop::InstallAdStandIns();
  // The default follows the data folder already chosen: --data /tmp/s alone gives /tmp/s/backend.
  Platform::Desktop::ConnectToNetwork(arguments.backendFolder.empty() ? dataFolder / "backend"
                                                                      : arguments.backendFolder);
  runtime.Start(SamplesStartupPlan(arguments.scene));
  Platform::Desktop::RunMainLoop(runtime, *window, links);
}

}  // namespace
}  // namespace Brackenhold::Samples

// The try block spans the whole body, so an exception from the set-up or the main loop ends as one
// line on stderr and a failure code.
int main(int argc, char** argv) try {
  using namespace Brackenhold::Samples;
  Arguments arguments;
  CLI::App app("The sample scenes of Lurbin's backend client");
  app.add_option("--data", arguments.dataFolder, "Where the samples save; a folder of their own by default")
      ->type_name("DIR");
  app.add_option("--backend", arguments.backendFolder, "The folder that pelm-local serves; by default DATA/backend")
      ->type_name("DIR");
  // CLI11 takes a returned message as a refusal. The check runs on a name that was passed in, not
  // on the default scene.
  app.add_option("--scene", arguments.scene, "The scene to open at")
      ->type_name("NAME")
      ->check([](const std::string& name) { return IsSampleScene(name) ? "" : "no sample scene has that name"; });
  // On a parse error or --help this macro returns from main, so no window is opened.
  CLI11_PARSE(app, argc, argv);
  Show(arguments);
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  fmt::print(stderr, "lurbin-samples: {}\n", error.what());
  return EXIT_FAILURE;
}
