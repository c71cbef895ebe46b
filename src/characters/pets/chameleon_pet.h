#pragma once

#include "characters/pets/serializable_pet.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

struct ColorHSV;

/// A pet that takes on the colours of what it eats and drinks.
class ChameleonPet : public Pet {
 public:
  class SerializableChameleonPet;

  /// The colours of the body and of its pattern that it shows, or is heading for.
  Color targetPrimaryColor = Color32(87, 217, 158);
  Color targetSecondaryColor = Color32(255, 217, 80);
  bool isRainbow = false;
  Color currentPrimaryColor;
  Color currentSecondaryColor;

  void SetChameleonColors(Color color1, Color color2);
  void HandleMouthEat(const Ref<ComponentContainer>& eaten);
  void HandleMouthDrink(const Liquid& liquid);
  Routine ShiftColor(Color newPrimaryColor, Color newSecondaryColor);
  static ColorHSV UpdateRainbowColor(ColorHSV hsv);
  static float BezierBlend(float progress) { return progress * progress * (3 - 2 * progress); }
  static float QuadEaseOut(float progress) { return 1 - (1 - progress) * (1 - progress); }

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void StartShift(Color primary, Color secondary);

  Routine shiftColorCoroutine;
};

/// A pet's record with the colours the chameleon has taken on.
class ChameleonPet::SerializableChameleonPet : public Pet::SerializablePet {
 public:
  Color32 primaryColor;
  Color32 secondaryColor;
  bool isRainbow = false;

  DECLARE_KEPT_OBJECT_RECORD();
};

}  // namespace kivo
