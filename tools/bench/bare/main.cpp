// The least program that shows a picture with SDL and OpenGL ES: what the game's start and memory are held against.
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "quad.h"
#include "resident.h"

namespace {

int Fail(const char* what) {
  std::fprintf(stderr, "kivo-bench-bare: %s: %s\n", what, SDL_GetError());
  return EXIT_FAILURE;
}

}  // namespace

/// With --clear it only clears its window and shows it: what the game's first picture is held against. With
/// --shown RATE SECONDS it shows F's frame whole RATE times a second for that long, saying "ready" when it starts and
/// "done" with the pictures shown when it ends: the least that a screen drawn whole as often costs the processor.
/// Without, it shows F's frame once: what the game's memory is held against.
int main(int argc, char** argv) {
  const bool only_clear = argc > 1 && std::string(argv[1]) == "--clear";
  const bool shown_often = argc > 3 && std::string(argv[1]) == "--shown";
  // The software driver as the game tunes it: drawing on the thread that asks for it.
  if (shown_often) setenv("LP_NUM_THREADS", "0", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("no display");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (!window) return Fail("no window");
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return Fail("no OpenGL ES 3.0");

  if (only_clear) {
    glClearColor(1, 0.96f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
  } else if (shown_often) {
    const bare::EmptyFrame frame(1280, 720);
    if (!frame.Ready()) return Fail("no picture with samples");
    const double rate = std::max(1.0, std::atof(argv[2]));
    const auto length = std::chrono::duration<double>(std::atof(argv[3]));
    const auto between =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1 / rate));
    std::printf("ready\n");
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    int shown = 0;
    for (auto next = start; std::chrono::steady_clock::now() - start < length; ++shown) {
      for (SDL_Event event; SDL_PollEvent(&event);) {
      }
      frame.Draw();
      frame.Show();
      SDL_GL_SwapWindow(window);
      next += between;
      std::this_thread::sleep_until(next);
    }
    std::printf("done %d\n", shown);
    std::fflush(stdout);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return EXIT_SUCCESS;
  } else {
    // The one frame is F, as the bench draws it, shown as the game shows its screen.
    const bare::EmptyFrame frame(1280, 720);
    if (!frame.Ready()) return Fail("no picture with samples");
    frame.Draw();
    frame.Show();
    SDL_GL_SwapWindow(window);
  }
  glFinish();

  const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  std::printf("picture %.6f resident %.1f\n", now, bare::ResidentMegabytes());
  std::fflush(stdout);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return EXIT_SUCCESS;
}
