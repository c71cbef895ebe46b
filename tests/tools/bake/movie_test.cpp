/*
 * Encodes small flip books drawn in SVG to movie files, decodes them again and compares single
 * pixels with the colours drawn. The encoder and the decoder meet only in the file between them,
 * so a wrong picture may come from either side. One test also follows the shared movie module,
 * which open decoders keep loaded and which goes when CloseIdleModule finds none of them left.
 */
#include <gmock/gmock.h>
#include <link.h>

#include <string_view>

#include "bake/files.h"
#include "bake/movie/animated_svg.h"
#include "bake/movie/movie_encoder.h"
#include "engine/video/movie_decoder.h"
#include "engine/video/movie_source.h"
#include "support/folders.h"

namespace kivo::bake {
namespace {

/// The picture's middle pixel.
std::array<int, 3> Middle(MovieDecoder& movie) {
  const std::vector<std::uint8_t> pixels = movie.Pixels();
  // A pixel takes four bytes and the rows follow one another. In a 64 by 32 picture the middle is
  // row 16, column 32: 4 * (16 * 64 + 32) = 4224.
  const size_t at = 4 * (static_cast<size_t>(movie.Height() / 2) * movie.Width() + movie.Width() / 2);
  return {pixels.at(at), pixels.at(at + 1), pixels.at(at + 2)};
}

/// Whether the movie module is loaded in this process.
bool ModuleLoaded() {
  return dl_iterate_phdr(
             [](dl_phdr_info* info, size_t, void*) {
               // A non-zero answer ends the walk over the loaded objects and becomes the result of
               // dl_iterate_phdr, so 0 means that no name matched.
               return static_cast<int>(std::string_view(info->dlpi_name).ends_with(kMovieModuleName));
             },
             nullptr) != 0;
}

MATCHER_P(Near, colour, "") {
  for (int i = 0; i < 3; ++i) {
    // Encoding may shift the colours a little. For 255 drawn, 231 still passes and 230 does not.
    if (std::abs(arg[i] - colour[i]) > 24) return false;
  }
  return true;
}

TEST(Movie, ABakedFlipBookDecodesToItsVeryLastFrame) {
  // At 10 frames a second red lasts from 0 to 0.1, green to 0.2 and blue to 0.3, so 0.15 falls in
  // the middle of green.
  const AnimatedSvg flip_book(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32" width="64" data-fps="10">
      <g id="frame0"><rect width="64" height="32" fill="#f00"/></g>
      <g id="frame1"><rect width="64" height="32" fill="#0f0"/></g>
      <g id="frame2"><rect width="32" height="32" fill="#00f"/></g>
    </svg>)");
  ASSERT_EQ(flip_book.FrameCount(), 3);
  const std::filesystem::path file = test::TemporaryFolder() / "flip.mp4";
  EncodeMovie(flip_book, flip_book.Sizes()[0], file);

  MovieDecoder movie(file);
  EXPECT_EQ(movie.Width(), 64);
  EXPECT_EQ(movie.Height(), 32);
  EXPECT_NEAR(movie.Seconds(), 0.3, 0.05);
  movie.AdvanceTo(0);
  EXPECT_THAT(Middle(movie), Near(std::array{255, 0, 0}));
  EXPECT_TRUE(movie.AdvanceTo(0.15));
  EXPECT_THAT(Middle(movie), Near(std::array{0, 255, 0}));
  // Back to the start, as a looping programme goes, and on again.
  EXPECT_TRUE(movie.AdvanceTo(0.02));
  EXPECT_THAT(Middle(movie), Near(std::array{255, 0, 0}));
  EXPECT_TRUE(movie.AdvanceTo(0.15));
  EXPECT_THAT(Middle(movie), Near(std::array{0, 255, 0}));
  // Past the end it shows the last picture, which the decoder only gives up when it is flushed. The blue half
  // lies on the left, and the paper shows white on the right.
  EXPECT_TRUE(movie.AdvanceTo(10));
  const std::vector<std::uint8_t> last = movie.Pixels();
  const auto pixel = [&](int x) {
    // Row 16 again: x = 8 lies in the blue half, x = 56 in the part that the last frame leaves
    // unpainted.
    const size_t at = 4 * (16 * 64 + static_cast<size_t>(x));
    return std::array<int, 3>{last[at], last[at + 1], last[at + 2]};
  };
  EXPECT_THAT(pixel(8), Near(std::array{0, 0, 255}));
  EXPECT_THAT(pixel(56), Near(std::array{255, 255, 255}));
  // The last picture is showing already, so there is no new one to report.
  EXPECT_FALSE(movie.AdvanceTo(20));
}

TEST(Movie, TheModuleGoesOnceNoMovieIsOpenAndComesBackForTheNext) {
  const AnimatedSvg flip_book(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32" width="64" data-fps="10">
      <g id="frame0"><rect width="64" height="32" fill="#f00"/></g>
      <g id="frame1"><rect width="64" height="32" fill="#0f0"/></g>
    </svg>)");
  const std::filesystem::path file = test::TemporaryFolder() / "again.mp4";
  EncodeMovie(flip_book, flip_book.Sizes()[0], file);
  {
    auto first = std::make_unique<MovieDecoder>(file);
    MovieDecoder second(file);
    // One of two movies closes, so the module still has a user and the call below must leave it
    // loaded.
    first.reset();
    MovieDecoder::CloseIdleModule();
    // The other movie still plays on the module's code.
    EXPECT_TRUE(ModuleLoaded());
    EXPECT_TRUE(second.AdvanceTo(0.15));
    EXPECT_THAT(Middle(second), Near(std::array{0, 255, 0}));
  }
  // A channel changed opens the next movie without loading the module again.
  EXPECT_TRUE(ModuleLoaded());
  // The second movie ended with the block above, but the module goes only with this call.
  MovieDecoder::CloseIdleModule();
  EXPECT_FALSE(ModuleLoaded());
  // A movie that fails to open must not count as open, or the next call could not unload the
  // module.
  EXPECT_ANY_THROW(MovieDecoder{test::TemporaryFolder() / "missing.mp4"});
  MovieDecoder::CloseIdleModule();
  EXPECT_FALSE(ModuleLoaded());
  MovieDecoder again(file);
  EXPECT_TRUE(ModuleLoaded());
  again.AdvanceTo(0);
  EXPECT_THAT(Middle(again), Near(std::array{255, 0, 0}));
}

TEST(Movie, AStillIsOneFrameAtTheSizeAskedFor) {
  const AnimatedSvg movie(
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32" width="64">)"
      R"(<g id="frame0"><rect width="64" height="32"/></g><g id="frame1"><circle r="4"/></g></svg>)");
  ASSERT_EQ(movie.Sizes().size(), 1u);
  // Only the group of the frame asked for is kept, and the height of 32, which the source does not
  // give, follows from the width and the viewBox.
  EXPECT_EQ(movie.Still(1, movie.Sizes()[0]),
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32" width="64" height="32" )"
            R"(preserveAspectRatio="none"><g id="frame1"><circle r="4"/></g></svg>)");
}

TEST(Movie, AFileThatIsNoMovieIsRefused) {
  const std::filesystem::path file = test::TemporaryFolder() / "not.mp4";
  WriteBytes(file, "not a movie");
  EXPECT_ANY_THROW(MovieDecoder{file});
  EXPECT_ANY_THROW(MovieDecoder{test::TemporaryFolder() / "missing.mp4"});
}

}  // namespace
}  // namespace kivo::bake
