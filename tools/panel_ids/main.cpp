/*
 * Turns the command line into one call of the generator and its outcome into an exit code. The
 * function-level try covers parsing and generating alike, so a standard exception ends as one line
 * on stderr and exit code 1.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <exception>
#include <string>

#include "panel_ids/panel_id_code_generator.h"

int main(int argc, char** argv) try {
  namespace Generator = Brackenhold::PanelIdCodeGenerator;
  std::string idList;
  std::string path;
  Generator::TableNames names;

  CLI::App app("Writes the header of a table of panel or message popup ids, keeping the numbers it already holds.");
  app.add_option("list", idList, "The ids, one to a line")->required()->check(CLI::ExistingFile);
  app.add_option("header", path, "The header to read back and write")->required();
  app.add_option("--class", names.className, "The table's name; its enumeration adds \"Enum\"")->capture_default_str();
  app.add_option("--namespace", names.namespaceName)->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  // Derived only after parsing, so that it follows --class: the default PanelIds gives
  // PanelIdsEnum, in place of the struct's own default.
  names.enumName = names.className + "Enum";
  Generator::GeneratePanelIdsClassWithEnumToFile(idList, path, names);
  return 0;
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return 1;
}
