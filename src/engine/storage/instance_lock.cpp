#include "engine/storage/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "engine/storage/files.h"

namespace kivo {

// The folder itself is locked: that needs no room on the disk and leaves no file to go stale.
InstanceLock::InstanceLock(const Path& data_folder) {
  Files::MakeFolders(data_folder);
  descriptor_ = open(data_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  held_by_another_ = descriptor_ >= 0 && flock(descriptor_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

InstanceLock::~InstanceLock() {
  if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace kivo
