// The engine's one shader, compiled with just the features that a batch needs and with its material's code. Once
// linked, a program is kept as the driver's binary in the data folder, which later runs load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/material.h"

namespace Brackenhold::inline Engine {

/// The current context's driver, by its name and version: what its programs' binaries, and the code it makes to draw
/// with them, are made for.
std::string GlDriverName();

class GlProgram {
 public:
  /// Throws std::runtime_error with the compiler's message when the code does not compile.
  GlProgram(std::uint8_t features, const Material* material);
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  /// Whether it was made from the code of those features and that material, as they are now.
  bool IsMadeFrom(std::uint8_t features, const Material* material) const;
  /// Whether the driver compiled it from its sources, having no binary of it that it took.
  bool WasCompiled() const { return _wasCompiled; }
  void Use() const;
  /// The location of a uniform; -1, which OpenGL ignores, when this variant has none of that name.
  int Uniform(const char* name) const;

 private:
  unsigned _program;
  std::size_t _sourceHash = 0;
  bool _wasCompiled = false;
};

}  // namespace Brackenhold::inline Engine
