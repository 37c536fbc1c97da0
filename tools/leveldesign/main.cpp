/*
 * Passes the arguments, without the program name, to RunCommandLine.
 */
#include <iostream>

#include "leveldesign/front_end/command_line.h"

int main(int argc, char** argv) {
  return Brackenhold::LevelDesignTool::RunCommandLine({argv + 1, argv + argc}, std::cout, std::cerr);
}
