#pragma once

#include <filesystem>

namespace kivo {

/// Keeps a second copy of the game from saving over the first one's world. It ends with the process, however that ends.
class InstanceLock {
 public:
  explicit InstanceLock(const std::filesystem::path& data_folder);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  /// A folder that cannot be locked at all does not count: that is no reason not to play.
  bool IsHeldByAnother() const { return held_by_another_; }

 private:
  int descriptor_ = -1;
  bool held_by_another_ = false;
};

}  // namespace kivo
