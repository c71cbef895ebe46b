/*
 * Turns data nodes into objects, components and assets in two passes. MakeTree first builds whole
 * hierarchies with their components attached but unloaded, queueing each component's node in
 * pending_. LoadComponents then fills the fields and validates, so a reference can reach an object
 * that is written later in the same data. LoadFields matches keys against registered fields, whose
 * load operations receive the loader. Resolve turns a written reference into an object, component,
 * member or asset, using current_ and here_, which must be set before any fields are loaded.
 */
#include "engine/data/loader.h"

#include "engine/base/strings.h"
#include "engine/data/field_type.h"
#include "engine/data/resources.h"
#include "engine/scene/asset.h"
#include "engine/scene/lifecycle.h"

namespace kivo {
namespace {

/// Keys that start with a capital name components; these describe the object itself.
const List<std::string> kObjectKeys = {"name",  "at",  "z",        "angle",    "scale", "active",
                                       "layer", "tag", "children", "template", "was"};

// A class of the wrong kind, or one that cannot be created, is refused just like an unknown name.
// The suggestions list just the classes that would have been accepted.
const ClassInfo& RequireClass(const Node& where, std::string_view name, ClassInfo::Kind kind) {
  const ClassInfo* info = ClassInfo::Find(name);
  if (info && info->kind == kind && info->create) return *info;
  List<std::string> known;
  for (const ClassInfo* other : ClassInfo::All()) {
    if (other->kind == kind && other->create) known.Add(other->name);
  }
  where.Fail(fmt::format("unknown class '{}'{}", name, SuggestNearest(name, known)));
}

// The cast is unchecked, so info must already be known to have a create function and to derive
// from T. Ownership passes from the base pointer to the returned one.
template <class T>
std::unique_ptr<T> Create(const ClassInfo& info) {
  return std::unique_ptr<T>(static_cast<T*>(info.create().release()));
}

/// Splits "text#rest" and the like, leaving "text".
std::string_view CutAfter(std::string_view& text, char mark) {
  const std::size_t at = text.rfind(mark);
  if (at == text.npos) return "";
  // exchange returns the old text, so the rest is cut from it while text already holds the front:
  // "Gun#left" leaves "Gun" and returns "left". Without a mark, text stays whole.
  return std::exchange(text, text.substr(0, at)).substr(at + 1);
}

/// The first member, at any depth, that is of the wanted class.
Tracked* FindMember(const ClassInfo& info, void* instance, Loader::Fits fits) {
  Tracked* found = nullptr;
  // The visit cannot be stopped from inside, so a set found turns the remaining calls into no-ops.
  // Each member is tested before its own members, and those before the next field.
  info.ForEachField(instance, [&](const FieldInfo& field, void* address) {
    if (found || !field.operations->plain_class) return;
    const ClassInfo& inner = ClassInfo::Of(*field.operations->plain_class);
    Tracked* const member = inner.to_tracked ? inner.to_tracked(address) : nullptr;
    found = member && fits(member) ? member : FindMember(inner, address, fits);
  });
  return found;
}

void ReadPose(const Node& node, GameObject& object) {
  Vector3 position;
  if (const Node* at = node.Find("at")) FromNode(*at, position);
  // Read after "at", so a separate "z" overrides the third coordinate given there.
  if (const Node* z = node.Find("z")) position.z = z->Float();
  object.SetLocalPosition(position);
  if (const Node* angle = node.Find("angle")) {
    Vector3 angles;
    // A single number turns the object about z: 90 sets angles.z to 90. Anything else is read as a
    // whole vector.
    angle->IsScalar() ? void(angles.z = angle->Float()) : FromNode(*angle, angles);
    object.SetLocalEulerAngles(angles);
  }
  if (const Node* written = node.Find("scale")) {
    Vector3 scale;
    FromNode(*written, scale);
    // Depth is left alone unless it is written out: z steps decide what is in front.
    object.SetLocalScale(written->IsList() && written->Items().Count() == 3 ? scale : scale.WithZ(1));
  }
}

}  // namespace

Ref<GameObject> Loader::LoadTemplate(const Node& node, const std::string& path, const Announce& announce) {
  Loader loader;
  const Ref<GameObject> root = loader.MakeTree(node, nullptr, true);
  root->template_path_ = path;
  // The root must be in roots_ before components load, because FindObject starts paths with a
  // leading "/" from roots_[0].
  loader.roots_.Add(root);
  announce(root);
  loader.LoadComponents();
  return root;
}

Ref<Asset> Loader::LoadAsset(const Node& node, const std::string& path, const Announce& announce) {
  for (const auto& [key, fields] : node.Entries()) {
    if (key == "name") continue;
    const ClassInfo& info = RequireClass(fields, key, ClassInfo::Kind::Asset);
    // The asset is named after the last part of its path: "ui/Button" gives "Button". Without a
    // slash, npos + 1 wraps to 0 and the whole path is the name.
    const Ref<Asset> asset = Loader().MakeAssetOf(info, fields, path.substr(path.rfind('/') + 1), announce);
    asset->SetResourcePath(path);
    return asset;
  }
  node.Fail("an asset needs a class");
}

List<Ref<GameObject>> Loader::LoadRoots(const Node& scene) {
  scene.AllowOnly({"name", "scene", "template", "children"});
  Loader loader;
  // Makes a leading "/" mean the level above the roots, so "/Door" is looked up by name among them
  // instead of below the first one.
  loader.is_scene_ = true;
  if (const Node* children = scene.Find("children")) {
    for (const Node& child : children->Items()) loader.roots_.Add(loader.MakeTree(child, nullptr, false));
  }
  // Runs after the loop over children, so components of one root can refer to objects in another.
  loader.LoadComponents();
  return loader.roots_;
}

List<Ref<GameObject>> Loader::AddToScene(const Node& scene) {
  const List<Ref<GameObject>> roots = LoadRoots(scene);
  // LoadRoots has returned by now, so the fields are loaded and Validate has run before activity
  // is refreshed. If loading raises, this is not reached.
  Lifecycle::RefreshActive(roots);
  return roots;
}

// Recurses through "children" with this object as parent. Components are queued parent first, in
// the order their keys were written, and nothing here follows a reference.
Ref<GameObject> Loader::MakeTree(const Node& node, const Ref<GameObject>& parent, bool is_template) {
  const Ref<GameObject> object = GameObject::CreateDormant(node.At("name").Text(), parent, is_template);
  ReadPose(node, *object);
  for (const auto& [key, value] : node.Entries()) {
    if (key == "active") object->active_self_ = value.Bool();
    if (key == "layer") object->SetLayer(value.Int());
    if (key == "tag") object->tag_ = value.Text();
    if (key == "template") object->template_path_ = value.Text();
    // A few component classes begin with a small letter (iOSProductInfo); their names are no object keys.
    if (!key.empty() && (std::isupper(key[0]) || (!kObjectKeys.Contains(key) && ClassInfo::Find(Split(key, '#')[0])))) {
      // A misspelt capitalised key comes here too, so it is reported as an unknown class with
      // class names suggested, not as an unknown key.
      MakeComponent(*object, key, value);
    } else if (!kObjectKeys.Contains(key)) {
      value.Fail(fmt::format("unknown key '{}'{}", key, SuggestNearest(key, kObjectKeys)));
    }
  }
  if (const Node* children = node.Find("children")) {
    for (const Node& child : children->Items()) MakeTree(child, object, is_template);
  }
  return object;
}

void Loader::MakeComponent(GameObject& object, const std::string& key, const Node& fields) {
  std::string_view name = key;
  // Has to run before the class look-up because it shortens name: "Collider#left" becomes the
  // class "Collider" with the label "left". As a map's keys are distinct when parsed, labels let
  // one object hold several components of a class.
  const std::string_view label = CutAfter(name, '#');
  const ClassInfo& info = RequireClass(fields, name, ClassInfo::Kind::Component);
  Component& component = object.AttachDormant(Create<Component>(info));
  if (const Node* enabled = fields.Find("enabled")) component.enabled_ = enabled->Bool();
  current_ = &component;
  // Adopt reads current_, so that is set first. The cast to void* gives the address of the most
  // derived object, which the field accessors expect.
  Adopt(info, dynamic_cast<void*>(&component));
  // The node is kept by pointer and must outlive LoadComponents. The label is copied because it is
  // a view into the key.
  pending_.Add({&component, &fields, std::string(label)});
}

void Loader::LoadComponents() {
  for (const Pending& entry : pending_) {
    current_ = entry.component;
    here_ = entry.component->GetObject();
    LoadFields(typeid(*entry.component), dynamic_cast<void*>(entry.component), *entry.fields);
  }
  // A second loop, so that Validate can look at other components of this load and find their
  // fields filled.
  for (const Pending& entry : pending_) {
    try {
      entry.component->RunCallback(Component::Callback::Validate);
    } catch (const Exception& refusal) {
      // Raised again through the node, which adds the file and line, with the object's place in
      // the hierarchy in front.
      entry.fields->Fail(fmt::format("{}: {}", entry.component->GetObject()->HierarchyName(), refusal.what()));
    }
  }
}

// Goes down through fields of plain classes to any depth and ties tracked ones to the lifetime of
// current_. Nothing is tied when current_ is null or its life is counted.
void Loader::Adopt(const ClassInfo& info, void* instance) {
  if (info.to_tracked && current_ && !current_->GetLife().counted)
    info.to_tracked(instance)->ShareLifetimeOf(*current_);
  info.ForEachField(instance, [&](const FieldInfo& field, void* address) {
    if (field.operations->plain_class) Adopt(ClassInfo::Of(*field.operations->plain_class), address);
  });
}

// Fields that the node does not mention keep the values they had. Any key that matches no field
// raises, and after_restore runs last, when the written fields are in place.
void Loader::LoadFields(const std::type_info& type, void* instance, const Node& node) {
  const ClassInfo& info = ClassInfo::Of(type);
  if (info.name.empty()) node.Fail(fmt::format("{} is not registered", Demangle(type.name())));
  // Components had this done in MakeComponent. A plain value gets it here, before its fields load.
  if (info.kind == ClassInfo::Kind::Plain) Adopt(info, instance);
  for (const auto& [key, value] : node.Entries()) {
    // MakeComponent has already read "enabled" from the same node, so for a component it counts as
    // known without being a registered field.
    bool known = key == "enabled" && info.kind == ClassInfo::Kind::Component;
    info.ForEachField(instance, [&](const FieldInfo& field, void* address) {
      if (field.name != key) return;
      field.operations->load(address, value, *this);
      known = true;
    });
    if (known) continue;
    List<std::string> names;
    info.ForEachField(instance, [&](const FieldInfo& field, void*) { names.Add(field.name); });
    value.Fail(fmt::format("{} has no field '{}'{}", info.name, key, SuggestNearest(key, names)));
  }
  if (!info.after_restore) return;
  // Only the hook is wrapped: errors from loading a field need no second location, but the hook
  // knows nothing of the node.
  try {
    info.after_restore(instance);
  } catch (const Exception& refusal) {
    node.Fail(refusal.what());
  }
}

Ref<Asset> Loader::MakeAssetOf(const ClassInfo& info, const Node& fields, const std::string& name,
                               const Announce& announce) {
  const Ref<Asset> asset = Asset::Adopt(Create<Asset>(info));
  asset->SetName(name);
  if (announce) announce(asset);
  // An asset written in place is loaded in the middle of its owner's fields, so current_ goes from
  // owner to asset and back again below. here_ is untouched, so paths inside such an asset start
  // from the owner's object.
  Object* const outer = std::exchange(current_, asset.Get());
  LoadFields(typeid(*current_), dynamic_cast<void*>(current_), fields);
  current_ = outer;
  asset->OnValidate();
  return asset;
}

Ref<Tracked> Loader::Resolve(const Node& node, const std::type_info& type, Fits fits) {
  if (node.IsNull()) return nullptr;
  if (node.IsMap()) {
    // {Field: ...} is an asset of the field's own class, {Subclass: {Field: ...}} one of a class derived from it.
    const ClassInfo& wanted = ClassInfo::Of(type);
    // With one entry, the key is tried as a class name first. If it names no creatable class
    // derived from the wanted one, the map is read as fields of the wanted class itself.
    const ClassInfo* named = node.Entries().Count() == 1 ? ClassInfo::Find(node.Entries()[0].Key) : nullptr;
    if (named && named->create && named->DerivesFrom(wanted))
      return MakeAssetOf(*named, node.Entries()[0].Value, "", {});
    if (wanted.kind != ClassInfo::Kind::Asset || !wanted.create) node.Fail("expected a path");
    return MakeAssetOf(wanted, node, "", {});
  }

  std::string_view path = node.Text();
  // The member is written last, so it is cut first; otherwise it would end up in the label.
  // "./Gun#left:sight" yields "sight", then "left", and leaves "./Gun".
  const std::string_view member = CutAfter(path, ':');
  const std::string_view label = CutAfter(path, '#');
  Ref<Object> target;
  if (path.starts_with('.') || path.starts_with('/')) {
    target = FindObject(node, path);
  } else {
    target = Resources::LoadAny(path, type);
    if (!target) node.Fail(fmt::format("there is no '{}'{}", path, SuggestNearest(path, Resources::AllPaths())));
  }
  // A label or member asks for something inside the target, so the target itself is returned only
  // when neither is written.
  if (label.empty() && member.empty() && fits(target.Get())) return target;
  const Ref<GameObject> object = target.As<GameObject>();
  Tracked* const found = object ? FindOn(*object, label, member, fits) : nullptr;
  if (!found) node.Fail(fmt::format("'{}' has no {}", node.Text(), Demangle(type.name())));
  return found;
}

Ref<GameObject> Loader::FindObject(const Node& node, std::string_view path) const {
  // here_ is set by LoadComponents alone, so an asset loaded from its own file has no object to
  // start from.
  if (!here_) node.Fail("an asset cannot refer to an object by its place");
  // None stands for the scene itself, above its roots.
  Ref<GameObject> object = here_;
  if (path.starts_with('/')) object = is_scene_ ? nullptr : roots_[0];
  for (const std::string& step : Split(path, '/')) {
    if (step.empty() || step == ".") continue;
    if (step == "..") {
      // In a scene one step above a root is allowed and makes object null, so "../Lamp" from the
      // root Door finds the root Lamp. A second ".." fails, and in a template the root is already
      // the top.
      if (!object || (!is_scene_ && !object->Parent())) node.Fail(fmt::format("'{}' leads out of the file", path));
      object = object->Parent();
      continue;
    }
    const List<Ref<GameObject>>& candidates = object ? object->Children() : roots_;
    // When siblings share a name, the first one is taken.
    const auto found = std::ranges::find_if(candidates, [&](const auto& other) { return other->Name() == step; });
    if (found == candidates.end()) {
      List<std::string> names;
      for (const Ref<GameObject>& other : candidates) names.Add(other->Name());
      node.Fail(fmt::format("'{}' from '{}': there is no '{}'{}", path, here_->HierarchyName(), step,
                            SuggestNearest(step, names)));
    }
    object = *found;
  }
  // Reached when the steps end above the roots, as "/" does in a scene.
  if (!object) node.Fail(fmt::format("'{}' is the scene itself", path));
  return object;
}

Tracked* Loader::FindOn(GameObject& object, std::string_view label, std::string_view member, Fits fits) const {
  // A copy, so that filtering by label leaves the object's own list alone.
  List<Component*> candidates = object.components_;
  candidates.RemoveIf([&](Component* component) {
    if (label.empty()) return false;
    // Labels are kept only in pending_, so a label can match just the components that this loader
    // made.
    const auto entry = std::ranges::find(pending_, component, &Pending::component);
    return entry == pending_.end() || entry->label != label;
  });
  // Whole components are tried before any members, so a fitting component wins over a fitting
  // member of an earlier one.
  for (Component* component : candidates) {
    if (member.empty() && fits(component)) return component;
  }
  for (Component* component : candidates) {
    Tracked* found = nullptr;
    if (member.empty()) {
      found = FindMember(ClassInfo::Of(typeid(*component)), dynamic_cast<void*>(component), fits);
    } else if (const FieldAccess access = FindField(*component, member);
               access && access.field->operations->plain_class) {
      const ClassInfo& info = ClassInfo::Of(*access.field->operations->plain_class);
      if (info.to_tracked) found = info.to_tracked(access.address);
    }
    // FindMember has tested its result already, but a member chosen by name may be of another
    // class than the reference wants.
    if (found && fits(found)) return found;
  }
  return nullptr;
}

}  // namespace kivo
