/*
 * Parses the arguments with CLI11, runs the one command they name and turns the outcome into an
 * exit status. AddCommands binds the options to the fields of one Options object, which parsing
 * fills and the command then reads. The init and self-check commands stand alone; the others load
 * a project and go through Work, which calls the steps of a Workbench in a fixed order.
 */
#include "leveldesign/front_end/command_line.h"

#include <CLI/CLI.hpp>

#include "engine/core/format.h"
#include "leveldesign/front_end/workbench.h"

namespace Brackenhold::LevelDesignTool {
namespace {

// The parser writes into these fields by reference, so the object must stay in place until parsing
// is over. The values given here are the defaults.
struct Options {
  ProjectPaths paths;
  Path reportFolder = "reports";
  Path newSettingsFolder = "settings";
  bool apply = false;
  std::string baseCohort;
};

void AddCommands(CLI::App& app, Options& options) {
  const auto addProjectCommand = [&](const char* name, const char* description) {
    CLI::App* command = app.add_subcommand(name, description);
    command->add_option("--journey", options.paths.journey, "The levels: CSV, or text with a word a line")->required();
    command->add_option("--words", options.paths.words, "The word database: CSV");
    command->add_option("--funnel", options.paths.funnel, "Measured play: CSV");
    command->add_option("--settings", options.paths.settings, "A folder made by init; without it the defaults hold");
    command->add_option("--out", options.reportFolder, "The folder for the reports (reports)");
    return command;
  };
  // Exactly one command must be given, which RunCommandLine relies on when it takes the front of
  // the list.
  app.require_subcommand(1);
  app.add_subcommand("init", "Write the default settings")
      ->add_option("folder", options.newSettingsFolder, "Where to (settings)");
  addProjectCommand("analyze", "Score every level and report its problems");
  CLI::App* suggest = addProjectCommand("suggest", "Propose better words for the levels that need them");
  CLI::App* generate = addProjectCommand("generate", "Derive variant cohorts from one cohort");
  CLI::App* all = addProjectCommand("export", "Do all of these, and write the reports that ExportSettings asks for");
  app.add_subcommand("self-check", "Show the neighbourhood measure on a small sample");

  suggest->add_flag("--apply", options.apply, "Also write the journey with the suggestions applied");
  for (CLI::App* command : {generate, all}) {
    command->add_option("--base", options.baseCohort, "The cohort to start from (the first)");
  }
}

// Files that exist are kept, so a second run does not overwrite edited settings and only adds what
// is absent.
void Init(const Path& folder, std::ostream& out) {
  ToolSettings::Defaults().ForEach([&]<class Asset>(const std::optional<Asset>& asset) {
    const Path file = AssetFile<Asset>(folder);
    const bool isNew = !exists(file);
    if (isNew) WriteAsset(file, *asset);
    out << (isNew ? "Wrote " : "Kept ") << file.string() << "\n";
  });
}

void SelfCheck(std::ostream& out) {
  for (const auto& example : WordNeighborhoodValidationExamples::BuildExamples()) {
    out << Format("{0}: {1}\n  anagrams {2}, near matches {3}, ambiguity {4:0.##}\n  {5}\n", example.label,
                  example.word, example.exactAnagramCount, example.nearMatchCount, example.ambiguityScore,
                  example.note);
  }
}

void Work(const std::string& command, const Options& options, std::ostream& out, std::ostream& notes) {
  Workbench bench(Project::Load(options.paths, notes), options.reportFolder, out, notes);
  // Comes first, since Generate and Suggest both work from its result.
  bench.Analyze();
  // For export this runs before Suggest, so the variants derive from the journey as loaded, not
  // from one with replaced words.
  if (command == "generate" || (command == "export" && bench.Exports().exportGeneratedCohortsCsv)) {
    bench.Generate(options.baseCohort);
  }
  if (command == "suggest") bench.Suggest(options.apply);
  // An export always looks for suggestions, but changes the journey only if the fixed journey is
  // wanted.
  if (command == "export") bench.Suggest(bench.Exports().exportFixedJourneyCsv);
  // Only export follows the project's own export settings; the other commands use the built-in
  // defaults.
  bench.WriteReports(command == "export" ? bench.Exports() : ExportSettings());
}

}  // namespace

int RunCommandLine(std::vector<std::string> arguments, std::ostream& out, std::ostream& notes) {
  CLI::App app("Scores, checks and improves Journey level lists.", "lurbin-levels");
  Options options;
  AddCommands(app, options);
  try {
    std::ranges::reverse(arguments);  // The parser takes them from the back.
    app.parse(arguments);
    const std::string command = app.get_subcommands().front()->get_name();
    if (command == "init") {
      Init(options.newSettingsFolder, out);
    } else if (command == "self-check") {
      SelfCheck(out);
    } else {
      Work(command, options, out, notes);
    }
    return 0;
  } catch (const CLI::ParseError& error) {
    // Must stand before the handler below, because the parser's errors are runtime errors too. A
    // request for help also arrives here, and exit prints it and gives 0.
    return app.exit(error, out, notes);
  } catch (const std::runtime_error& error) {
    // InputError ends here, so input that cannot be used gives a message and status 1.
    notes << "error: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace Brackenhold::LevelDesignTool
