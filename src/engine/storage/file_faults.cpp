/*
 * Makes file steps fail on demand. The one existing FileFaults holds a plan, and Judge measures
 * each step it is asked about against it, answering with an error and how many bytes still get
 * written. Without an active FileFaults, steps pass and are not counted. The mutex guards both the
 * pointer and the plan.
 */
#include "engine/storage/file_faults.h"

#include <mutex>

#include "engine/base/strings.h"

namespace kivo {
namespace {

// Files are also written from other threads.
std::mutex mutex;
FileFaults* active = nullptr;

}  // namespace

FileFaults::FileFaults() {
  const std::scoped_lock lock(mutex);
  if (active) Raise("Only one FileFaults can exist at a time");
  active = this;
}

FileFaults::~FileFaults() {
  const std::scoped_lock lock(mutex);
  active = nullptr;
}

// Steps are numbered from the last Heal, or from the start, and setting a failure doesn't restart
// the count.
void FileFaults::FailAt(int step) {
  const std::scoped_lock lock(mutex);
  plan_.failing_step = step;
  plan_.cut_off = false;
}

void FileFaults::CutOffAt(int step) {
  const std::scoped_lock lock(mutex);
  plan_.failing_step = step;
  plan_.cut_off = true;
}

void FileFaults::FailEvery(FileStep kind, std::string path_part) {
  const std::scoped_lock lock(mutex);
  plan_.failing_kind = kind;
  plan_.failing_paths = std::move(path_part);
}

void FileFaults::FillDiskAfter(size_t bytes) {
  const std::scoped_lock lock(mutex);
  plan_.room = bytes;
}

// Resets the whole plan, including the step count and `struck`.
void FileFaults::Heal() {
  const std::scoped_lock lock(mutex);
  plan_ = {};
}

int FileFaults::StepCount() const {
  const std::scoped_lock lock(mutex);
  return plan_.steps;
}

bool FileFaults::Struck() const {
  const std::scoped_lock lock(mutex);
  return plan_.struck;
}

FileFaults::Verdict FileFaults::Judge(FileStep kind, const Path& path, size_t bytes) {
  const std::scoped_lock lock(mutex);
  if (!active) return {{}, bytes};
  Plan& plan = active->plan_;
  const auto fail = [&plan](std::errc error, std::optional<size_t> written) {
    plan.struck = true;
    return Verdict{{std::make_error_code(error)}, written};
  };
  if (kind != FileStep::Read) {
    // Reads are not counted. The failing step leaves half its bytes, so 101 gives 50; after a
    // cut-off, later steps fail with no written count at all.
    const int step = plan.steps++;
    if (step == plan.failing_step) return fail(std::errc::io_error, bytes / 2);
    if (plan.cut_off && step > plan.failing_step) return fail(std::errc::io_error, {});
  }
  if (kind == plan.failing_kind && Contains(path.native(), plan.failing_paths)) {
    return fail(std::errc::io_error, bytes / 2);
  }
  if (plan.room) {
    // With room for 100 bytes, a step of 60 leaves 40; one of 50 then fails with 40 written and
    // leaves no room, though a step of 0 bytes still passes.
    if (bytes > *plan.room) return fail(std::errc::no_space_on_device, std::exchange(*plan.room, 0));
    *plan.room -= bytes;
  }
  return {{}, bytes};
}

}  // namespace kivo
