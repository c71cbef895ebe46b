// The movie module, and the only file that touches FFmpeg: Debian's build is under the GPL, and another decoder can be
// put in right here. The game opens it when it first plays a movie, so that the decoder and its codecs' many libraries
// cost nothing at the start.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/video/movie_source.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace kivo {
namespace {

constexpr double kTimeSlack = 1e-4;
// The converter writes whole vector registers, also at the end of a row.
constexpr int kRowPadding = 64;

template <typename T, void (*Free)(T**)>
struct Freeing {
  void operator()(T* pointer) const { Free(&pointer); }
};

template <typename T, void (*Free)(T**)>
using Owned = std::unique_ptr<T, Freeing<T, Free>>;

struct Stream {
  Owned<AVFormatContext, avformat_close_input> file;
  Owned<AVCodecContext, avcodec_free_context> codec;
  Owned<AVPacket, av_packet_free> packet{av_packet_alloc()};
  Owned<AVFrame, av_frame_free> current{av_frame_alloc()};
  Owned<AVFrame, av_frame_free> next{av_frame_alloc()};
  std::unique_ptr<SwsContext, decltype(&sws_freeContext)> converter{nullptr, &sws_freeContext};
  AVStream* track = nullptr;
  bool has_current = false;
  bool has_next = false;

  bool Open(const char* path) {
    AVFormatContext* opened = nullptr;
    // Naming the protocol and the format keeps a file's name or content from reaching for anything else.
    if (avformat_open_input(&opened, (std::string("file:") + path).c_str(), av_find_input_format("mp4"), nullptr) < 0) {
      return false;
    }
    file.reset(opened);
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(opened, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (index < 0) return false;
    track = opened->streams[index];
    codec.reset(avcodec_alloc_context3(decoder));
    if (avcodec_parameters_to_context(codec.get(), track->codecpar) < 0) return false;
    if (avcodec_open2(codec.get(), decoder, nullptr) < 0) return false;
    DecodeNext();
    return has_next;
  }

  void DecodeNext() {
    int result = 0;
    while ((result = avcodec_receive_frame(codec.get(), next.get())) == AVERROR(EAGAIN)) {
      if (av_read_frame(file.get(), packet.get()) < 0) {
        // The decoder holds the last pictures back until it is told that no more data will come.
        if (avcodec_send_packet(codec.get(), nullptr) < 0) break;
      } else {
        if (packet->stream_index == track->index) avcodec_send_packet(codec.get(), packet.get());
        av_packet_unref(packet.get());
      }
    }
    has_next = result == 0;
  }

  void SeekBack(double seconds) {
    av_seek_frame(file.get(), track->index, static_cast<std::int64_t>(seconds / Tick()), AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(codec.get());
    has_current = false;
    DecodeNext();
  }

  double Tick() const { return av_q2d(track->time_base); }
  double TimeOf(const AVFrame& frame) const { return static_cast<double>(frame.best_effort_timestamp) * Tick(); }
};

class FileMovie final : public MovieSource {
 public:
  bool Open(const char* file) { return stream_.Open(file); }

  int Width() const override { return stream_.track->codecpar->width; }
  int Height() const override { return stream_.track->codecpar->height; }
  double Seconds() const override { return static_cast<double>(stream_.track->duration) * stream_.Tick(); }
  bool AdvanceTo(double seconds) override;
  std::vector<std::uint8_t> Pixels() override;

 private:
  Stream stream_;
};

bool FileMovie::AdvanceTo(double seconds) {
  Stream& stream = stream_;
  if (stream.has_current && seconds + kTimeSlack < stream.TimeOf(*stream.current)) stream.SeekBack(seconds);
  bool changed = false;
  while (stream.has_next && (!stream.has_current || stream.TimeOf(*stream.next) <= seconds + kTimeSlack)) {
    std::swap(stream.current, stream.next);
    stream.has_current = changed = true;
    stream.DecodeNext();
  }
  return changed;
}

std::vector<std::uint8_t> FileMovie::Pixels() {
  Stream& stream = stream_;
  const auto row_bytes = static_cast<std::size_t>(Width()) * 4;
  const auto height = static_cast<std::size_t>(Height());
  std::vector<std::uint8_t> pixels(row_bytes * height);
  if (!stream.has_current) return pixels;

  const AVFrame& frame = *stream.current;
  stream.converter.reset(sws_getCachedContext(stream.converter.release(), frame.width, frame.height,
                                              static_cast<AVPixelFormat>(frame.format), Width(), Height(),
                                              AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!stream.converter) return pixels;
  const std::size_t stride = (row_bytes / kRowPadding + 2) * kRowPadding;
  std::vector<std::uint8_t> top_down(stride * height);
  const std::array<std::uint8_t*, 4> planes{top_down.data()};
  const std::array<int, 4> strides{static_cast<int>(stride)};
  sws_scale(stream.converter.get(), frame.data, frame.linesize, 0, frame.height, planes.data(), strides.data());
  for (std::size_t row = 0; row < height; ++row) {
    std::copy_n(&top_down[row * stride], row_bytes, &pixels[(height - 1 - row) * row_bytes]);
  }
  return pixels;
}

}  // namespace
}  // namespace kivo

extern "C" kivo::MovieSource* KivoOpenMovie(const char* file) {
  static_assert(std::is_same_v<decltype(&KivoOpenMovie), kivo::OpenMovieFunction>);
  av_log_set_level(AV_LOG_QUIET);
  auto movie = std::make_unique<kivo::FileMovie>();
  if (!movie->Open(file)) return nullptr;
  return movie.release();
}
