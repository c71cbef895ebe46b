/*
 * Tests gift presents in a scene: how they lay out their contents, wrap themselves and keep the
 * saved state in step. The fixture builds a small chain of resources tied by one id: the library
 * lists the gift, the gift names the ball and its position, and the ball names the gift it belongs
 * to. A test stores the gift's state first and adds the present afterwards, since the present acts
 * on that state. Steps then let the objects start, and the test compares the scene with the save
 * data.
 */
#include <gtest/gtest.h>

#include "core/items/item.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scenes.h"
#include "online/gifts/gift.h"
#include "online/gifts/gift_behaviour.h"
#include "online/gifts/gift_serialization_manager.h"
#include "support/fingers.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using namespace std::chrono;
using State = GiftSaveState::GiftState;

constexpr const char* kGift = "teddy_190315";

class GiftObjects : public testing::Test {
 protected:
  GiftObjects() {
    GiftSerializationManager::Unload();
    test::AddCamera();
    test::AddResource("test/ball", std::string("{name: Ball, from: items/base/item, art: food/apple, SubGiftBehaviour: "
                                               "{SubGiftIndex: 0, GiftID: ") +
                                       kGift + "}}");
    test::AddResource("test/wrapper",
                      "{name: Wrapper, from: items/base/item, art: food/apple, Item: {WrappingComponent: {Enabled: "
                      "true}}}");
    test::AddResource(std::string("gifts/") + kGift,
                      "{Gift: {ContainerGiftContents: [{OnResetLocalPosition: [1, 0.5], Prefab: test/ball}]}}");
    test::AddResource("GiftLibrary",
                      std::string("{GiftLibrary: {commonWrappings: [test/wrapper], gifts: [gifts/") + kGift + "]}}");
    test::AddObjects("{name: Package, ResourcePackageGeneral: {}}");
  }
  ~GiftObjects() override { GiftSerializationManager::Unload(); }

  // ContainerTransform is the present itself, so its contents become its direct children.
  static Ref<Item> AddPresent() {
    const Ref<GameObject> present = test::AddObjects(
        std::string("{name: Present, from: items/base/item, art: food/apple, GiftBehaviour: {GiftID: ") + kGift +
        ", ContainerTransform: .}}");
    return present->GetComponent<Item>();
  }

  static List<Ref<Item>> Balls() {
    List<Ref<Item>> balls;
    // Inactive items count too, because a wrapped present is switched off and takes its contents
    // with it.
    for (const Ref<Item>& item : FindAllInScene<Item>(Inactive::Include)) {
      if (item->GetObject()->Name().starts_with("Ball")) balls.Add(item);
    }
    return balls;
  }
};

TEST_F(GiftObjects, AnOpenedGiftLaysOutItsContentsOnceAndPutsBackWhatWasThrownAway) {
  GiftSerializationManager::SaveGift(kGift, State::Opened, year(2019) / 3 / 15, false);
  const Ref<Item> present = AddPresent();
  EXPECT_FALSE(present->StartWrappedPrefabReference.HasReference());
  test::Step(5);
  ASSERT_EQ(Balls().Count(), 1);
  const Ref<GameObject> ball = Balls()[0]->GetObject();
  EXPECT_EQ(ball->Parent(), present->GetObject());
  // Both numbers come from OnResetLocalPosition in the fixture's gift.
  EXPECT_FLOAT_EQ(ball->LocalPosition().x, 1);
  EXPECT_FLOAT_EQ(ball->LocalPosition().y, 0.5f);
  EXPECT_TRUE(GiftSerializationManager::IsSubGiftActive(kGift, 0));

  // Thrown away during play: it is marked gone, and comes again with the next start of its gift.
  Destroy(ball);
  test::Step();
  EXPECT_FALSE(GiftSerializationManager::IsSubGiftActive(kGift, 0));
  Destroy(present->GetObject());
  test::Step();
  // Stored as false at the top, the flag is set by now, and the next present lays out its ball
  // again.
  EXPECT_TRUE(GiftSerializationManager::SaveData().Gifts.Find(kGift)->IsReset);
  AddPresent();
  test::Step(5);
  EXPECT_EQ(Balls().Count(), 1);
}

TEST_F(GiftObjects, AnUnopenedGiftHoldsItsContentsWhenItWrapsItselfAtItsStart) {
  GiftSerializationManager::SaveGift(kGift, State::Unopened, year(2019) / 3 / 15, false);
  const Ref<Item> present = AddPresent();
  test::Step(5);
  EXPECT_FALSE(present->GetObject()->ActiveInHierarchy()) << "wrapped";
  // The present is switched off by now, yet its ball was laid out and lies below it.
  ASSERT_EQ(Balls().Count(), 1);
  EXPECT_TRUE(Balls()[0]->GetObject()->IsAtOrBelow(present->GetObject()));
  EXPECT_TRUE(GiftSerializationManager::IsSubGiftActive(kGift, 0));
}

TEST_F(GiftObjects, AnUnopenedGiftAsksForItsWrapping) {
  GiftSerializationManager::SaveGift(kGift, State::Unopened, year(2019) / 3 / 15, false);
  const Ref<Item> present = AddPresent();
  // No step has run, so adding the present is enough to set this. The library has a single common
  // wrapping, which makes the choice certain.
  EXPECT_EQ(present->StartWrappedPrefabReference.GetPath(), "test/wrapper");
  // Called by hand, without a wrapper ever being opened, to see that unwrapping reaches the save
  // data.
  present->GetComponent<GiftBehaviour>()->OnUnwrapped();
  EXPECT_FALSE(GiftSerializationManager::IsWrapped(kGift));
}

TEST_F(GiftObjects, ItsContentsStayInItAboveASurfaceAndSortWithIt) {
  // A thing that drops onto what is below it at its start, laid out in a gift that stands on a shelf.
  test::AddResource("test/ball", std::string("{name: Ball, from: items/base/thing, art: food/apple, SubGiftBehaviour: "
                                             "{SubGiftIndex: 0, GiftID: ") +
                                     kGift + "}}");
  // The shelf is in place before the present, so the ball finds a surface when it starts.
  test::AddObjects("{name: Shelf, from: world/base/surface, with: {area: [0, -0.1, 20, 0.2], kind: Shelf}}");
  GiftSerializationManager::SaveGift(kGift, State::Opened, year(2019) / 3 / 15, false);
  const Ref<Item> present = AddPresent();
  test::Step(10);
  ASSERT_EQ(Balls().Count(), 1);
  const Ref<GameObject> ball = Balls()[0]->GetObject();
  // Had the ball gone over to the shelf, its parent would no longer be the present.
  EXPECT_EQ(ball->Parent(), present->GetObject());
  EXPECT_FLOAT_EQ(ball->LocalPosition().x, 1);
  EXPECT_NEAR(ball->Position().z, present->GetObject()->Position().z, 1) << "sorted with its gift, not far behind";
}

}  // namespace
}  // namespace kivo
