/*
 * Decodes a movie and copies each new picture into a texture that a material shows. Load opens the
 * decoder at the first picture, Update moves seconds_ on by the frame time while the state is
 * Playing, and ShowPicture copies what the decoder gives. Going back, whether to loop, stop or
 * seek, opens the file afresh. Without an open decoder, playing, stopping and seeking do nothing.
 */
#include "render/video/video_texture_player.h"

#include <cstring>

#include "engine/data/made_by_code.h"
#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/storage/files.h"
#include "engine/storage/paths.h"
#include "engine/video/movie_decoder.h"

namespace kivo {

REGISTER_COMPONENT(VideoTexturePlayer, Behaviour, m_strFileName, m_bLoop, m_bAutoPlay);
REGISTER_MADE_BY_CODE(VideoTexturePlayer);

namespace {

constexpr double kMillisecondsPerSecond = 1000;

/// The box around the pixels of the image that differ from these, as many bytes as it holds in the same order.
PixelBox ChangedPixels(const Image& image, const uint8_t* pixels) {
  PixelBox changed;
  const auto width = static_cast<size_t>(image.Width);
  for (int row = 0; row < image.Height; ++row) {
    const Color32* const was = image.Pixels.data() + static_cast<size_t>(row) * width;
    const uint8_t* const now = pixels + static_cast<size_t>(row) * width * sizeof(Color32);
    if (std::memcmp(was, now, width * sizeof(Color32)) == 0) continue;
    const auto differs = [&](size_t column) {
      return std::memcmp(was + column, now + column * sizeof(Color32), sizeof(Color32)) != 0;
    };
    // This row is known to differ, so both loops meet a differing pixel and need no bound. If
    // columns 2 and 5 of 8 differ, left ends at 2 and right at 6, one past the last.
    size_t left = 0, right = width;
    while (!differs(left)) ++left;
    while (!differs(right - 1)) --right;
    changed = changed.With({static_cast<int>(left), row, static_cast<int>(right), row + 1});
  }
  return changed;
}

}  // namespace

VideoTexturePlayer::VideoTexturePlayer() = default;
VideoTexturePlayer::~VideoTexturePlayer() = default;

void VideoTexturePlayer::Load(const std::string& file) {
  // Resets the state to NotReady first; a file that fails to open then leaves it at Error.
  UnLoad();
  m_strFileName = file;
  if (!OpenDecoder()) return;
  state_ = MediaState::Ready;
  if (m_bAutoPlay) Play();
}

// Success leaves state_ alone, so a looping movie stays Playing. Failure leaves no decoder and the
// state at Error, which also ends the updates.
bool VideoTexturePlayer::OpenDecoder() {
  decoder_.reset();
  seconds_ = 0;
  const Path path = Paths::Content() / "movies" / m_strFileName;
  if (!Files::Exists(path)) {
    Log::Warning("There is no movie {}", m_strFileName);
    state_ = MediaState::Error;
    return false;
  }
  try {
    decoder_ = std::make_unique<MovieDecoder>(path);
  } catch (const std::exception& error) {
    Log::Warning("The movie {} cannot be played: {}", m_strFileName, error.what());
    state_ = MediaState::Error;
    return false;
  }
  // The texture is kept from movie to movie and made anew only when the size changes.
  if (!picture_ || picture_->Width() != decoder_->Width() || picture_->Height() != decoder_->Height())
    picture_ = MakeAsset<Texture>(decoder_->Width(), decoder_->Height());
  decoder_->AdvanceTo(0);
  ShowPicture();
  return true;
}

void VideoTexturePlayer::ShowPicture() {
  const std::vector<uint8_t> pixels = decoder_->Pixels();
  const Image& shown = picture_->GetImage();
  // The smaller size keeps the copy inside both buffers. Only a full picture can be compared,
  // because ChangedPixels reads as many bytes as the image holds.
  const size_t bytes = std::min(pixels.size(), shown.Pixels.size() * sizeof(Color32));
  if (bytes == shown.Pixels.size() * sizeof(Color32)) {
    // A film's picture mostly changes where something moves in it: the screen is drawn again only there.
    const PixelBox changed = ChangedPixels(shown, pixels.data());
    if (!changed.IsEmpty()) {
      std::memcpy(picture_->EditImage(changed).Pixels.data(), pixels.data(), bytes);
    }
  } else {
    std::memcpy(picture_->EditImage().Pixels.data(), pixels.data(), bytes);
  }
  Ref<Material> material = TargetMaterial;
  if (!material) {
    if (const Ref<Renderer> renderer = GetComponent<Renderer>()) material = renderer->SharedMaterial();
  }
  if (material && material->MainTexture() != picture_) material->SetMainTexture(picture_);
}

void VideoTexturePlayer::Play() {
  if (!decoder_) return;
  m_bStop = false;
  // Without going back to the start, the next Update would find the movie at its end again.
  if (state_ == MediaState::End) SetSeekPosition(0);
  state_ = MediaState::Playing;
}

void VideoTexturePlayer::Pause() {
  if (state_ == MediaState::Playing) state_ = MediaState::Paused;
}

void VideoTexturePlayer::Stop() {
  if (!decoder_) return;
  m_bStop = true;
  // Set before the seek, which may open the file again: if that fails, the Error it sets must not
  // be overwritten.
  state_ = MediaState::Stopped;
  SetSeekPosition(0);
}

void VideoTexturePlayer::UnLoad() {
  decoder_.reset();
  seconds_ = 0;
  state_ = MediaState::NotReady;
}

int VideoTexturePlayer::GetSeekPosition() const { return static_cast<int>(seconds_ * kMillisecondsPerSecond); }

void VideoTexturePlayer::SetSeekPosition(int milliseconds) {
  if (!decoder_) return;
  // At 4 seconds, a seek to 2500 gives a target of 2.5: the file is opened again at 0 and then
  // read forward to 2.5.
  const double target = milliseconds / kMillisecondsPerSecond;
  // The decoder reads forward only.
  if (target < seconds_ && !OpenDecoder()) return;
  seconds_ = target;
  if (decoder_->AdvanceTo(seconds_)) ShowPicture();
}

void VideoTexturePlayer::Update() {
  if (state_ != MediaState::Playing || !decoder_) return;
  seconds_ += Time::Delta();
  if (decoder_->AdvanceTo(seconds_)) ShowPicture();
  if (seconds_ < decoder_->Seconds()) return;
  if (m_bLoop) {
    // Starts again at exactly 0: a 10 second movie that has reached 10.02 does not carry the 0.02
    // over.
    OpenDecoder();
    return;
  }
  // Set before the event, since a handler may load and play another movie, whose state would
  // otherwise be replaced by End.
  state_ = MediaState::End;
  OnEnd();
}

void VideoTexturePlayer::OnDestroy() { decoder_.reset(); }

}  // namespace kivo
