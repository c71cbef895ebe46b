/*
 * Keeps the contents of files in memory, so that one acquired again while still in the pool is not
 * read again. Acquire takes a stream out of _openFileStreams or opens it, raises its count and use
 * stamp and puts it back; the handle's destructor lowers the count through Release. The queue's
 * order rests on count and stamp, so a stream must be out of it while either changes.
 */
#include "scenes/files/cached_file_stream_pool.h"

#include "engine/base/log.h"
#include "engine/storage/paths.h"
#include "scenes/files/save_commit.h"

namespace kivo {
namespace {

/// Most files are never in the package, so these messages are no warnings.
std::optional<std::string> CopyOutOfPackage(const Path& path) {
  const Path relative = path.lexically_relative(Paths::Data());
  Log::Info("Trying to load file from android: {} -> {}", path.string(), relative.string());
  std::optional<std::string> bytes = Files::Read(Paths::Content() / relative);
  if (!bytes) {
    Log::Info("FAILED to load file from android: {}", path.string());
  } else if (const FileResult copied = Files::WriteAtomically(path, *bytes)) {
    Log::Info("SUCCESSFULLY loaded file from android: {}", path.string());
  } else {
    Log::Warning("Could not copy {} out of the package: {}", path.string(), copied.Message());
  }
  return bytes;
}

}  // namespace

std::string CachedFileStream::ToString() const {
  return fmt::format("[{}:r{}:l{}]", File.filename().string(), ReferenceCount, _lastAcquiredTime);
}

ICachedFileStream::~ICachedFileStream() {
  // An empty handle has nothing to give back. The others call into the pool, which must therefore
  // outlive them.
  if (stream_) _pool->Release(stream_, false);
}

bool CachedFileStreamPool::MoreUseful::operator()(const Stream& a, const Stream& b) const {
  // The count decides first and the stamp only between equals: count 1, stamp 3 goes before count
  // 0, stamp 9, which goes before count 0, stamp 4.
  return std::pair(a->ReferenceCount, a->_lastAcquiredTime) > std::pair(b->ReferenceCount, b->_lastAcquiredTime);
}

ICachedFileStream CachedFileStreamPool::Acquire(const Path& path, bool createFile) {
  if (path.empty()) return {};
  Stream stream = Take(path);
  if (!stream) stream = Open(path, createFile);
  if (!stream) return {};
  // The stamp is a running number, not a clock time, so no two acquisitions share one.
  stream->_lastAcquiredTime = ++_counter;
  ++stream->ReferenceCount;
  _openFileStreams.Enqueue(stream);
  return {*this, stream};
}

CachedFileStreamPool::Stream CachedFileStreamPool::Take(const Path& path) {
  for (int i = 0; i < _openFileStreams.Count(); ++i) {
    Stream stream = _openFileStreams[i];
    if (stream->File != path) continue;
    _openFileStreams.Remove(i);
    return stream;
  }
  return nullptr;
}

CachedFileStreamPool::Stream CachedFileStreamPool::Open(const Path& path, bool create) {
  std::optional<std::string> bytes;
  if (SaveCommit::Exists(path)) {
    const int count = _openFileStreams.Count();
    // Room is made only when the pool is full and its last stream has no holder; a stream in use
    // is not dropped here.
    if (count > 0 && count == Capacity() && _openFileStreams[count - 1]->ReferenceCount == 0)
      _openFileStreams.Dequeue();
    bytes = ReadWithRetry(path);
  } else if (create) {
    SaveCommit::Write(path, "");
    bytes = "";
  } else {
    bytes = CopyOutOfPackage(path);
  }
  return bytes ? std::make_shared<CachedFileStream>(path, std::move(*bytes)) : nullptr;
}

std::string CachedFileStreamPool::ReadWithRetry(const Path& path) {
  std::optional<std::string> bytes = SaveCommit::Read(path);
  if (!bytes) {
    Log::Info("Could not read {}\n\nWill release all cached file streams and try again", path.string());
    // Everything in the pool is let go before the second and last attempt; if that fails too, the
    // error is raised.
    ReleaseAll();
    bytes = SaveCommit::Read(path);
  }
  if (!bytes) Raise("Could not read {}", path.string());
  if (!SaveCommit::MatchesChecksum(path, *bytes)) {
    Raise("{} does not match the checksum beside it", path.filename().string());
  }
  // The move is spelled out because *bytes is not a plain local name, so returning it would copy
  // the whole content.
  return std::move(*bytes);
}

void CachedFileStreamPool::Release(const Stream& cachedFileStream, bool closeStream) {
  const int index = _openFileStreams.FindIndex(cachedFileStream);
  // A stream that was already closed is no longer in the queue, so a late release by its holder
  // does nothing.
  if (index < 0) return;
  Stream stream = _openFileStreams[index];
  _openFileStreams.Remove(index);
  if (stream->ReferenceCount > 0) --stream->ReferenceCount;
  if (!closeStream) _openFileStreams.Enqueue(std::move(stream));
}

// Dropping the result of Take removes the stream whatever its count. Handles that share it keep it
// alive until they go.
void CachedFileStreamPool::Close(const Path& path) { Take(path); }

std::string CachedFileStreamPool::ListOpenStreams() const {
  std::string names;
  for (const Stream& stream : _openFileStreams) names += stream->File.string() + "\n";
  return names;
}

}  // namespace kivo
