/*
 * Holds one app as texts copied from its product, and looks up scenes by exact title among
 * pointers that it does not own.
 */
#pragma once

#include <string>

#include "engine/base/list.h"

namespace kivo {

class PlaysetScene;

/// The product, with its scenes.
struct PlaysetApp {
  PlaysetScene* FindScene(std::string_view sceneTitle) const;
  std::string ShortTitle() const;
  void OpenInStore() const;
  std::string GetZellMixUrl() const;
  std::string GetZellWeeklyUrl() const;

  std::string Title;
  std::string StoreUrl;
  std::string Identifier;
  List<PlaysetScene*> Scenes;
  std::string ConfigurationId;
  std::string ParentsURL;
};

}  // namespace kivo
