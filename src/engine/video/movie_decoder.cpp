#include "engine/video/movie_decoder.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "engine/storage/paths.h"
#include "engine/video/movie_source.h"

namespace kivo {
namespace {

/// The movie module, opened once, at the first movie; it stays loaded, as its code backs every open movie.
struct Module {
  OpenMovieFunction Open = nullptr;
  std::string Failure;

  Module() {
    const std::filesystem::path file = Paths::Modules() / kMovieModuleName;
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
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
