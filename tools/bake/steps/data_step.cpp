// The content's YAML becomes templates, assets and scenes, each of which is then loaded once as a check.

#include <set>

#include "bake/art/art_index.h"
#include "bake/bake.h"
#include "bake/data/composed_data.h"
#include "core/objects/component_container.h"
#include "engine/base/strings.h"
#include "engine/data/composer.h"
#include "engine/data/field_type.h"
#include "engine/data/made_by_code.h"
#include "engine/data/register.h"
#include "engine/data/resources.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "engine/storage/paths.h"

namespace kivo::bake {

/// What data files may ask of one graphic: around what it paints, its frames, and each mark's area and, for an
/// outline, its corners, by the mark's id.
struct ArtFacts {
  Bounds bounds;
  int frames = 1;
  OrderedMap<std::string, Bounds> marks;
  OrderedMap<std::string, List<Vector2>> points;
};

namespace {

constexpr std::string_view kBootScene = "Boot";

Bounds AreaOf(const Rect& area) { return Bounds(area.Center(), area.Size()); }

/// The graphics' facts under their names, in the order of the names.
Node DescribeArt(const ArtIndex& index) {
  OrderedMap<std::string, ArtFacts> all;
  for (const std::string& name : index.Names()) {
    const ArtInfo& info = *index.Find(name);
    ArtFacts& facts = all.Add(name, {.bounds = AreaOf(info.bounds), .frames = info.frame_count});
    for (const auto& [id, mark] : info.marks) {
      facts.marks.Add(id, AreaOf(ToRect(mark.box)));
      if (!mark.points.empty()) facts.points.Add(id, List<Vector2>(mark.points.begin(), mark.points.end()));
    }
  }
  return FieldType<OrderedMap<std::string, ArtFacts>>::Dump(all);
}

/// Whether the message begins with a place in the subject's own file, which names it already.
bool LiesIn(std::string_view message, std::string_view subject) {
  const std::string_view where = message.substr(0, message.find(": "));
  const std::string file = fmt::format("{}.yaml:", subject);
  const std::size_t at = where.find(file);
  return at != std::string_view::npos && (at == 0 || where[at - 1] == '/');
}

/// A fault in a base shows in everything made from it; it is reported once, with the first thing that it showed in
/// when that is another file.
class Faults {
 public:
  explicit Faults(Bake& bake) : bake_(bake) {}

  void Try(const std::string& subject, auto work) {
    try {
      work();
    } catch (const std::exception& fault) {
      const std::string message = fault.what();
      if (!seen_.insert(Split(message, '\n')[0]).second) return;
      bake_.Report(LiesIn(message, subject) ? Exception(message)
                                            : Exception(fmt::format("{}\n  for {}", message, subject)));
    }
  }

 private:
  Bake& bake_;
  std::set<std::string> seen_;
};

void ComposeData(Bake& bake) {
  const Node art = DescribeArt(bake.Shared<ArtIndex>());
  bake.Write("art_facts.data", art.Pack());
  Composer composer(art);
  composer.AddFolder(bake.Content(), [&](const std::exception& fault) { bake.Report(fault); });
  ComposedData& composed = bake.Shared<ComposedData>();
  Faults faults(bake);
  for (const std::string& path : composer.Paths()) {
    faults.Try(path, [&] {
      Node data = composer.Compose(path);
      const Node* scene = data.Find("scene");
      if (!scene) return void(composed.resources.emplace(path, std::move(data)));
      if (!composed.scenes.emplace(scene->Text(), ComposedData::Scene{path, data}).second)
        scene->Fail("this scene exists already");
    });
  }
}

void WriteData(Bake& bake) {
  const ComposedData& composed = bake.Shared<ComposedData>();
  for (const auto& [path, data] : composed.resources) bake.Write(fmt::format("resources/{}.data", path), data.Pack());
  List<std::string> build_list;
  for (const auto& [path, scene] : composed.scenes) {
    bake.Write(fmt::format("scenes/{}.data", path), scene.data.Pack());
    build_list.Insert(path.ends_with(kBootScene) ? 0 : build_list.Count(), path);
  }
  if (!build_list.empty()) bake.Write("scenes/build_list.txt", Join(build_list, "\n") + "\n");
}

void NoteComponents(const Node& object, std::set<const ClassInfo*>& used) {
  for (const auto& [key, value] : object.Entries()) {
    for (const ClassInfo* info = ClassInfo::Find(Split(key, '#')[0]); info; info = info->base) used.insert(info);
    if (key != "children") continue;
    for (const Node& child : value.Items()) NoteComponents(child, used);
  }
}

void ReportUnusedComponents(Bake& bake, const ComposedData& composed) {
  std::set<const ClassInfo*> used;
  for (const auto& [path, data] : composed.resources) NoteComponents(data, used);
  for (const auto& [path, scene] : composed.scenes) NoteComponents(scene.data, used);
  // What the game adds by itself needs no scene; it is listed apart, so that the report names only what is missing.
  const List<const ClassInfo*> made_by_code = ClassesMadeByCode();
  List<std::string> unused, unplaced_by_design;
  for (const ClassInfo* info : ClassInfo::All()) {
    if (info->kind != ClassInfo::Kind::Component || !info->create || used.contains(info)) continue;
    (made_by_code.Contains(info) ? unplaced_by_design : unused).Add(info->name);
  }
  unused.Sort();
  unplaced_by_design.Sort();
  bake.Write("reports/unused_components.txt", Join(unused, "\n") + "\n");
  bake.Write("reports/made_by_code_components.txt", Join(unplaced_by_design, "\n") + "\n");
}

void CheckData(Bake& bake) {
  Application::SetPlaying(false);
  ComponentContainer::RefuseDeadParts = true;
  Paths::SetContentFolder(bake.Out());
  Resources::Rescan();
  const ComposedData& composed = bake.Shared<ComposedData>();
  Faults faults(bake);
  for (const auto& [path, data] : composed.resources)
    faults.Try(path, [&] { Resources::LoadAny(path, typeid(Object)); });
  for (const auto& [path, scene] : composed.scenes) {
    faults.Try(scene.source, [&] { Loader::LoadRoots(scene.data); });
    for (const Ref<GameObject>& root : List(Scenes::Roots())) DestroyImmediate(root);
  }
  ComponentContainer::RefuseDeadParts = false;
  ReportUnusedComponents(bake, composed);
}

}  // namespace

REGISTER_BAKE_STEP("templates", 600, ComposeData);
REGISTER_BAKE_STEP("data", 700, WriteData);
REGISTER_BAKE_STEP("references", 800, CheckData);

}  // namespace kivo::bake

namespace kivo {
REGISTER_STRUCT(bake::ArtFacts, bounds, frames, marks, points);
}  // namespace kivo
