#include "engine/video/movie_decoder.h"

#include <dlfcn.h>
#include <fmt/format.h>
#include <link.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/machine.h"
#include "engine/storage/paths.h"
#include "engine/video/movie_source.h"

namespace kivo {
namespace {

/// Where each object loaded so far begins.
std::vector<ElfW(Addr)> LoadedObjects() {
  std::vector<ElfW(Addr)> objects;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* into) {
        static_cast<std::vector<ElfW(Addr)>*>(into)->push_back(info->dlpi_addr);
        return 0;
      },
      &objects);
  return objects;
}

/// Loading the decoder brings in some fifty libraries, its codecs' and theirs: the loader reads their tables of names
/// and relocations and runs their starts, and the pages around each one read come in with it, some 10 MB that nothing
/// reads again. Their code and read-only data go back to their files; what the decoder then uses is read in again.
/// What the loader wrote (the relocated tables) and their writable data stay.
void HandBackPagesLoadedSince(const std::vector<ElfW(Addr)>& before) {
  HandBackLoadedCode([&](std::string_view, uintptr_t base) { return std::ranges::find(before, base) == before.end(); });
}

/// The movie module, opened with the first movie and let go once no movie is open, at `CloseIdleModule`: the intro is
/// the only movie of most visits, and what the loader wrote into the decoder's libraries (their relocated tables and
/// data, some 4 MB) would stay for good after it. A movie opened later loads them again.
class Module {
 public:
  static Module& Shared() {
    static Module module;
    return module;
  }

  /// The module's entry, counted as one more open movie; or null, with why, when it cannot be loaded.
  OpenMovieFunction Acquire(std::string& failure) {
    const std::lock_guard lock(mutex_);
    if (!handle_) {
      const std::filesystem::path file = Paths::Modules() / kMovieModuleName;
      const std::vector<ElfW(Addr)> before = LoadedObjects();
      handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
      HandBackPagesLoadedSince(before);
      if (!handle_) {
        failure = fmt::format("the movie player cannot be loaded: {}", dlerror());
        return nullptr;
      }
      open_ = reinterpret_cast<OpenMovieFunction>(dlsym(handle_, kOpenMovieName));
      if (!open_) {
        failure = fmt::format("{} has no {}", file.string(), kOpenMovieName);
        Close();
        return nullptr;
      }
    }
    ++movies_;
    return open_;
  }

  /// One open movie fewer.
  void Release() {
    const std::lock_guard lock(mutex_);
    --movies_;
  }

  void CloseIdle() {
    const std::lock_guard lock(mutex_);
    if (handle_ && movies_ == 0) Close();
  }

 private:
  void Close() {
    dlclose(handle_);
    handle_ = nullptr;
    open_ = nullptr;
  }

  std::mutex mutex_;
  void* handle_ = nullptr;
  OpenMovieFunction open_ = nullptr;
  int movies_ = 0;
};

}  // namespace

MovieDecoder::MovieDecoder(const std::filesystem::path& file) {
  std::string failure;
  const OpenMovieFunction open = Module::Shared().Acquire(failure);
  if (!open) throw std::runtime_error(failure);
  source_.reset(open(file.c_str()));
  if (!source_) {
    Module::Shared().Release();
    throw std::runtime_error(fmt::format("{} is not a readable movie", file.string()));
  }
}

void MovieDecoder::CloseIdleModule() { Module::Shared().CloseIdle(); }

MovieDecoder::~MovieDecoder() {
  // The source's code is the module's.
  source_.reset();
  Module::Shared().Release();
}

int MovieDecoder::Width() const { return source_->Width(); }
int MovieDecoder::Height() const { return source_->Height(); }
double MovieDecoder::Seconds() const { return source_->Seconds(); }
bool MovieDecoder::AdvanceTo(double seconds) { return source_->AdvanceTo(seconds); }
std::vector<std::uint8_t> MovieDecoder::Pixels() { return source_->Pixels(); }

}  // namespace kivo
