// The movie module, and the only file that touches FFmpeg: Debian's build is under the GPL, and another decoder can be
// put in right here. The game opens it when it first plays a movie, so that the decoder and its codecs' many libraries
// cost nothing at the start. The file's own index gives the pictures (mp4_track.cpp): FFmpeg's container library
// would bring in the network's and discs' libraries too, some 5 MB of memory while a movie plays.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/video/movie_source.h"
#include "modules/mp4_track.h"

extern "C" {
#include <libavcodec/avcodec.h>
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
  Mp4Track track;
  /// The next sample to send to the decoder.
  std::size_t next_sample = 0;
  Owned<AVCodecContext, avcodec_free_context> codec;
  Owned<AVPacket, av_packet_free> packet{av_packet_alloc()};
  Owned<AVFrame, av_frame_free> current{av_frame_alloc()};
  Owned<AVFrame, av_frame_free> next{av_frame_alloc()};
  std::unique_ptr<SwsContext, decltype(&sws_freeContext)> converter{nullptr, &sws_freeContext};
  bool has_current = false;
  bool has_next = false;

  bool Open(const char* path) {
    std::optional<Mp4Track> read = Mp4Track::Read(path);
    if (!read) return false;
    track = std::move(*read);
    const AVCodec* decoder = avcodec_find_decoder(AV_CODEC_ID_H264);
    if (!decoder) return false;
    codec.reset(avcodec_alloc_context3(decoder));
    if (!codec) return false;
    codec->width = track.width;
    codec->height = track.height;
    codec->extradata =
        static_cast<std::uint8_t*>(av_mallocz(track.configuration.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!codec->extradata) return false;
    std::ranges::copy(track.configuration, codec->extradata);
    codec->extradata_size = static_cast<int>(track.configuration.size());
    if (avcodec_open2(codec.get(), decoder, nullptr) < 0) return false;
    DecodeNext();
    return has_next;
  }

  /// The next sample as a packet; false at the end.
  bool ReadSample() {
    if (next_sample >= track.samples.size()) return false;
    const Mp4Sample& sample = track.samples[next_sample++];
    if (av_new_packet(packet.get(), static_cast<int>(sample.size)) < 0) return false;
    std::copy_n(track.bytes.begin() + static_cast<std::ptrdiff_t>(sample.offset), sample.size, packet->data);
    packet->pts = sample.show_time;
    packet->dts = sample.decode_time;
    if (sample.key) packet->flags |= AV_PKT_FLAG_KEY;
    return true;
  }

  void DecodeNext() {
    int result = 0;
    while ((result = avcodec_receive_frame(codec.get(), next.get())) == AVERROR(EAGAIN)) {
      if (!ReadSample()) {
        // The decoder holds the last pictures back until it is told that no more data will come.
        if (avcodec_send_packet(codec.get(), nullptr) < 0) break;
      } else {
        avcodec_send_packet(codec.get(), packet.get());
        av_packet_unref(packet.get());
      }
    }
    has_next = result == 0;
  }

  void SeekBack(double seconds) {
    next_sample = track.KeyBefore(static_cast<std::int64_t>(seconds / Tick()));
    avcodec_flush_buffers(codec.get());
    has_current = false;
    DecodeNext();
  }

  double Tick() const { return 1.0 / track.timescale; }
  double TimeOf(const AVFrame& frame) const { return static_cast<double>(frame.best_effort_timestamp) * Tick(); }
};

class FileMovie final : public MovieSource {
 public:
  bool Open(const char* file) { return stream_.Open(file); }

  int Width() const override { return stream_.track.width; }
  int Height() const override { return stream_.track.height; }
  double Seconds() const override { return static_cast<double>(stream_.track.duration) * stream_.Tick(); }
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
