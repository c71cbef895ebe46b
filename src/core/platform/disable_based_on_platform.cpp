#include "engine/data/register.h"

namespace kivo {

/// Hides what is meant for another kind of device.
class DisableBasedOnPlatform : public Behaviour {
 public:
  enum class Platform { Android, iOS };

  Platform keepEnabledOn = Platform::Android;

 protected:
  void Awake() override {
    if (keepEnabledOn != Platform::Android) GetObject()->SetActive(false);
  }
};

REGISTER_COMPONENT(DisableBasedOnPlatform, Behaviour, keepEnabledOn);

}  // namespace kivo
