// The `lurbin-levels` program.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Brackenhold::LevelDesignTool {

/// Gives the exit status. Results go to `out`; progress, remarks and errors to `notes`.
int RunCommandLine(std::vector<std::string> arguments, std::ostream& out, std::ostream& notes);

}  // namespace Brackenhold::LevelDesignTool
