#pragma once

#include <stdexcept>

namespace kivo::gl {

/// Raised when the machine cannot give us OpenGL ES 3.0, or refuses something we ask of it.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Makes sure that a context is current: the window's if there is one, else a windowless one made on the first call.
void EnsureContext();

/// Whether GL may be called. Objects that outlive the context ask before they delete their names.
bool HasContext();

/// The window announces its own context with these.
void AdoptContext();
void ForgetContext();

/// Software GL allocates and frees large blocks in every frame; this keeps the allocator from handing them back each
/// time.
void TuneAllocator();

/// Before the driver starts: software GL draws the game's pictures, mostly small boxes of change, on the calling thread
/// rather than waking threads of its own for every operation, which took more time than the drawing. What the
/// environment says already (`LP_NUM_THREADS`) holds.
void TuneDriver();

}  // namespace kivo::gl
