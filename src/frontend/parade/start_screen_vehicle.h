#pragma once

#include <string>

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class Character;
class GameObject;
class Item;
class StartScreenCharacters;
class WorldSurface;

/// What the start screen's vehicles share: each rolls from the start marker to the end marker with a rider borrowed
/// from the character parade, then waits at the start and takes the next rider.
class StartScreenVehicle : public Behaviour {
 public:
  Ref<GameObject> ShadowPrefab;
  Ref<GameObject> StartPosition;
  Ref<GameObject> EndPosition;

  /// The vehicle on the road now, and whoever rides it (none when the parade had nobody to lend).
  Ref<Item> CurrentVehicle() const { return current; }
  Ref<Character> CurrentRider() const { return rider; }

 protected:
  void Start() override;
  void Update() override;

  /// Makes the vehicles and the shadow; the parade has started.
  virtual void SetUpVehicles() = 0;
  /// After the first rider has been seated.
  virtual void AfterFirstRider() {}
  virtual float Speed() const = 0;
  virtual float Wait() const = 0;
  virtual float EndX() const;
  /// Where the shadow goes while the vehicle waits or rides.
  virtual void MoveShadows() = 0;
  /// Every frame of a ride.
  virtual void WhileRiding() {}
  virtual void EndRide();
  virtual Ref<Character> BorrowRider();
  virtual Vector2 Seat(const Ref<Character>& seated, const Ref<WorldSurface>& surface) const;
  virtual void OnSeated(const Ref<Character>& rider) {}
  virtual void RemoveRider();

  /// Makes an item of the start screen that nobody can pick up; `tap` switches it on silently, without its loop.
  Ref<Item> SetUpItem(const std::string& path, bool tap, bool sortUnderOwn);
  Ref<GameObject> InitShadow();
  void GetRider();
  void ShowShadowAt(const Ref<GameObject>& at, const Ref<Item>& vehicle, float dx, float y) const;
  void ReturnToStart();
  static void MoveVehicle(const Ref<Item>& vehicle, Vector2 to);

  Ref<StartScreenCharacters> startScreenCharacters;
  Ref<Item> current;
  Ref<Character> rider;
  Ref<GameObject> shadow;
  float timer = 0;

 private:
  Routine SetUp();
  bool ready = false;
};

}  // namespace kivo
