#include "engine/base/error.h"

#include <dlfcn.h>
#include <execinfo.h>

#include "engine/base/strings.h"

namespace kivo {

Exception::Exception(const std::string& message)
    : std::runtime_error(message), frame_count_(backtrace(frames_, kMaxFrames)) {}

std::string Exception::Trace() const {
  std::string trace;
  for (int i = 1; i < frame_count_; ++i) {
    Dl_info info;
    if (dladdr(frames_[i], &info) == 0) continue;
    if (info.dli_sname) {
      trace += "  at " + Demangle(info.dli_sname) + "\n";
    } else {
      // A frame without a name of its own, such as a resumed routine's, by its place in its file.
      const std::string_view file = info.dli_fname ? info.dli_fname : "";
      trace +=
          fmt::format("  at {}+0x{:x}\n", file.substr(file.find_last_of('/') + 1),
                      reinterpret_cast<std::uintptr_t>(frames_[i]) - reinterpret_cast<std::uintptr_t>(info.dli_fbase));
    }
  }
  return trace;
}

void RaiseFormatted(fmt::string_view format, fmt::format_args args) { throw Exception(fmt::vformat(format, args)); }

void RaiseOutOfRange(long long index, std::size_t count) { Raise("Index {} is out of range (count {})", index, count); }

}  // namespace kivo
