// What any game on this machine pays before it draws anything of its own.
#pragma once

namespace Brackenhold::Bench {

/// A bare window with an OpenGL ES 3 context and one cleared frame; then reports "frame RSS_MB" on standard output.
int ShowBareFrame();

}  // namespace Brackenhold::Bench
