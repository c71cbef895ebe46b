/*
 * Creates a windowless OpenGL ES context on demand and keeps one flag that says whether GL may be
 * called. EnsureContext does nothing while the flag is set, so a context announced earlier through
 * AdoptContext keeps a second one from being made. The flag is set last, so a failure that throws
 * leaves it clear and the next call tries again.
 */
#include "engine/graphics/gl/context.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <fmt/format.h>
#include <malloc.h>

#include <cstdlib>

namespace kivo::gl {
namespace {

// The driver tears itself down at exit, so from then on nothing may call it.
bool has_context = false;

void Require(bool done, const char* what) {
  if (!done)
    throw Error(fmt::format("OpenGL ES 3.0 is not available: cannot {} (EGL error {:#x})", what, eglGetError()));
}

void MakeWindowlessContext() {
  EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  Require(eglInitialize(display, nullptr, nullptr), "start the driver");
  Require(eglBindAPI(EGL_OPENGL_ES_API), "select the API");

  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  Require(context != EGL_NO_CONTEXT, "create a context");
  Require(eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context), "use the context");
}

}  // namespace

void EnsureContext() {
  if (has_context) return;
  TuneAllocator();
  TuneDriver();
  MakeWindowlessContext();
  AdoptContext();
}

bool HasContext() { return has_context; }

void AdoptContext() {
  has_context = true;
  // Exit handlers run in reverse order of registration, so this one runs before those registered
  // earlier, and destructors of longer-lived objects then find the flag cleared.
  std::atexit(ForgetContext);
}

void ForgetContext() { has_context = false; }

void TuneAllocator() {
  constexpr int kMegabyte = 1 << 20;
  mallopt(M_TRIM_THRESHOLD, 128 * kMegabyte);
  mallopt(M_MMAP_THRESHOLD, 32 * kMegabyte);
}

void TuneDriver() { setenv("LP_NUM_THREADS", "0", 0); }

}  // namespace kivo::gl
