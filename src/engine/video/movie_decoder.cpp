#include "engine/video/movie_decoder.h"

#include <dlfcn.h>
#include <fmt/format.h>
#include <link.h>

#include <algorithm>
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

/// The movie module, opened once, at the first movie; it stays loaded, as its code backs every open movie.
struct Module {
  OpenMovieFunction Open = nullptr;
  std::string Failure;

  Module() {
    const std::filesystem::path file = Paths::Modules() / kMovieModuleName;
    const std::vector<ElfW(Addr)> before = LoadedObjects();
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    HandBackPagesLoadedSince(before);
    if (!handle) {
      Failure = fmt::format("the movie player cannot be loaded: {}", dlerror());
      return;
    }
    Open = reinterpret_cast<OpenMovieFunction>(dlsym(handle, kOpenMovieName));
    if (!Open) Failure = fmt::format("{} has no {}", file.string(), kOpenMovieName);
  }
};

}  // namespace

MovieDecoder::MovieDecoder(const std::filesystem::path& file) {
  static const Module module;
  if (!module.Open) throw std::runtime_error(module.Failure);
  source_.reset(module.Open(file.c_str()));
  if (!source_) throw std::runtime_error(fmt::format("{} is not a readable movie", file.string()));
}

MovieDecoder::~MovieDecoder() = default;

int MovieDecoder::Width() const { return source_->Width(); }
int MovieDecoder::Height() const { return source_->Height(); }
double MovieDecoder::Seconds() const { return source_->Seconds(); }
bool MovieDecoder::AdvanceTo(double seconds) { return source_->AdvanceTo(seconds); }
std::vector<std::uint8_t> MovieDecoder::Pixels() { return source_->Pixels(); }

}  // namespace kivo
