/*
 * Opens a window with an OpenGL ES 3 context, shows one cleared frame and prints the resident
 * memory that this alone takes, giving 1 if the window or context fails.
 */
#include "floor.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <fmt/format.h>

#include <cstdio>

#include "drive/stats.h"

namespace Brackenhold::Bench {

int ShowBareFrame() {
  // SDL reads the hint while it sets up video and OpenGL, so it comes first.
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return fmt::print(stderr, "No window: {}\n", SDL_GetError()), 1;
  // As the game asks for its context.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  // Attributes count only for windows and contexts created after them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("Floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 468, 1013,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) return fmt::print(stderr, "No OpenGL ES 3: {}\n", SDL_GetError()), 1;

  glClearColor(0.2f, 0.3f, 0.4f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
  // Waits until the frame's commands are done, so that the memory is read after the work, with
  // window and context still alive.
  glFinish();
  fmt::print("frame {}\n", Drive::ResidentMegabytes());
  std::fflush(stdout);

  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace Brackenhold::Bench
