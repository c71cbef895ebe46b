#pragma once

#include <string_view>

#include "engine/math/matrix.h"
#include "engine/scene/object.h"

namespace kivo {

class Component;
class GameObject;
class Renderer;

/// Whether a search also looks at inactive objects. The object that it starts from always counts.
enum class Inactive : bool { Skip, Include };

/// What stays the same when an object gets another parent.
enum class Keep : bool { LocalPose, WorldPose };

/// A node of the scene, and its own transform: a name, a pose, children and components. Smaller z is in front.
/// Once it is destroyed, every member but Name raises.
class alignas(64) GameObject final : public Object {
 public:
  ~GameObject() override;

  /// An empty, active object in the open scene.
  static Ref<GameObject> Create(std::string name = "New Object", const Ref<GameObject>& parent = nullptr);
  /// The first active object of this name anywhere; "a/b" goes on to a child, and a leading "/" demands a root.
  static Ref<GameObject> FindInScene(std::string_view path);
  static Ref<GameObject> FindWithTag(std::string_view tag);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// The names from the root down, joined by "/".
  std::string HierarchyName() const;
  /// The resource path of the template that this object is the root of, or of a clone of; else empty.
  const std::string& TemplatePath() const { return template_path_; }
  /// Templates can be read and cloned, but never run, and outlive scenes.
  bool IsTemplate() const { return is_template_; }

  int Layer() const { return layer_; }
  void SetLayer(int layer);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  bool ActiveSelf() const;
  bool ActiveInHierarchy() const;
  /// Wakes and enables, or disables, inside the call.
  void SetActive(bool active);
  /// Lets this root object, and whatever is below it at the time, survive scene changes.
  void KeepAcrossScenes();
  bool IsKeptAcrossScenes() const { return Root()->persistent_; }
  /// Makes this a root that goes with the open scene, also if it came from below an object that is kept.
  void MoveToOpenScene();

  // Hierarchy

  Ref<GameObject> Parent() const;
  Ref<GameObject> Root() const;
  /// None makes it a root. A descendant is refused with a warning.
  void SetParent(const Ref<GameObject>& parent, Keep keep = Keep::WorldPose);
  /// The live list: copy it to re-parent or destroy while walking.
  const List<Ref<GameObject>>& Children() const;
  int ChildCount() const { return Children().Count(); }
  Ref<GameObject> Child(int index) const { return Children()[index]; }
  /// A child by name, or a descendant by "a/b"; also ".." and ".". Inactive ones count.
  Ref<GameObject> Find(std::string_view path) const;
  /// True for the object itself too.
  bool IsAtOrBelow(const Ref<GameObject>& ancestor) const;
  int SiblingIndex() const;
  /// Clamped to the siblings that there are.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Pose

  Vector3 LocalPosition() const;
  Quaternion LocalRotation() const;
  Vector3 LocalScale() const;
  /// Degrees in [0, 360).
  Vector3 LocalEulerAngles() const;
  void SetLocalPosition(Vector3 position);
  void SetLocalRotation(Quaternion rotation);
  void SetLocalScale(Vector3 scale);
  void SetLocalEulerAngles(Vector3 angles);

  Vector3 Position() const { return LocalToWorld().Translation(); }
  Quaternion Rotation() const;
  Vector3 EulerAngles() const;
  /// The scale in the world, as far as one exists under rotated parents.
  Vector3 LossyScale() const;
  void SetPosition(Vector3 position);
  void SetRotation(Quaternion rotation);
  void SetEulerAngles(Vector3 angles);

  /// Along, and about, the object's own axes.
  void Translate(Vector3 distance) { SetPosition(Position() + Rotation() * distance); }
  void Rotate(Vector3 angles) { SetLocalRotation(LocalRotation() * Quaternion::Euler(angles)); }
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }

  const Matrix4& LocalToWorld() const;
  /// Only a hint to the memory, for a walk over many objects: their poses are read soon.
  void ReadAheadPose() const {
    __builtin_prefetch(this);
    __builtin_prefetch(&world_);
  }
  Matrix4 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().MultiplyPoint(local); }
  Vector3 TransformVector(Vector3 local) const { return LocalToWorld().MultiplyVector(local); }
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocal().MultiplyPoint(world); }
  Vector3 InverseTransformVector(Vector3 world) const { return WorldToLocal().MultiplyVector(world); }
  Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }

  // Components. T is a class, a base class or an interface.

  /// Wakes and enables it inside the call if the object is active.
  template <class T>
  Ref<T> AddComponent() {
    return Attach(std::make_unique<T>()).template As<T>();
  }
  template <class T>
  Ref<T> GetOrAddComponent() {
    const Ref<T> found = GetComponent<T>();
    return found ? found : AddComponent<T>();
  }
  template <class T>
  Ref<T> GetComponent() const {
    return First<T>(Where::Self, Inactive::Include);
  }
  /// Self first, then depth-first.
  template <class T>
  Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
    return First<T>(Where::Children, inactive);
  }
  /// Self first, then upwards.
  template <class T>
  Ref<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const {
    return First<T>(Where::Parents, inactive);
  }
  template <class T>
  List<Ref<T>> GetComponents() const {
    return All<T>(Where::Self, Inactive::Include);
  }
  template <class T>
  List<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
    return All<T>(Where::Children, inactive);
  }
  template <class T>
  List<Ref<T>> GetComponentsInParent(Inactive inactive = Inactive::Skip) const {
    return All<T>(Where::Parents, inactive);
  }
  /// Calls `visit(T&)` for each, in the order of GetComponentsInChildren, without allocating.
  template <class T, class Visit>
  void ForEachInChildren(Visit visit, Inactive inactive = Inactive::Skip) const {
    Search(Where::Children, inactive, &visit, [](Component& component, void* context) {
      if (T* match = dynamic_cast<T*>(&component)) (*static_cast<Visit*>(context))(*match);
      return false;
    });
  }

  /// Calls the method of this name (see REGISTER_METHODS) on every component that has one; returns whether any had.
  bool SendMessage(std::string_view method, std::string_view argument = "");

 private:
  friend class Component;
  friend class Lifecycle;
  friend class Loader;
  friend class Cloner;
  friend class Scenes;
  friend class Renderer;

  enum class Where { Self, Children, Parents };
  /// Returns true to end the search.
  using Visitor = bool (*)(Component&, void* context);

  GameObject() = default;
  /// In no scene yet, and not running.
  static Ref<GameObject> CreateDormant(std::string name, const Ref<GameObject>& parent, bool is_template);

  template <class T>
  Ref<T> First(Where where, Inactive inactive) const {
    T* found = nullptr;
    Search(where, inactive, &found, [](Component& component, void* context) {
      return (*static_cast<T**>(context) = dynamic_cast<T*>(&component)) != nullptr;
    });
    return found;
  }
  template <class T>
  List<Ref<T>> All(Where where, Inactive inactive) const {
    List<Ref<T>> found;
    Search(where, inactive, &found, [](Component& component, void* context) {
      if (T* match = dynamic_cast<T*>(&component)) static_cast<List<Ref<T>>*>(context)->Add(match);
      return false;
    });
    return found;
  }
  bool Search(Where where, Inactive inactive, void* context, Visitor visitor) const;

  Ref<Component> Attach(std::unique_ptr<Component> component);
  Component& AttachDormant(std::unique_ptr<Component> component);
  void DestroyNow() override;
  List<Ref<GameObject>>& Siblings() const;
  void PoseChanged();
  /// A component was added or taken away.
  void ComponentsChanged();

  // What a walk over many objects reads in every step lies on the object's first two cache lines: the head that says
  // whether it is alive, the position, the scale and whether the world pose is stale on the first, the world pose on
  // the second (the class is aligned to a line). The rotation is read only while the pose is worked out again.
  Vector3 position_;
  Vector3 scale_ = Vector3::One();
  mutable bool world_stale_ = true;
  GameObject* parent_ = nullptr;
  mutable Matrix4 world_;
  Quaternion rotation_;
  /// Kept beside the rotation so that angles read back exactly as they were set.
  Vector3 angles_;

  std::string name_;
  std::string tag_;
  std::string template_path_;
  int layer_ = 0;
  bool active_self_ = true;
  bool active_ = false;
  bool is_template_ = false;
  bool persistent_ = false;
  bool destroying_ = false;

  List<Ref<GameObject>> children_;
  List<Component*> components_;
  /// Those components that may answer OnWillRender, in their order; made anew from the components after a change.
  List<Component*> render_listeners_;
  bool render_listeners_stale_ = true;
  /// The enabled renderers on it, linked through each other, which culling keeps apart.
  Renderer* shown_renderers_ = nullptr;
};

/// Puts the object and everything below it on the layer.
void SetLayerRecursively(const Ref<GameObject>& object, int layer);

/// Copies a template or a live object with its children and their authored fields, and names it "...(Clone)". The copy
/// wakes and is enabled inside the call, and starts later. Under a parent it keeps the original's local pose.
Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<GameObject>& parent = nullptr,
                            Keep keep = Keep::LocalPose);
/// The same, placed in the world before it wakes.
Ref<GameObject> Instantiate(const Ref<GameObject>& original, Vector3 position, Quaternion rotation = {},
                            const Ref<GameObject>& parent = nullptr);

}  // namespace kivo
