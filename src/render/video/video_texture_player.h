#pragma once

#include <memory>
#include <string>

#include "engine/base/event.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class Material;
class MovieDecoder;
class Texture;

/// Plays a packaged movie into a material's picture, so that a screen in the world shows it.
class VideoTexturePlayer : public Behaviour {
 public:
  enum class MediaState { NotReady = 0, Ready = 1, End = 2, Playing = 3, Paused = 4, Stopped = 5, Error = 6 };

  /// Relative to the packaged movies, e.g. "TvAnimations/static/static.mp4".
  std::string m_strFileName;
  bool m_bLoop = false;
  bool m_bAutoPlay = true;
  /// Set while the player stands still at its start.
  bool m_bStop = false;
  /// When unset, the material of the renderer beside the player.
  Ref<Material> TargetMaterial;
  /// Raised when a movie that does not loop has shown its last picture.
  Event<> OnEnd;

  VideoTexturePlayer();
  ~VideoTexturePlayer() override;

  void Load(const std::string& file);
  void Play();
  void Pause();
  void Stop();
  void UnLoad();

  MediaState GetCurrentState() const { return state_; }
  void SetCurrentState(MediaState state) { state_ = state; }
  /// In milliseconds from the start of the movie.
  int GetSeekPosition() const;
  void SetSeekPosition(int milliseconds);
  /// The picture the movie is drawn into; none before the first load.
  const Ref<Texture>& Picture() const { return picture_; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  bool OpenDecoder();
  void ShowPicture();

  std::unique_ptr<MovieDecoder> decoder_;
  Ref<Texture> picture_;
  MediaState state_ = MediaState::NotReady;
  double seconds_ = 0;
};

}  // namespace kivo
