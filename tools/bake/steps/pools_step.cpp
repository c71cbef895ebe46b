// The character and clothes pools copy what tells one template from their blank body onto a body built alike. Here
// every character and garment template is described for them, and one that is not built like the blank stops the bake.

#include "bake/bake.h"
#include "bake/bake_error.h"
#include "bake/data/composed_data.h"
#include "characters/character/character.h"
#include "characters/pools/character_pool.h"
#include "characters/pools/clothes_pool.h"
#include "core/items/item.h"
#include "engine/base/strings.h"
#include "engine/data/class_info.h"
#include "engine/data/field_type.h"
#include "engine/data/resources.h"
#include "engine/scene/application.h"
#include "render/animation/mesh_animation_asset.h"

namespace kivo::bake {
namespace {

constexpr const char* kCharacterCache = "Data/Character/CharacterPoolCache";
constexpr const char* kClothesCache = "Data/Character/ClothesPoolCache";

/// The value of the first component of this class, or a class derived from it.
const Node* ComponentOf(const Node& data, const std::type_info& type) {
  if (!data.IsMap()) return nullptr;
  const ClassInfo& wanted = ClassInfo::Of(type);
  for (const Node::Entry& entry : data.Entries()) {
    const ClassInfo* info = ClassInfo::Find(Split(entry.Key, '#')[0]);
    if (info && info->DerivesFrom(wanted)) return &entry.Value;
  }
  return nullptr;
}

bool IsGarment(const Node& data) {
  const Node* item = ComponentOf(data, typeid(Item));
  const Node* clothing = item ? item->Find("ClothingComponent") : nullptr;
  const Node* enabled = clothing ? clothing->Find("Enabled") : nullptr;
  return enabled && enabled->Bool();
}

/// One pool: where its blank lies, and where its description goes.
struct PoolSite {
  std::string blank;
  std::string cache;
};

/// Finds the pool's template and the paths it names; a pool that names no cache is given the usual one.
std::optional<PoolSite> FindPool(ComposedData& composed, const std::type_info& pool, const char* blankField,
                                 const char* cacheField, const char* defaultCache) {
  for (auto& [path, data] : composed.resources) {
    const Node* found = ComponentOf(data, pool);
    if (!found) continue;
    const Node* blank = found->Find(blankField);
    if (!blank || !blank->IsScalar()) found->Fail(fmt::format("a pool needs its {} by path", blankField));
    const Node* cache = found->Find(cacheField);
    if (cache && !cache->IsScalar()) cache->Fail("the bake writes this cache; name it by path");
    // Read before the pool's fields change, which moves them.
    PoolSite site{blank->Text(), cache ? cache->Text() : defaultCache};
    for (Node::Entry& entry : data.Entries()) {
      if (&entry.Value == found) entry.Value.Set(cacheField, Node::FromText(site.cache));
    }
    return site;
  }
  return std::nullopt;
}

Ref<GameObject> LoadTemplate(const std::string& path) {
  const Ref<GameObject> loaded = Resources::Load<GameObject>(path);
  if (!loaded) Raise("{} is no template", path);
  return loaded;
}

template <class Described, class Owner>
List<Described> DescribeAll(Bake& bake, const ComposedData& composed, const Ref<GameObject>& blank,
                            bool (*isOne)(const Node&)) {
  List<Described> all;
  for (const auto& [path, data] : composed.resources) {
    if (!isOne(data)) continue;
    try {
      const Ref<GameObject> made = LoadTemplate(path);
      if (const std::string mismatch = FindStructureMismatch(blank, made); !mismatch.empty()) {
        Raise("{} is not built like the pool's blank {}: {}", path, blank->TemplatePath(), mismatch);
      }
      all.Add(Described::Describe(made->GetComponent<Owner>()));
    } catch (const std::exception& fault) {
      bake.Report(BakeError(bake.Content() / (path + ".yaml"), fault.what()));
    }
  }
  return all;
}

bool IsCharacter(const Node& data) { return ComponentOf(data, typeid(Character)) != nullptr; }

Node AssetNode(const char* className, const char* field, Node list) {
  Node fields = Node::MakeMap();
  fields.Set(field, std::move(list));
  Node asset = Node::MakeMap();
  asset.Set(className, std::move(fields));
  return asset;
}

void DescribePooledTemplates(Bake& bake) {
  ComposedData& composed = bake.Shared<ComposedData>();
  const std::optional<PoolSite> characters =
      FindPool(composed, typeid(CharacterPool), "CharacterBlueprint", "CharacterPoolCache", kCharacterCache);
  const std::optional<PoolSite> clothes =
      FindPool(composed, typeid(ClothesPool), "clothesBlueprint", "clothesPoolCache", kClothesCache);
  if (!characters && !clothes) return;

  Application::SetPlaying(false);
  for (const auto& [path, data] : composed.resources) Resources::Provide(path, data);
  if (characters) {
    const List<PooledCharacter> described =
        DescribeAll<PooledCharacter, Character>(bake, composed, LoadTemplate(characters->blank), &IsCharacter);
    composed.resources[characters->cache] =
        AssetNode("CharacterPoolCache", "PooledCharacters", FieldType<List<PooledCharacter>>::Dump(described));
  }
  if (clothes) {
    const List<PooledClothes> described =
        DescribeAll<PooledClothes, Item>(bake, composed, LoadTemplate(clothes->blank), &IsGarment);
    composed.resources[clothes->cache] =
        AssetNode("ClothesPoolCache", "PooledClothes", FieldType<List<PooledClothes>>::Dump(described));
  }
  Resources::Rescan();
}

}  // namespace

REGISTER_BAKE_STEP("pools", 640, DescribePooledTemplates);

}  // namespace kivo::bake
