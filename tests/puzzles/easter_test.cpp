#include <gtest/gtest.h>

#include "core/identity/id_component.h"
#include "puzzles/secrets/easter.h"

namespace kivo {
namespace {

TEST(Easter, TheTriggerIsBuiltFromTheSameIdentityHashOnEveryMachine) {
  // The scene title's hash, as saved worlds of version 19 and below wrote it, and the id within the scene: numbers
  // that fit an unsigned 32-bit text, so that a stack of three can match a text of three.
  EXPECT_EQ(Easter::LegacyIdentityHash(IDcomponent("SkiResort", 397)), 1818684156u);
  EXPECT_EQ(Easter::LegacyIdentityHash(IDcomponent("SkiResort", 400)), 1818684159u);
  EXPECT_EQ(Easter::LegacyIdentityHash(IDcomponent("Home", 12)), 69924530u + 12u);
}

}  // namespace
}  // namespace kivo
