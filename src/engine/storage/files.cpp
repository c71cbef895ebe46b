/*
 * Reads and changes files with system calls and std::filesystem, and hands each outcome back as a
 * FileResult or an optional. The steps that change the disk ask FileFaults::Judge before they act,
 * so a planned fault comes back like a real error. Write and Append meet in Store, which makes the
 * folder and passes the bytes to Put; WriteAtomically chains such steps and stops at the first
 * failure.
 */
#include "engine/storage/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/storage/file_faults.h"

namespace kivo {
namespace {

namespace fs = std::filesystem;

// The umask narrows this for a new file: 0666 becomes 0644 under a mask of 022, and 0600 under the
// 077 that Privately sets. An existing file keeps its mode.
constexpr mode_t kNewFileMode = 0666;
constexpr size_t kReadChunk = 64 * 1024;

// Call it straight after the call that failed, since a later one may overwrite errno.
FileResult LastError() { return {{errno, std::generic_category()}}; }

/// Runs `use` on the opened file. Some disks only report a failed write when the file is closed.
template <class Use>
FileResult WithFile(const Path& path, int flags, Use use) {
  const int file = open(path.c_str(), flags | O_CLOEXEC, kNewFileMode);
  if (file < 0) return LastError();
  const FileResult result = use(file);
  // `use` has its result before close can touch errno. A failed close counts only if `use` worked,
  // so the first error is the one reported.
  return close(file) != 0 && result ? LastError() : result;
}

FileResult Put(const Path& path, int mode, std::string_view bytes) {
  return WithFile(path, O_WRONLY | O_CREAT | mode, [&](int file) {
    // One write may take fewer bytes than offered, so the rest is offered again. EINTR means a
    // signal came before anything was written, and the loop simply tries once more.
    while (!bytes.empty()) {
      const ssize_t count = write(file, bytes.data(), bytes.size());
      if (count < 0 && errno != EINTR) return LastError();
      if (count > 0) bytes.remove_prefix(count);
    }
    return FileResult();
  });
}

Path FolderOf(const Path& file) { return file.has_parent_path() ? file.parent_path() : "."; }

}  // namespace

bool Files::Exists(const Path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

std::optional<uint64_t> Files::Size(const Path& file) {
  std::error_code error;
  const uint64_t size = fs::file_size(file, error);
  if (error) return {};
  return size;
}

std::optional<std::string> Files::Read(const Path& file) {
  if (!FileFaults::Judge(FileStep::Read, file).result) return {};
  std::string contents;
  contents.reserve(Size(file).value_or(0));
  const FileResult result = WithFile(file, O_RDONLY, [&](int descriptor) {
    char chunk[kReadChunk];
    while (const ssize_t count = read(descriptor, chunk, sizeof chunk)) {
      if (count < 0 && errno != EINTR) return LastError();
      if (count > 0) contents.append(chunk, count);
    }
    return FileResult();
  });
  if (!result) return {};
  return contents;
}

std::optional<List<uint8_t>> Files::ReadBytes(const Path& file) {
  const auto contents = Read(file);
  if (!contents) return {};
  return List<uint8_t>(contents->begin(), contents->end());
}

List<Path> Files::ListFiles(const Path& folder) {
  List<Path> files;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error); !error && entry != end(entry); entry.increment(error)) {
    std::error_code ignored;
    if (entry->is_regular_file(ignored)) files.Add(entry->path());
  }
  files.Sort();
  return files;
}

// settings.txt is staged as settings.txt.tmp. Its bytes are synced before the rename, so that the
// name never leads to contents still on their way to the disk, and the folder afterwards, so that
// the rename lasts. If that last sync fails, the error is returned with the new file already in
// place.
FileResult Files::WriteAtomically(const Path& file, ByteView bytes, const Path& staging_folder) {
  Path staged = staging_folder.empty() ? file : staging_folder / file.filename();
  staged += ".tmp";
  FileResult result = MakeFolders(FolderOf(file));
  if (result) result = Write(staged, bytes);
  if (result) result = Sync(staged);
  if (result) result = Rename(staged, file);
  if (result) return Sync(FolderOf(file));
  Remove(staged);
  return result;
}

FileResult Files::Write(const Path& file, ByteView bytes) { return Store(file, O_TRUNC, bytes); }

FileResult Files::Append(const Path& file, ByteView bytes) {
  // If 20 bytes of an append reach a file of 120, it is cut back from 140 to 120. Without a size
  // from before, the file is removed.
  const std::optional<uint64_t> before = Size(file);
  const FileResult result = Store(file, O_APPEND, bytes);
  if (result) return result;
  // What did reach the file goes again, so that no half of a line is left; unless the program is as good as dead.
  if (!FileFaults::Judge(FileStep::Write, file).result) return result;
  std::error_code ignored;
  if (before) {
    fs::resize_file(file, *before, ignored);
  } else {
    fs::remove(file, ignored);
  }
  return result;
}

FileResult Files::Store(const Path& file, int mode, std::string_view bytes) {
  if (const FileResult made = MakeFolders(FolderOf(file)); !made) return made;
  const auto [fault, allowed] = FileFaults::Judge(FileStep::Write, file, bytes.size());
  if (!allowed) return fault;
  // A planned fault may let a part through, say 5 bytes of 10: they are written, then the fault is
  // returned. A real error from Put goes first.
  const FileResult result = Put(file, mode, bytes.substr(0, *allowed));
  return result ? fault : result;
}

FileResult Files::Sync(const Path& path) {
  if (const FileResult fault = FileFaults::Judge(FileStep::Sync, path).result; !fault) return fault;
  // EINVAL: this kind of disk has nothing to sync.
  return WithFile(path, O_RDONLY,
                  [](int file) { return fsync(file) == 0 || errno == EINVAL ? FileResult() : LastError(); });
}

FileResult Files::Rename(const Path& from, const Path& to) {
  FileResult result = FileFaults::Judge(FileStep::Rename, to).result;
  if (result) fs::rename(from, to, result.Error);
  return result;
}

FileResult Files::Remove(const Path& path) {
  FileResult result = FileFaults::Judge(FileStep::Remove, path).result;
  if (result) fs::remove_all(path, result.Error);
  return result;
}

FileResult Files::Privately(const Path& file, const std::function<FileResult()>& change) {
  const mode_t previous = umask(077);
  const FileResult result = change();
  umask(previous);
  std::error_code ignored;
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, ignored);
  return result;
}

FileResult Files::MakeFolders(const Path& folder) {
  // A folder that is already there returns before Judge, and so does not count as a step.
  if (std::error_code error; fs::is_directory(folder, error)) return {};
  FileResult result = FileFaults::Judge(FileStep::MakeFolder, folder).result;
  if (result) fs::create_directories(folder, result.Error);
  return result;
}

}  // namespace kivo
