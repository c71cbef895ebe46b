/*
 * Replaces the program's operator new and delete to count allocations for the bench. The plain
 * forms of new go through Allocate and the aligned ones through AllocateAligned; both raise the
 * calling thread's counter, and Allocate can also write a call stack. Memory comes from malloc or
 * aligned_alloc, so every delete can hand it to free. A caller measures a piece of work by reading
 * AllocationsOnThisThread before and after it.
 */
#include "bench/allocations.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

namespace kivo::bench {
namespace {

// Per thread, so that the sound and web threads do not count against a step of the main loop.
thread_local int64_t allocations = 0;
thread_local bool tracing = false;
// Set while Trace runs, so that an allocation made from within it is counted but does not start
// another trace without end.
thread_local bool in_trace = false;

/// Writes where the allocation came from, without allocating itself.
void Trace() {
  constexpr int kDepth = 16;
  void* frames[kDepth];
  in_trace = true;
  // Writes straight to the descriptor, unlike backtrace_symbols, which returns its strings in
  // memory from malloc.
  backtrace_symbols_fd(frames, backtrace(frames, kDepth), STDERR_FILENO);
  constexpr char kEnd[] = "--\n";
  // One less than the array's size leaves out the closing null character.
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kEnd, sizeof kEnd - 1);
  in_trace = false;
}

void* Allocate(std::size_t size) {
  // Counted before the memory is asked for, so a failed attempt counts too.
  ++allocations;
  if (tracing && !in_trace) Trace();
  // malloc may return null for zero bytes, which would look like a failure here, while operator
  // new must return a real pointer even then.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  ++allocations;
  const auto align = static_cast<std::size_t>(alignment);
  // Rounds the size up to a multiple of the alignment, as aligned_alloc asks: 100 bytes at 64
  // become 128.
  if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) return memory;
  throw std::bad_alloc();
}

}  // namespace

int64_t AllocationsOnThisThread() { return allocations; }

void TraceAllocations(bool on) { tracing = on; }

}  // namespace kivo::bench

// Every form, so that each new meets its own delete, also where a sanitizer watches them.
using kivo::bench::Allocate;
using kivo::bench::AllocateAligned;

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms must answer a failure with null, so the bad_alloc from Allocate ends here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept try { return Allocate(size); } catch (...) {
  return nullptr;
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept try { return Allocate(size); } catch (...) {
  return nullptr;
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept try {
  return AllocateAligned(size, alignment);
} catch (...) {
  return nullptr;
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept try {
  return AllocateAligned(size, alignment);
} catch (...) {
  return nullptr;
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
// The nothrow forms of delete are called when a constructor throws inside a nothrow new.
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
