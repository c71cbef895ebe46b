/*
 * Runs the steps in order, and after each one the jobs it queued, spread over threads. A job's
 * fingerprint decides how it is served: the package may hold the output already, else the cache
 * may, else it is made in a scratch folder. Exceptions from steps and jobs are gathered as
 * messages, and the run ends after the step that caused them. One mutex guards both that list and
 * the progress count.
 */
#include "bake/bake.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <tuple>
#include <utility>

#include "bake/files.h"

namespace kivo::bake {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kProgressInterval = std::chrono::seconds(2);

// A local static, so that it exists by the time a static initialiser in another source file
// registers the first step.
std::vector<Step>& Steps() {
  static std::vector<Step> steps;
  return steps;
}

std::string Fingerprint(const Job& job) {
  // The output's name counts too, so two jobs with equal recipes and inputs still get separate
  // cache entries.
  std::string parts = Digest(job.output) + Digest(job.recipe);
  for (const fs::path& input : job.inputs) parts += Digest(ReadBytes(input));
  return Digest(parts);
}

}  // namespace

const std::vector<Step>& RegisteredSteps() { return Steps(); }

bool RegisterStep(Step step) {
  Steps().push_back(std::move(step));
  // The name breaks ties, so that steps of equal order do not depend on which static initialiser
  // ran first.
  std::ranges::sort(Steps(), {}, [](const Step& each) { return std::tie(each.order, each.name); });
  return true;
}

Bake::Bake(Options options) : options_(std::move(options)), package_(options_.out) {}

bool Bake::Run(std::span<const Step> steps) {
  for (const Step& step : steps) {
    const auto start = Clock::now();
    try {
      step.run(*this);
      RunJobs(step.name);
    } catch (const std::exception& error) {
      Report(error);
    }
    if (Failed()) break;
    const std::chrono::duration<double> took = Clock::now() - start;
    if (!options_.quiet) fmt::print("{:<12}{:6.2f} s\n", step.name, took.count());
    std::fflush(stdout);
  }
  // Only a full run may clean up: after an early stop, the outputs of later steps are unclaimed
  // merely because those steps never ran.
  if (!Failed()) {
    package_.RemoveUnclaimed();
    package_.SaveContents();
  }
  package_.SaveRecord();
  return !Failed();
}

std::vector<fs::path> Bake::Files(const fs::path& folder, std::string_view suffix) const {
  std::vector<fs::path> files;
  if (!fs::is_directory(Content() / folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(Content() / folder)) {
    const std::string name = entry.path().filename();
    if (entry.is_regular_file() && name.ends_with(suffix) && !name.starts_with('.')) files.push_back(entry.path());
  }
  // Directory iteration has no fixed order, and callers need the same one on every run.
  std::ranges::sort(files);
  return files;
}

std::string Bake::NameOf(const fs::path& file, const fs::path& folder) const {
  return file.lexically_relative(Content() / folder).replace_extension().generic_string();
}

void Bake::Write(const std::string& output, std::string_view bytes) {
  const std::string fingerprint = Digest(bytes);
  if (!package_.Claim(output, fingerprint)) package_.Store(output, fingerprint, bytes);
}

void Bake::ForEach(size_t count, const std::function<void(size_t)>& work) {
  std::atomic<size_t> next = 0;
  const auto serve = [&] {
    // Threads draw indices from one counter, so a slow item holds up only the thread that has it.
    for (size_t index = next++; index < count; index = next++) {
      try {
        work(index);
      } catch (const std::exception& error) {
        Report(error);
      }
    }
  };
  // The caller serves too: 4 threads and 10 items start 3 workers, and 1 thread starts none.
  // Declared after `next` and `serve`, the workers are joined before what they use is destroyed.
  std::vector<std::jthread> workers;
  while (workers.size() + 1 < std::min<size_t>(options_.threads, count)) workers.emplace_back(serve);
  serve();
}

void Bake::Report(const std::exception& error) {
  const std::scoped_lock lock(mutex_);
  errors_.emplace_back(error.what());
}

bool Bake::Failed() const {
  const std::scoped_lock lock(mutex_);
  return !errors_.empty();
}

void Bake::RunJobs(const std::string& step) {
  const std::vector<Job> jobs = std::exchange(jobs_, {});
  size_t done = 0;
  auto last_progress = Clock::now();
  ForEach(jobs.size(), [&](size_t index) {
    const Job& job = jobs[index];
    const std::string fingerprint = Fingerprint(job);
    if (!package_.Claim(job.output, fingerprint)) package_.Store(job.output, fingerprint, Make(job, fingerprint));

    // Taken only after the slow work, so that jobs overlap. A job that threw never gets here and
    // is not counted.
    const std::scoped_lock lock(mutex_);
    ++done;
    if (options_.quiet || Clock::now() - last_progress < kProgressInterval) return;
    last_progress = Clock::now();
    fmt::print("{:<12}{} of {}\n", step, done, jobs.size());
    std::fflush(stdout);
  });
}

std::string Bake::Make(const Job& job, const std::string& fingerprint) const {
  const bool use_cache = !options_.cache.empty();
  const fs::path cached = options_.cache / fingerprint;
  std::error_code unreadable;
  // The error code keeps a failed lookup from throwing; it counts as not cached.
  if (use_cache && fs::exists(cached, unreadable)) return ReadBytes(cached);

  const ScratchFolder scratch;
  const fs::path target = scratch.Path() / fs::path(job.output).filename();
  try {
    job.make(target);
  } catch (const BakeError&) {
    // Passed on as it is, because the handler below would blame the first input instead of the
    // place it already names.
    throw;
  } catch (const std::exception& error) {
    throw BakeError(job.inputs.empty() ? fs::path(job.output) : job.inputs.front(), error.what());
  }
  std::string bytes = ReadBytes(target);
  try {
    if (use_cache) WriteBytes(cached, bytes);
  } catch (const std::exception&) {
    // A full or read-only cache costs only time.
  }
  return bytes;
}

}  // namespace kivo::bake
