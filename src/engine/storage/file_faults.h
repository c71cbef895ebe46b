#pragma once

#include <cstddef>
#include <optional>

#include "engine/storage/files.h"

namespace kivo {

enum class FileStep { Read, MakeFolder, Write, Sync, Rename, Remove };

/// While one exists, it counts the steps that change the disk and makes chosen ones go wrong.
///
///   for (int step = 0;; ++step) {
///     FileFaults faults;
///     faults.CutOffAt(step);
///     Save();
///     if (!faults.Struck()) break;
///     faults.Heal();
///     ... the world is wholly old or wholly new ...
///   }
class FileFaults {
 public:
  FileFaults();
  ~FileFaults();
  FileFaults(const FileFaults&) = delete;
  FileFaults& operator=(const FileFaults&) = delete;

  /// That one step, counted from 0, fails with an input/output error. A write leaves half of its bytes.
  void FailAt(int step);
  /// As if the program died in that step: it fails likewise, and no later step reaches the disk.
  void CutOffAt(int step);
  /// Every step of the kind fails on paths that contain the text. The only way to fail a read.
  void FailEvery(FileStep kind, std::string path_part = "");
  /// Writes run out of room after this many more bytes.
  void FillDiskAfter(size_t bytes);
  /// Ends all faults and counts from 0 again.
  void Heal();

  int StepCount() const;
  /// Whether any fault has happened.
  bool Struck() const;

 private:
  friend class Files;

  struct Plan {
    int steps = 0;
    int failing_step = -1;
    bool cut_off = false;
    std::optional<FileStep> failing_kind;
    std::string failing_paths;
    std::optional<size_t> room;
    bool struck = false;
  };

  struct Verdict {
    FileResult result;
    /// How many bytes of a write reach the file; none if it is not even opened.
    std::optional<size_t> bytes;
  };

  static Verdict Judge(FileStep kind, const Path& path, size_t bytes = 0);

  Plan plan_;
};

}  // namespace kivo
