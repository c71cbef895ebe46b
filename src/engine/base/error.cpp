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
    if (dladdr(frames_[i], &info) != 0 && info.dli_sname) trace += "  at " + Demangle(info.dli_sname) + "\n";
  }
  return trace;
}

void RaiseFormatted(fmt::string_view format, fmt::format_args args) { throw Exception(fmt::vformat(format, args)); }

void RaiseOutOfRange(long long index, std::size_t count) { Raise("Index {} is out of range (count {})", index, count); }

}  // namespace kivo
