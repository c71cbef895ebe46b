/*
 * Checks the shared cache that turns a `ResourceID` into one `SVGMesh` for its users. Acquiring
 * builds or finds an entry and counts a user, releasing only lowers the count, and flushing is
 * what removes entries. Meshes can also be built ahead of use, through queued requests or through
 * a place's list in `PlaceArt`. The cache is a single instance and the tests compare absolute
 * counts, so they rely on finding it empty.
 */
#include "render/vector/svg_mesh_resource.h"

#include <gmock/gmock.h>

#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "render/vector/art_bundles.h"
#include "render/vector/place_art.h"
#include "render/vector/svg_mesh.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using ResourceID = SVGMeshResource::ResourceID;

ResourceID Key(std::string_view art) { return SVGMeshResource::Reference::Named(art).ToResourceID(); }

TEST(MeshCache, SharesOneMeshAmongItsUsersAndKeepsItUntilAFlushFindsItUnused) {
  SVGMeshResource& cache = SVGMeshResource::Instance();
  const ResourceID apple = Key("food/apple");
  const std::shared_ptr<SVGMesh> mesh = cache.AcquireResource(apple);
  ASSERT_TRUE(mesh && mesh->Mesh());
  EXPECT_EQ(cache.AcquireResource(apple), mesh) << "built once";
  cache.ReleaseResource(apple);
  cache.ReleaseResource(apple);
  // One release more than there were acquires. Were the count to fall to -1, the next acquire
  // would bring it to 0 and the flush after it would drop a mesh that is in use.
  cache.ReleaseResource(apple);
  EXPECT_EQ(cache.CacheCount(), 1) << "nobody uses it, but it stays";

  EXPECT_EQ(cache.AcquireResource(apple), mesh) << "a release never goes below none";
  cache.FlushCache();
  EXPECT_EQ(cache.CacheCount(), 1) << "in use";
  cache.ReleaseResource(apple);
  cache.FlushCache();
  EXPECT_EQ(cache.CacheCount(), 0);
  // Unloading empties the `SVGMesh`, while the shared pointer keeps the object itself alive. A
  // holder must therefore expect `Mesh()` to become null.
  EXPECT_FALSE(mesh->Mesh()) << "unloaded, though whoever still holds it keeps a valid object";
}

TEST(MeshCache, ABundleFlushTakesThatBundleWhetherInUseOrNot) {
  SVGMeshResource& cache = SVGMeshResource::Instance();
  ASSERT_TRUE(cache.AcquireResource(Key("food/apple")));
  ASSERT_TRUE(cache.AcquireResource(Key("ui/back")));
  // Neither entry has been released. Naming a bundle overrides the count of users for that bundle,
  // and entries of the other one are left alone.
  cache.FlushCache(false, 1);
  EXPECT_EQ(cache.CacheCount(), 1);
  EXPECT_TRUE(cache.AcquireResource(Key("ui/back"))) << "the shared bundle's entry stayed";
  cache.FlushCache(true);
  EXPECT_EQ(cache.CacheCount(), 0);
}

TEST(MeshCache, KeysCompareByBundleSlotVariantAndMaterialName) {
  const uint32_t art = Key("food/apple").Filename32;
  // Makes a new material at each call, so two keys with the same name hold different objects. They
  // can only be equal if the name is compared and not the pointer.
  const auto named = [](std::string_view name) {
    const Ref<Material> material = Material::Create("Custom/Opaque");
    material->SetName(std::string(name));
    return material;
  };
  const ResourceID plain{kAppBundle, art};
  struct Case {
    ResourceID other;
    bool equal;
  };
  // Each row differs from `plain` in one respect. The first is equal although its bundle has
  // another name, because bundles compare by the slot they belong to.
  const Case cases[] = {
      {{"AnotherApp", art}, true},
      {{kSharedBundle, art}, false},
      {{kAppBundle, art, SVGToleranceLevel::HighDetail}, false},
      {{kAppBundle, art, SVGToleranceLevel::Default, nullptr, true}, false},
      {{kAppBundle, art, SVGToleranceLevel::Default, named("Shiny")}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plain == c.other, c.equal) << c.other.ToString();
    // Equal keys must hash alike, or a hashed lookup would miss an entry that is there.
    if (c.equal) EXPECT_EQ(ResourceID::Hash()(plain), ResourceID::Hash()(c.other));
  }
  const ResourceID shiny{kAppBundle, art, SVGToleranceLevel::Default, named("Shiny")};
  EXPECT_EQ(shiny, (ResourceID{kAppBundle, art, SVGToleranceLevel::Default, named("Shiny")}));

  SVGMeshResource& cache = SVGMeshResource::Instance();
  // A key that names no graphic gives null and leaves no entry behind.
  EXPECT_FALSE(cache.AcquireResource({"", art}));
  EXPECT_FALSE(cache.AcquireResource({kAppBundle, 0}));
  EXPECT_EQ(cache.CacheCount(), 0);
}

TEST(MeshCache, QueuedRequestsAreBuiltOneACallAndAForcedOneRebuilds) {
  SVGMeshResource& cache = SVGMeshResource::Instance();
  EXPECT_FALSE(cache.ProcessRequest());
  for (const char* art : {"food/apple", "food/apple_bottom", "food/apple_slice"})
    cache.SubmitMeshCacheRequest({Key(art)});
  // The result tells whether more requests wait, not whether one was built: the third call builds
  // the last graphic and returns false.
  EXPECT_TRUE(cache.ProcessRequest());
  EXPECT_TRUE(cache.ProcessRequest());
  EXPECT_FALSE(cache.ProcessRequest());
  EXPECT_EQ(cache.CacheCount(), 3);

  const std::shared_ptr<SVGMesh> shown = cache.AcquireResource(Key("food/apple"));
  cache.SubmitMeshCacheRequest({Key("food/apple")});
  cache.ProcessRequest();
  EXPECT_TRUE(shown->Mesh()) << "a cached graphic is not built again";
  // The second field forces a rebuild. The old mesh is unloaded even though `shown` holds it, and
  // the next acquire gives a new object.
  cache.SubmitMeshCacheRequest({Key("food/apple"), true});
  cache.ProcessRequest();
  EXPECT_FALSE(shown->Mesh()) << "a forced request unloads it even in use";
  EXPECT_NE(cache.AcquireResource(Key("food/apple")), shown);
}

// A place's list as the playtest writes it reads back as the same graphics, and each frame of a fade builds a piece.
TEST(MeshCache, APlacesListReadsBackAsWrittenAndIsBuiltInPieces) {
  SVGMeshResource& cache = SVGMeshResource::Instance();
  cache.FlushCache(true);
  const Ref<Material> own = Material::Create("Custom/Opaque");
  own->SetName("own");
  const List<ResourceID> asked = {Key("food/apple"),
                                  Key("food/apple_slice"),
                                  {kAppBundle, Key("food/apple").Filename32, SVGToleranceLevel::Default, nullptr, true},
                                  {kAppBundle, Key("food/apple_bottom").Filename32, SVGToleranceLevel::Default, own}};
  test::AddResource("Art/Listed", PlaceArt::Describe(asked));
  // Built before the list is read, so the apple is not queued. Of the four graphics asked for,
  // that leaves the slice and the masked apple.
  cache.Prepare(Key("food/apple"));
  PlaceArt::Expect("Listed");
  EXPECT_EQ(PlaceArt::Waiting(), 2) << "the slice and the masked apple; the apple is built, and a list cannot name "
                                       "a material of its own";
  EXPECT_TRUE(PlaceArt::BuildFor(0)) << "at least one, then the time is up";
  EXPECT_EQ(PlaceArt::Waiting(), 1);
  // The first call, with no time at all, built one of the two. This one builds the other, and
  // false says that nothing is left.
  EXPECT_FALSE(PlaceArt::BuildFor(1));
  for (const ResourceID& id : std::span(asked).first(3)) EXPECT_TRUE(cache.IsBuilt(id)) << id.ToString();
  EXPECT_FALSE(cache.IsBuilt(asked[3]));
  // Empties the cache by force, so that the meshes built here do not count in a later test.
  cache.FlushCache(true);
}

}  // namespace
}  // namespace kivo
