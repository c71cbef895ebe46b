/*
 * Gathers changes to save files in memory and puts them on the disk as one commit. Submit records
 * a change and its companions in the unwritten map; Flush stages the whole map, places the marker
 * and then moves the staged files over the real ones. The marker decides the outcome: with it a
 * commit is carried through, without it the staged files are thrown away. Readers follow the same
 * path backwards, looking first in the map, then among the files staged under a marker, and last
 * at the real file.
 */
#include "scenes/files/save_commit.h"

#include <map>
#include <set>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/scene/application.h"
#include "engine/storage/checksum.h"
#include "engine/storage/paths.h"
#include "scenes/files/cached_file_stream_pool.h"
#include "scenes/files/file_paths.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

/// A file's new bytes, or none for its deletion.
using Change = std::optional<std::string>;

/// One line of the marker: "W" or "D", a blank, and the path within the data folder. The bytes for line n are staged
/// under the name n.
struct Step {
  Path file;
  Path staged;
  bool deletes = false;
};

// A key with no bytes means a deletion that is still to be written; a path that is not here has no
// pending change. The order of the keys sets the line numbers in Stage.
std::map<Path, Change> unwritten;
// Counts nested commits; only the drop back to zero writes.
int open_commits = 0;
bool changed_in_open_commit = false;

Path MarkerPath() { return FilePaths::StagingFolder() / "commit"; }
Path StagedPath(int line) { return FilePaths::StagingFolder() / std::to_string(line); }

/// Empty without a marker; none when there is one that cannot be read.
std::optional<List<Step>> ReadMarker() {
  if (!Files::Exists(MarkerPath())) return List<Step>();
  const std::optional<std::string> text = Files::Read(MarkerPath());
  if (!text) return std::nullopt;
  List<Step> steps;
  for (const std::string& line : Split(*text, '\n')) {
    if (!line.starts_with("W ") && !line.starts_with("D ")) break;
    // Paths that leave the data folder end the reading: "a/../b" becomes "b" and passes, "../b"
    // does not.
    const Path relative = Path(line.substr(2)).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == ".." || relative == ".") break;
    // Deletions count as well, so the number of steps so far is the number of this line, under
    // which its bytes were staged.
    steps.Add({Paths::Data() / relative, StagedPath(steps.Count()), line[0] == 'D'});
  }
  return steps;
}

/// Safe to repeat after being cut off at any point.
FileResult Apply(const List<Step>& steps) {
  std::set<Path> folders;
  for (const Step& step : steps) {
    FileResult result;
    if (step.deletes) {
      result = Files::Remove(step.file);
    } else if (Files::Exists(step.staged)) {
      result = Files::MakeFolders(step.file.parent_path());
      if (result) result = Files::Rename(step.staged, step.file);
    }
    if (!result) return result;
    if (Files::Exists(step.file.parent_path())) folders.insert(step.file.parent_path());
  }
  // Folders that were just made are entries of the data folder, so it is synced too, or they could
  // be lost with the files in them.
  folders.insert(Paths::Data());
  for (const Path& folder : folders) {
    if (const FileResult result = Files::Sync(folder); !result) return result;
  }
  return {};
}

FileResult FinishOrDiscard() {
  if (!Files::Exists(FilePaths::StagingFolder())) return {};
  const std::optional<List<Step>> steps = ReadMarker();
  // Without its text nobody can tell what the marker lists, so the staged files stay and the
  // caller gets an error.
  if (!steps) return {std::make_error_code(std::errc::io_error)};
  if (Files::Exists(MarkerPath())) {
    // The marker has to be gone for good before the next commit stages anything under the same names.
    FileResult result = Apply(*steps);
    if (result) result = Files::Remove(MarkerPath());
    if (result) result = Files::Sync(FilePaths::StagingFolder());
    if (!result) return result;
  }
  return Files::Remove(FilePaths::StagingFolder());
}

FileResult Stage() {
  std::string marker;
  int line = 0;
  for (const auto& [file, bytes] : unwritten) {
    // The number goes up for deletions too. A deletion followed by a write gives a "D" line and a
    // "W" line, with the bytes staged as 1 and no file named 0.
    const Path staged = StagedPath(line++);
    marker += fmt::format("{} {}\n", bytes ? 'W' : 'D', file.lexically_relative(Paths::Data()).string());
    if (!bytes) continue;
    FileResult result = Files::Write(staged, *bytes);
    if (result) result = Files::Sync(staged);
    if (!result) return result;
  }
  // When all changes are deletions, nothing has been staged, and the folder is still needed for
  // the marker.
  FileResult result = Files::MakeFolders(FilePaths::StagingFolder());
  // The names of the staged files must be on the disk before the marker. Otherwise a marker could
  // outlive them, and Apply would take the missing files for ones already moved.
  if (result) result = Files::Sync(FilePaths::StagingFolder());
  return result ? Files::WriteAtomically(MarkerPath(), marker) : result;
}

bool Flush() {
  // Whatever an earlier commit left goes first, since this one stages under the same numbers.
  FileResult result = FinishOrDiscard();
  bool committed = false;
  if (result) {
    result = Stage();
    // From the moment that the marker is there, every later start finishes the commit.
    committed = Files::Exists(MarkerPath());
    // Runs whether or not staging worked: it applies the commit if the marker is there and clears
    // away a partial one if not. In the second case the error from staging is the one reported.
    const FileResult finished = FinishOrDiscard();
    if (committed) result = finished;
  }
  // The map can go even if applying failed, because PlaceOnDisk finds the bytes through the
  // marker.
  if (committed) unwritten.clear();
  if (!result) Log::Error("Could not {} the saved world: {}", committed ? "finish writing" : "write", result.Message());
  return committed;
}

/// The file's change and those that go with it: its checksum, and its spare copy with that one's checksum.
List<std::pair<Path, Change>> WithCompanions(const Path& file, Change change) {
  const Change checksum = change ? Change(Checksum::Text(*change)) : std::nullopt;
  List<std::pair<Path, Change>> changes;
  // A change to the SideWalk file makes four entries; one to a file without a spare makes two.
  for (const Path& path : {file, FilePaths::SparePath(file)}) {
    if (path.empty()) continue;
    changes.Add({path, change});
    changes.Add({FilePaths::ChecksumPath(path), checksum});
  }
  return changes;
}

bool Submit(const Path& file, Change change) {
  const List<std::pair<Path, Change>> changes = WithCompanions(file, std::move(change));
  std::vector<decltype(unwritten)::node_type> earlier;
  for (const auto& [path, bytes] : changes) {
    ZellSerialization::FilePool().Close(path);
    // Older pending changes to the same paths are kept aside, so that a refused write can put them
    // back.
    if (auto node = unwritten.extract(path)) earlier.push_back(std::move(node));
    unwritten[path] = bytes;
  }
  // Inside a commit, true means only that the change is gathered; the disk may still refuse it
  // later.
  if (open_commits > 0) return changed_in_open_commit = true;
  if (Flush()) return true;
  for (const auto& [path, bytes] : changes) unwritten.erase(path);
  for (auto& node : earlier) unwritten.insert(std::move(node));
  return false;
}

/// Where the file's committed bytes are; empty when it is deleted.
Path PlaceOnDisk(const Path& file) {
  for (const Step& step : ReadMarker().value_or(List<Step>())) {
    if (step.file != file) continue;
    if (step.deletes) return {};
    // If the staged file is gone, it has already been moved, and the real file holds the new
    // bytes.
    if (Files::Exists(step.staged)) return step.staged;
  }
  return file;
}

// Recovery has to come first. The damage check reads the disk directly, and a half-applied commit
// could show it new bytes beside an old checksum.
const PhaseHook kRecover(
    Phase::Launch,
    [] {
      SaveCommit::Recover();
      SaveCommit::SetAsideDamaged();
    },
    -900);

}  // namespace

SaveCommit::SaveCommit() { ++open_commits; }

SaveCommit::~SaveCommit() {
  // The flag is read and cleared only by the outermost commit. The flush is guarded, since an
  // exception must not leave a destructor.
  if (--open_commits == 0 && std::exchange(changed_in_open_commit, false)) Guarded(Flush);
}

bool SaveCommit::Write(const Path& file, std::string bytes) { return Submit(file, std::move(bytes)); }

// Deleting a file that is absent, or whose deletion is already gathered, succeeds without a new
// change.
bool SaveCommit::Delete(const Path& file) { return !Exists(file) || Submit(file, std::nullopt); }

bool SaveCommit::Exists(const Path& file) {
  if (const auto found = unwritten.find(file); found != unwritten.end()) return found->second.has_value();
  return Files::Exists(PlaceOnDisk(file));
}

std::optional<std::string> SaveCommit::Read(const Path& file) {
  // A gathered deletion answers with no bytes here, rather than falling through to the old file on
  // the disk.
  if (const auto found = unwritten.find(file); found != unwritten.end()) return found->second;
  return Files::Read(PlaceOnDisk(file));
}

bool SaveCommit::MatchesChecksum(const Path& file, std::string_view bytes) {
  // Read also sees gathered changes, so new bytes are compared with their new checksum before
  // either is on the disk.
  switch (Checksum::Check(Read(FilePaths::ChecksumPath(file)), bytes)) {
    case Checksum::Verdict::Differs: return false;
    case Checksum::Verdict::Damaged:
      Log::Warning("The checksum beside {} is damaged; the file is read without it",
                   file.lexically_relative(Paths::Data()).string());
      return true;
    default: return true;
  }
}

void SaveCommit::SetAside(const Path& file) {
  const Path checksum = FilePaths::ChecksumPath(file);
  ZellSerialization::FilePool().Close(file);
  // A pending change left here would go out with the next commit.
  unwritten.erase(file);
  unwritten.erase(checksum);
  Path aside;
  // Takes the first free number: if SideWalk.dat.1 is there, the file becomes SideWalk.dat.2.
  for (int n = 1; aside.empty() || Files::Exists(aside); ++n) aside = FilePaths::SetAsidePath(file, n);
  // A commit still waiting under its marker is finished before the move, or its staged bytes could
  // be renamed into place afterwards.
  FileResult result = FinishOrDiscard();
  // A checksum belongs to the bytes that it was made for, which go.
  if (result) result = Files::Remove(checksum);
  if (result && !Files::Exists(file)) return;
  if (result) result = Files::MakeFolders(aside.parent_path());
  if (result) result = Files::Rename(file, aside);
  if (!result) {
    Log::Error("Could not set {} aside: {}", file.string(), result.Message());
    return;
  }
  Log::Warning("The damaged {} is set aside as {}", file.lexically_relative(Paths::Data()).string(),
               aside.lexically_relative(Paths::Data()).string());
}

// Numbers are given out from 1, so the first name answers for the later ones.
bool SaveCommit::WasSetAside(const Path& file) { return Files::Exists(FilePaths::SetAsidePath(file, 1)); }

bool SaveCommit::Recover() {
  const FileResult result = FinishOrDiscard();
  if (!result) Log::Error("Could not finish writing the saved world: {}", result.Message());
  return static_cast<bool>(result);
}

void SaveCommit::SetAsideDamaged() {
  for (const Path& folder : FilePaths::SaveFolders()) {
    for (const Path& file : Files::ListFiles(folder)) {
      const Path checksum = FilePaths::ChecksumPath(file);
      if (file.extension() == ".sum" || !Files::Exists(checksum)) continue;
      // One that cannot be read at all is its reader's to tell.
      const std::optional<std::string> bytes = Files::Read(file);
      if (!bytes) continue;
      const Checksum::Verdict verdict = Checksum::Check(Files::Read(checksum), *bytes);
      // Only a sound checksum that disagrees condemns the file; a damaged checksum is replaced and
      // the file stays.
      if (verdict == Checksum::Verdict::Differs) SetAside(file);
      if (verdict != Checksum::Verdict::Damaged) continue;
      Log::Warning("The checksum beside {} is damaged; it is made again from the file",
                   file.lexically_relative(Paths::Data()).string());
      Files::WriteAtomically(checksum, Checksum::Text(*bytes));
    }
  }
}

bool SaveCommit::HasUnwrittenChanges() { return !unwritten.empty(); }

// Setting the flag is enough, as the outermost commit then flushes the whole map when it ends.
void SaveCommit::RetryUnwrittenChanges() { changed_in_open_commit |= HasUnwrittenChanges(); }

void SaveCommit::DropUnwrittenChanges() {
  unwritten.clear();
  // The pool is emptied too, so that later reads do not get bytes pooled before the drop.
  ZellSerialization::FilePool().ReleaseAll();
}

}  // namespace kivo
