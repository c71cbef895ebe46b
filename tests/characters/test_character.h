/*
 * Builds a whole test character out of scene text. CharacterYaml fills limb templates for both
 * sides and wires them to the Character by relative paths, and AddCharacter loads the result and
 * returns the component on the root. Because of those paths, renaming or moving a node means
 * changing the references to it as well. Frames supplies blank animations for parts whose frame
 * index a test wants to read.
 */
#pragma once

#include <string>

#include "characters/character/character.h"
#include "render/animation/mesh_animation_asset.h"
#include "support/scene_fixture.h"

namespace kivo::test {

/// An animation of `count` empty frames, enough for the parts that animate by frame.
inline Ref<MeshAnimationAsset> Frames(int count) {
  const Ref<MeshAnimationAsset> animation = MakeAsset<MeshAnimationAsset>();
  for (int i = 0; i < count; ++i) animation->frameReferences.Add(SVGMeshResource::Reference{});
  return animation;
}

/// A small body: a seat area, two arms that end in hands, two legs, and a face with eyes. `character` adds fields to
/// the Character component, `object` keys to the root object.
inline std::string CharacterYaml(std::string_view name = "Kid", std::string_view character = "",
                                 std::string_view object = "") {
  // Doubled braces are fmt's escape for literal ones. The Hand finds its owner four levels up:
  // Wrist, Sleeve, ScaleTransform, then the root. For "Left" at 0.5 this puts LeftShoulder at
  // [0.5, 1.3] and LeftSleeve right below it at [0.5, 1].
  const auto arm = [](std::string_view side, float x, int maxCW) {
    return fmt::format(
        "{{name: {0}Shoulder, at: [{1}, 1.3]}}, {{name: {0}Sleeve, at: [{1}, 1], MeshAnimator: {{}}, ArmAnimator: {{}},"
        " FollowLimb: {{PivotTransform: ../{0}Shoulder, CharacterBaseTransform: ../.., MaxCWAngleDeviation: {2}}},"
        " children: [{{name: Arm{0}Mesh, MeshAnimator: {{}}}}, {{name: Wrist, children: [{{name: Hand,"
        " CollisionArea: {{}}, Hand: {{HandArea: ., Owner: ../../../.., HandOrientation: {0}}}}}]}}]}}, ",
        side, x, maxCW);
  };
  // Like the arm, the leg text ends in a comma, which is valid because HeadPivot follows the limbs
  // in the same list.
  const auto leg = [](std::string_view side, float x) {
    return fmt::format(
        "{{name: {0}Hip, at: [{1}, -0.7]}}, {{name: {0}Pant, at: [{1}, -1], MeshAnimator: {{}}, LegAnimator: {{Leg: "
        "{0}}}, FollowLimb: {{PivotTransform: ../{0}Hip, CharacterBaseTransform: ../..}}, children: [{{name: "
        "Leg{0}Mesh, MeshAnimator: {{}}}}]}}, ",
        side, x);
  };
  // Left limbs stand at positive x and right ones at negative x. The arms also differ in their
  // clockwise limit, 120 against 30.
  const std::string limbs = arm("Left", 0.5f, 120) + arm("Right", -0.5f, 30) + leg("Left", 0.2f) + leg("Right", -0.2f);
  // The placeholders 0 to 3 are the name, the limbs, the extra Character fields and the extra root
  // keys. The commas around the extras are added here and only when there is text, so callers pass
  // bare fields such as "A: 1". Inserted text isn't parsed for braces again, so callers write them
  // single.
  return fmt::format(
      "{{name: {0}, CollisionArea: {{}}, TouchInputParser: {{}}, CharacterPartHelper: {{}}, {3}"
      " children: [{{name: Seat, CollisionArea: {{}}}}, {{name: ScaleTransform, children: [{1}"
      " {{name: HeadPivot, at: [0, 2], children: [{{name: Face, FaceAnimator: {{}}, children: [{{name: Eyes,"
      " MeshAnimator: {{}}}}]}}]}}]}}],"
      " Character: {{Drag: {{Enabled: true}}, DepthSorting: {{SortingType: Base, SortArea: .}}, "
      "WorldCollisionDetector: {{GroundCollisionBox:"
      " .}}, ScaleComponent: {{ScaleTransform: ./ScaleTransform}}, SitDetectionArea: ./Seat, FaceAnimator:"
      " ./ScaleTransform/HeadPivot/Face, LeftHand: ./ScaleTransform/LeftSleeve/Wrist/Hand, RightHand:"
      " ./ScaleTransform/RightSleeve/Wrist/Hand, LeftArmAnimator: ./ScaleTransform/LeftSleeve, RightArmAnimator:"
      " ./ScaleTransform/RightSleeve, LeftLegAnimator: ./ScaleTransform/LeftPant, RightLegAnimator:"
      " ./ScaleTransform/RightPant{2}}}}}",
      name, limbs, character.empty() ? "" : fmt::format(", {}", character),
      object.empty() ? "" : fmt::format("{},", object));
}

// Tests that reach parts by path, such as Kid/ScaleTransform/HeadPivot/Face/Eyes, depend on the
// default name.
inline Ref<Character> AddCharacter(std::string_view name = "Kid", std::string_view character = "",
                                   std::string_view object = "") {
  return AddObjects(CharacterYaml(name, character, object))->GetComponent<Character>();
}

}  // namespace kivo::test
