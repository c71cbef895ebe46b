#pragma once

#include "engine/storage/files.h"

namespace kivo {

/// Changes save files so that the next start finds all the changes or none, whenever the program dies.
///
/// While one of these exists, writes and deletions are gathered; the outermost one commits them as it goes. They are
/// staged and synced, a marker that lists them is put in place, and only then do they replace the real files.
/// Gathered changes that the disk refuses stay in memory, where readers see them, and go along with the next commit.
/// Each file goes with its checksum, and the street's file with its spare copy.
class SaveCommit {
 public:
  SaveCommit();
  ~SaveCommit();
  SaveCommit(const SaveCommit&) = delete;
  SaveCommit& operator=(const SaveCommit&) = delete;

  /// Outside a commit these act at once. False, after logging, when the disk refused.
  static bool Write(const Path& file, std::string bytes);
  static bool Delete(const Path& file);

  /// A file as of its latest change, wherever that is now.
  static bool Exists(const Path& file);
  static std::optional<std::string> Read(const Path& file);

  /// Whether the bytes are those last written to the file, by the checksum beside it. A file without a checksum, as
  /// in every world saved before they were kept, counts as sound; so does one whose checksum is damaged, after a
  /// warning.
  static bool MatchesChecksum(const Path& file, std::string_view bytes);

  /// Moves an unreadable file to where no save overwrites it.
  static void SetAside(const Path& file);
  static bool WasSetAside(const Path& file);

  /// Finishes a commit that was cut off after its marker, and discards one cut off before. Launching does this.
  static bool Recover();
  /// Sets aside every save file that does not match the checksum beside it, so that the start tells of all damage
  /// at once, also in files that no place reads yet. Launching does this after recovering.
  static void SetAsideDamaged();
  static bool HasUnwrittenChanges();
  /// Has the open commit write them, even if it gathers nothing new.
  static void RetryUnwrittenChanges();
  /// Forgets them, as the end of the program would.
  static void DropUnwrittenChanges();
};

}  // namespace kivo
