#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace kivo {

class KivoView;
class MeshRenderer;
class Texture;

/// A picture from a web address inside a view: a loading indicator while it downloads, then the picture on its own
/// mesh, scaled to fit the view without distortion.
class WebImage : public Behaviour {
 public:
  Ref<KivoView> view;
  Ref<GameObject> image;
  Ref<GameObject> loader;
  Ref<MeshRenderer> imageRenderer;
  std::string urlToLoad;

  void SetURL(const std::string& url) { urlToLoad = url; }
  StartedRoutine Load();
  Ref<KivoView> GetView() const { return view; }
  /// The picture that this component made and shows; none before one was made.
  const Ref<Texture>& OwnTexture() const { return ownTexture; }

 protected:
  void OnDestroy() override;

 private:
  Routine LoadURLAsync();
  /// Shows a picture that this component made, and frees the one it made before.
  void SetOwnTexture(const Ref<Texture>& texture);

  Ref<Texture> ownTexture;
};

}  // namespace kivo
