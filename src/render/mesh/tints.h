#pragma once

#include "render/mesh/svg_mesh_interface.h"

namespace kivo {

/// Gives several graphics one colour.
class ColorTint : public Behaviour {
 public:
  Color color = Color::White();
  List<Ref<SvgMeshInterface>> SVGs;

  void ApplyColor();

 protected:
  void Start() override { ApplyColor(); }
};

/// Colours its object's graphic.
class SvgMeshTint : public Behaviour {
 public:
  Color32 TintColor = Color::White();

 protected:
  void Start() override;
};

/// Colours the shapes of one user type, in whatever graphic its object shows.
class SetBodyMeshColor : public Behaviour {
 public:
  SvgMeshInterface::UserType Tag = SvgMeshInterface::UserType::Skin;
  struct Color Color = kivo::Color::White();

 protected:
  void Start() override;
};

/// Paints every vertex of its object's mesh in one colour.
class VertexTint : public Behaviour {
 public:
  Color32 tint = Color::White();
  bool ApplyOnStart = false;

  void ApplyTint(Color32 color);

 protected:
  void Start() override;
};

}  // namespace kivo
