/*
 * Checks how WebImage downloads a picture, scales it into its view, swaps it with the loader and
 * frees the textures it made. A route draws pictures in the size named in the address, so a test
 * picks the shape it needs. LoadAndWait starts the download and steps ten frames, after which the
 * tests read scale and activity, or see whether a reference to a texture still holds.
 */
#include <gtest/gtest.h>

#include "engine/graphics/image.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/scene/lifecycle.h"
#include "engine/web/local_routes.h"
#include "online/web/web_image.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

constexpr const char* kPictures = "https://pictures.example";

/// The shipped view of 3 by 3 units with its image and loader, and pictures of any size on a web address.
class WebImageTest : public testing::Test {
 protected:
  WebImageTest() {
    LocalRoutes::Serve(kPictures, [](const HttpRequest& request) {
      // For an address ending in /400x200 this is "400x200", which the x splits into a width of
      // 400 and a height of 200.
      const std::string size = request.Url.substr(std::string(kPictures).size() + 1);
      const int width = std::stoi(size.substr(0, size.find('x')));
      const int height = std::stoi(size.substr(size.find('x') + 1));
      // Encoded as a real PNG, so the component's decoding is tested as well.
      const std::vector<uint8_t> png = Image(width, height).EncodePng();
      return HttpResponse{.Status = 200, .Body = std::string(png.begin(), png.end())};
    });
    test::AddObjects("{name: Managers, KivoUIManager: {}}");
    const Ref<GameObject> root = test::AddObjects("{name: View, from: frontend/web_image}");
    web = root->GetComponent<WebImage>();
    imageObject = root->Find("Image");
    loaderObject = root->Find("Loader");
  }
  // The route is registered outside the fixture and would outlive it.
  ~WebImageTest() override { LocalRoutes::Remove(kPictures); }

  void LoadAndWait(const std::string& url) {
    web->SetURL(url);
    web->Load();
    test::Step(10);
  }

  Ref<WebImage> web;
  Ref<GameObject> imageObject;
  Ref<GameObject> loaderObject;
};

TEST_F(WebImageTest, APictureFitsTheViewWithoutDistortion) {
  LoadAndWait(std::string(kPictures) + "/400x200");
  // The picture is twice as wide as high: its width fills the 3 units and its height becomes 3 *
  // 200 / 400 = 1.5. The second picture turns this round.
  EXPECT_FLOAT_EQ(imageObject->LocalScale().x, 3);
  EXPECT_FLOAT_EQ(imageObject->LocalScale().y, 1.5f);
  EXPECT_TRUE(imageObject->ActiveSelf());
  EXPECT_FALSE(loaderObject->ActiveSelf());
  LoadAndWait(std::string(kPictures) + "/200x400");
  EXPECT_FLOAT_EQ(imageObject->LocalScale().x, 1.5f);
  EXPECT_FLOAT_EQ(imageObject->LocalScale().y, 3);
}

TEST_F(WebImageTest, ARelativeAddressDownloadsNothingAndTheLoaderStays) {
  test::ExpectLog("Web image url pictures/400x200 is not valid");
  LoadAndWait("pictures/400x200");
  // The ten steps have passed by now, so a download would have had time to replace the loader.
  EXPECT_TRUE(loaderObject->ActiveSelf());
  EXPECT_FALSE(imageObject->ActiveSelf());
}

TEST_F(WebImageTest, OnlyThePicturesItMadeAreFreedTheReplacedOneAtOnceTheLastAtTheEnd) {
  const Ref<Texture> shared = MakeAsset<Texture>(2, 2);
  // Shown by the component's renderer but not made by the component, so it must outlive it.
  imageObject->GetComponent<MeshRenderer>()->OwnMaterial()->SetMainTexture(shared);
  LoadAndWait(std::string(kPictures) + "/40x20");
  // Holding a Ref does not keep the texture alive; the Ref turns false once the texture is
  // destroyed, and the checks below read just that.
  const Ref<Texture> first = web->OwnTexture();
  ASSERT_TRUE(first);
  EXPECT_TRUE(shared) << "the template's picture was not this component's to free";
  LoadAndWait(std::string(kPictures) + "/20x40");
  EXPECT_FALSE(first) << "the replaced picture is freed";
  const Ref<Texture> last = web->OwnTexture();
  Destroy(web->GetObject());
  // One step lets the destruction run its course before the references are checked.
  test::Step();
  EXPECT_FALSE(last);
  EXPECT_TRUE(shared);
}

TEST_F(WebImageTest, AComponentThatDownloadedNothingFreesNothing) {
  const Ref<Texture> shared = MakeAsset<Texture>(2, 2);
  imageObject->GetComponent<MeshRenderer>()->OwnMaterial()->SetMainTexture(shared);
  Destroy(web->GetObject());
  test::Step();
  EXPECT_TRUE(shared);
}

}  // namespace
}  // namespace kivo
