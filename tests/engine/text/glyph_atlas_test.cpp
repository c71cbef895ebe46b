#include "engine/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"
#include "engine/scene/asset.h"
#include "engine/text/typeface.h"

namespace kivo {
namespace {

// The picture of glyphs is as high as its rows need. As it grows, a mesh already handed to the frame samples the same
// texels as before, and a mesh made afterwards finds its glyphs where they were.
TEST(GlyphAtlas, GrowsAsRowsFillAndMeshesShownSampleTheSameTexels) {
  Font::SetFolder("/usr/share/fonts");
  const TextLayout first = LayOutText("Kivo", {.font = Font("Fonts/Regular")});
  const Ref<Mesh> shown = MakeAsset<Mesh>();
  GlyphAtlas::AddQuads(*shown, first, {0, 0}, 1);
  GlyphAtlas::Shown(shown);
  const int height = GlyphAtlas::Height();
  ASSERT_EQ(GlyphAtlas::GetTexture()->Height(), height);
  ASSERT_LT(height, 1024);
  const List<Vector2> before = shown->Uv();
  const int generation = GlyphAtlas::Generation();

  // Glyphs enough for more rows than the picture has.
  std::string many;
  for (char c = '!'; c <= '~'; ++c) many += c;
  const TextLayout more = LayOutText(many + " " + many, {.font = Font("Fonts/Bold")});
  const Ref<Mesh> later = MakeAsset<Mesh>();
  GlyphAtlas::AddQuads(*later, more, {0, 0}, 1);
  EXPECT_GT(GlyphAtlas::Height(), height);
  EXPECT_EQ(GlyphAtlas::GetTexture()->Height(), GlyphAtlas::Height());
  EXPECT_EQ(GlyphAtlas::Generation(), generation);

  const auto texels = [](const Vector2& uv) { return Vector2(uv.x * 2048, uv.y * GlyphAtlas::Height()); };
  ASSERT_EQ(shown->Uv().Count(), before.Count());
  for (int at = 0; at < before.Count(); ++at) {
    EXPECT_EQ(texels(shown->Uv()[at]), Vector2(before[at].x * 2048, before[at].y * height)) << at;
  }
  // The same glyphs again sample what the shown mesh samples.
  const Ref<Mesh> again = MakeAsset<Mesh>();
  GlyphAtlas::AddQuads(*again, first, {0, 0}, 1);
  EXPECT_EQ(again->Uv(), shown->Uv());
  // Every quad of the later mesh lies within the picture.
  for (const Vector2& uv : later->Uv()) EXPECT_LE(uv.y, 1.0f);
}

}  // namespace
}  // namespace kivo
