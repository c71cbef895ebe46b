#pragma once

#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "bake/bake_error.h"
#include "bake/package.h"

namespace kivo::bake {

class Bake;

/// One kind of content, turned into package files. Steps run one after the other, lowest order first.
struct Step {
  std::string name;
  int order = 0;
  std::function<void(Bake&)> run;
};

/// One package file that is slow to make, and is therefore made only when what it comes from has changed.
struct Job {
  /// Its name within the package.
  std::string output;
  /// The files it is made from. Errors are blamed on the first.
  std::vector<std::filesystem::path> inputs;
  /// All else that decides the result. Include a version, and raise it when the code's output changes.
  std::string recipe;
  /// Makes the file at `target`, which has the output's extension and lies alone in a scratch folder. On any thread.
  std::function<void(const std::filesystem::path& target)> make;
};

struct Options {
  std::filesystem::path content;
  std::filesystem::path out;
  /// Where jobs' results are kept for other build folders; empty for nowhere.
  std::filesystem::path cache;
  unsigned threads = 1;
  bool quiet = false;
  /// Prints the table of every sound's loudness and peak.
  bool sound_levels = false;
};

/// One run of the bake, as its steps see it.
class Bake {
 public:
  explicit Bake(Options options);

  /// Stops after the first step with errors, and then returns false.
  bool Run(std::span<const Step> steps);
  const std::vector<std::string>& Errors() const { return errors_; }

  const std::filesystem::path& Content() const { return options_.content; }
  const std::filesystem::path& Out() const { return package_.Folder(); }
  bool PrintsSoundLevels() const { return options_.sound_levels; }

  /// The files below content/`folder` whose names end in `suffix`, sorted. A missing folder has none.
  std::vector<std::filesystem::path> Files(const std::filesystem::path& folder, std::string_view suffix) const;
  /// "kitchen/mug" for content/art/kitchen/mug.svg within the folder "art".
  std::string NameOf(const std::filesystem::path& file, const std::filesystem::path& folder) const;

  /// Puts a file into the package, unless it is there already. What no step writes any more is removed. On any thread.
  void Write(const std::string& output, std::string_view bytes);
  /// Queues a job. The jobs run in parallel when the step returns.
  void Add(Job job) { jobs_.push_back(std::move(job)); }
  /// Calls `work` for each index in parallel. An exception is reported and ends only its own call.
  void ForEach(size_t count, const std::function<void(size_t)>& work);

  /// Fails the bake but lets the step go on, so that an author sees all faults at once. A step may also just throw.
  void Report(const std::exception& error);
  bool Failed() const;

  /// The one object of this type, through which a step hands its findings to later steps.
  template <class T>
  T& Shared() {
    std::any& value = shared_[typeid(T)];
    return value.has_value() ? std::any_cast<T&>(value) : value.emplace<T>();
  }

 private:
  void RunJobs(const std::string& step);
  std::string Make(const Job& job, const std::string& fingerprint) const;

  Options options_;
  Package package_;
  std::vector<Job> jobs_;
  std::map<std::type_index, std::any> shared_;
  mutable std::mutex mutex_;
  std::vector<std::string> errors_;
};

/// The registered steps, in the order they run.
const std::vector<Step>& RegisteredSteps();
bool RegisterStep(Step step);

}  // namespace kivo::bake

/// Adds `void function(Bake&)` to the bake. Media take orders below 500; what checks references to them comes after.
#define REGISTER_BAKE_STEP(name, order, function) \
  [[maybe_unused]] static const bool kRegistered##function = ::kivo::bake::RegisterStep({name, order, function})
