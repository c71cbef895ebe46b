/*
 * Builds a flat test body whose rig parts, face and clothing spot sit directly below the root.
 * WearerYaml composes the text and AddWearer loads it and returns the Character.
 * AddCharacterSurroundings is called first, so that the shared data is there when the body starts.
 * Look supplies a blank animation.
 */
#pragma once

#include <string>

#include "characters/character/character.h"
#include "core/items/test_items.h"
#include "render/animation/mesh_animation_asset.h"

namespace kivo::test {

/// A small body: a rig that the part helper finds by its names, a face, and a clothing spot.
/// `more` adds fields of the Character, `children` entries below it.
inline std::string WearerYaml(std::string_view name, std::string_view at = "[0, 0]", std::string_view more = "",
                              std::string_view children = "") {
  // The extra text follows the last component, so it has to bring its own leading comma. It is an
  // argument and not part of the format string, which is why its braces are single.
  const auto part = [](const char* part, std::string_view extra = "") {
    return fmt::format("{{name: {}, MeshAnimator: {{}}, MeshRenderer: {{}}{}}},", part, extra);
  };
  // RightPant names no Leg and so takes the component's default, while LeftPant sets it
  // explicitly.
  const std::string rig = part("LeftPant", ", LegAnimator: {Leg: Left}") + part("RightPant", ", LegAnimator: {}") +
                          part("LeftSleeve", ", ArmAnimator: {}") + part("RightSleeve", ", ArmAnimator: {}") +
                          part("ShirtFront", ", GlowInTheDark: {isEnabled: false}") +
                          part("ShirtBack", ", GlowInTheDark: {isEnabled: false}, ComponentContainer: {}");
  // The text uses `children` before `more`, the reverse of the parameter order. Both are pasted in
  // as they are and must begin with a comma when given, for example ", LeftHand: ./LeftHand". An
  // entry in `children` is a direct child of the root and reaches it as "..".
  return fmt::format(
      "{{name: {}, at: {}, CollisionArea: {{}}, TouchInputParser: {{}}, CharacterPartHelper: {{}},"
      " children: [{{name: Scale}}, {}"
      " {{name: Face, FaceAnimator: {{}}, children: [{{name: Eyes, MeshAnimator: {{}}}}]}},"
      " {{name: Clothes, CollisionArea: {{}}, ClothingSpot: {{ClothingArea: ., FaceAnimator: ../Face}}}}{}],"
      " Character: {{CharacterPartHelper: ., FaceAnimator: ./Face, SitDetectionArea: .,"
      " DepthSorting: {{SortingType: Base, SortArea: .}}, WorldCollisionDetector: {{GroundCollisionBox: .}},"
      " ScaleComponent: {{ScaleTransform: ./Scale}}, Attachable: {{AttachDetectionArea: .}}{}}}}}",
      name, at, rig, children, more);
}

/// The scene's shared effects and an empty feature hub, which bodies ask for.
inline void AddCharacterSurroundings() {
  AddResource("Data/Character/CharacterFeatureHub", "{CharacterFeatureHub: {items: []}}");
  AddResource("Data/PrefabPathLookup", "{PrefabPathLookup: {}}");
  AddObjects("{name: Package, ResourcePackageGeneral: {}}");
}

// The parts are found below the given name, as in Ann/LeftHand, so bodies that share a scene need
// different names to be told apart by path.
inline Ref<Character> AddWearer(std::string_view name, std::string_view at = "[0, 0]", std::string_view more = "",
                                std::string_view children = "") {
  return AddObjects(WearerYaml(name, at, more, children))->GetComponent<Character>();
}

inline Ref<MeshAnimationAsset> Look(int frames = 3) {
  const Ref<MeshAnimationAsset> animation = MakeAsset<MeshAnimationAsset>();
  // A count of zero or less leaves the animation without frames.
  for (int i = 0; i < frames; ++i) animation->frameReferences.Add(SVGMeshResource::Reference{});
  return animation;
}

}  // namespace kivo::test
