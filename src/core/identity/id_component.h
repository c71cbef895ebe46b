#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <string>

namespace kivo {

/// What a saved object is known by: its number within the scene that it was first placed in.
class IDcomponent {
 public:
  static constexpr uint32_t FIRST_HASH_PRIME = 17;
  static constexpr uint32_t SECOND_HASH_PRIME = 31;

  IDcomponent() = default;
  IDcomponent(std::string originalScene, uint32_t sceneID)
      : SceneID(sceneID), OriginalScene(std::move(originalScene)) {}

  /// 0 means none.
  uint32_t SceneID = 0;
  /// A scene's title, or "Instantiated" for what is made during play.
  std::string OriginalScene;

  bool HasData() const { return !OriginalScene.empty() || SceneID != 0; }
  void Clear() { *this = {}; }
  std::string ToString() const { return OriginalScene + std::to_string(SceneID); }
  /// For use in memory only.
  int32_t GetHashCode() const {
    const auto title = static_cast<uint32_t>(std::hash<std::string>()(OriginalScene));
    return static_cast<int32_t>((FIRST_HASH_PRIME * SECOND_HASH_PRIME + title) * SECOND_HASH_PRIME + SceneID);
  }

  bool operator==(const IDcomponent&) const = default;
};

}  // namespace kivo

template <>
struct std::hash<kivo::IDcomponent> {
  std::size_t operator()(const kivo::IDcomponent& id) const { return static_cast<uint32_t>(id.GetHashCode()); }
};

template <>
struct fmt::formatter<kivo::IDcomponent> : fmt::formatter<std::string> {
  auto format(const kivo::IDcomponent& id, fmt::format_context& context) const {
    return fmt::formatter<std::string>::format(id.ToString(), context);
  }
};
