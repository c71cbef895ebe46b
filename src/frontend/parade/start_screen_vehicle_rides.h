#pragma once

#include "frontend/parade/start_screen_vehicle.h"

namespace kivo {

class ComponentContainer;

/// A patient on a gurney, pushed along the start screen by a doctor from the parade.
class StartScreenGurney : public StartScreenVehicle {
 public:
  static constexpr float GURNEY_SPEED = 5;
  static constexpr float TIME_UNTIL_NEXT_GURNEY = 2;
  /// The gurney rolls this far past the end marker, leaving its doctor behind.
  static constexpr float kPastEnd = 5;
  static constexpr float kShadowDx = 0.3f;
  static constexpr float kShadowY = -6.85f;
  static constexpr float kDoctorBehind = 2.4f;
  static constexpr float kDoctorY = -6.45f;

  float DoctorWalkSpeed = 10;
  Ref<ComponentContainer> DoctorParent;

  Ref<Character> CurrentDoctor() const { return doctor; }

 protected:
  void SetUpVehicles() override;
  void AfterFirstRider() override { GetDoctor(); }
  float Speed() const override { return GURNEY_SPEED; }
  float Wait() const override { return TIME_UNTIL_NEXT_GURNEY; }
  float EndX() const override;
  void MoveShadows() override;
  void WhileRiding() override { StartDoctor(); }
  void EndRide() override;
  Vector2 Seat(const Ref<Character>& patient, const Ref<WorldSurface>& surface) const override;
  void OnSeated(const Ref<Character>& patient) override;
  void RemoveRider() override;

 private:
  void GetDoctor();
  /// Sends the doctor walking after the gurney, towards the end marker at the gurney's pace.
  void StartDoctor();
  void RemoveDoctor();

  Ref<Character> doctor;
};

/// Two motorbikes, a blue and a red one, that take turns along the start screen, each rider in its helmet.
class StartScreenMotorBikes : public StartScreenVehicle {
 public:
  static constexpr float BIKE_SPEED = 5;
  static constexpr float TIME_UNTIL_NEXT_BIKE = 2;
  static constexpr float kShadowY = -6.85f;

 protected:
  void SetUpVehicles() override;
  float Speed() const override { return BIKE_SPEED; }
  float Wait() const override { return TIME_UNTIL_NEXT_BIKE; }
  void MoveShadows() override;
  void EndRide() override;
  void OnSeated(const Ref<Character>& biker) override;
  void RemoveRider() override;

 private:
  Ref<Item> blueBike, redBike, blueHelmet, redHelmet, currentHelmet;
  Ref<GameObject> blueBikeShadow, redBikeShadow;
};

/// Someone from the parade whizzes past on an office chair.
class StartScreenOfficeChairs : public StartScreenVehicle {
 public:
  static constexpr float CHAIR_SPEED = 5;
  static constexpr float TIME_UNTIL_NEXT_CHAIR = 1.5f;
  static constexpr float kShadowDx = 0.25f;
  static constexpr float kShadowY = -5.85f;

  Ref<GameObject> CharacterParent;

 protected:
  void SetUpVehicles() override;
  float Speed() const override { return CHAIR_SPEED; }
  float Wait() const override { return TIME_UNTIL_NEXT_CHAIR; }
  void MoveShadows() override;
  Ref<Character> BorrowRider() override;
  void OnSeated(const Ref<Character>& sitter) override;
  void RemoveRider() override;
  /// Off the seat, on its feet where it stood before the ride, its shadow back.
  void StandRiderUp();

  Vector3 characterStartPosition;
};

/// Children from the parade's reserved ones ride a row of skateboards in turn.
class StartScreenSkateboards : public StartScreenOfficeChairs {
 public:
  static constexpr float SKATEBOARD_SPEED = 8;
  static constexpr float TIME_UNTIL_NEXT_SKATEBOARD = 1.5f;
  static constexpr float kShadowY = -4.85f;

  List<std::string> skateboardStrings;

  int CurrentSkateboardIndex() const { return currentSkateboardIndex; }

 protected:
  void SetUpVehicles() override;
  float Speed() const override { return SKATEBOARD_SPEED; }
  float Wait() const override { return TIME_UNTIL_NEXT_SKATEBOARD; }
  void MoveShadows() override;
  void LateUpdate() override;
  void EndRide() override;
  Ref<Character> BorrowRider() override;
  Vector2 Seat(const Ref<Character>& rider, const Ref<WorldSurface>& surface) const override;
  void OnSeated(const Ref<Character>& skater) override;
  void RemoveRider() override;

 private:
  List<Ref<Item>> skateboards;
  int currentSkateboardIndex = 0;
  List<Ref<Character>> ridersToPutBack;
};

}  // namespace kivo
