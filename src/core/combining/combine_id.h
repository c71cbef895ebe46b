#pragma once

namespace kivo {

/// The kind of ingredient that an item is, for recipes, machines and hungry pets.
enum class CombineIDEnum {
  None = -1,
  // clang-format off
  Tomato, Tortillas, Pasta, Shrimp, Tofu, BurgerBread, Steak, Cucumber, Fish, Rice, Sausage, Baguette, Potato, Chicken,
  Cheese, Brie, Egg, Leek, Dough, HotDogBun, Milk, Corn, SoyBean, Wheat, Orange, Strawberry, Cocoa, Poop, GrainForage,
  LoafBread, StrawberryJam, BlueberryJam, Seed, BlueBerry, Pumpkin, Sugar, Bacon, Sauce, Macaroni, Sallad,
  BrusselSprout, Beans, Squid, Crab, Lobster, Lemon, SpaceFruitPink, SpaceFruitPurple, SpaceFruitGreen, Coconut,
  Pineapple, RottenMush, MoldyTomato, Worms, Cloudberry, Crepe, NutCreme, Tooth, Money, PitaBread, Chickpeas,
  // clang-format on
};

}  // namespace kivo
