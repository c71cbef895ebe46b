#pragma once

#include <memory>

#include "engine/storage/files.h"
#include "scenes/files/priority_queue.h"

namespace kivo {

class CachedFileStreamPool;

/// One save file as the pool holds it.
struct CachedFileStream {
  std::string ToString() const;

  Path File;
  /// Hand these to a SaveDataReader.
  std::string Bytes;
  int ReferenceCount = 0;
  long long _lastAcquiredTime = 0;
};

/// A stream on loan, handed back to its pool when this goes. False when there is no such file.
class ICachedFileStream {
 public:
  ICachedFileStream() = default;
  ICachedFileStream(CachedFileStreamPool& pool, std::shared_ptr<CachedFileStream> stream)
      : _pool(&pool), stream_(std::move(stream)) {}
  ICachedFileStream(ICachedFileStream&&) = default;
  ~ICachedFileStream();

  explicit operator bool() const { return stream_ != nullptr; }
  const CachedFileStream* operator->() const { return stream_.get(); }

 private:
  CachedFileStreamPool* _pool = nullptr;
  std::shared_ptr<CachedFileStream> stream_;
};

/// Keeps the save files that were used last at hand. Whoever changes a file closes its stream.
class CachedFileStreamPool {
 public:
  explicit CachedFileStreamPool(int maximumOpenFileCount) : _openFileStreams(maximumOpenFileCount) {}

  /// A missing file is made empty, or else copied out of the package. Raises when the file is there but unreadable.
  ICachedFileStream Acquire(const Path& path, bool createFile);
  void Release(const std::shared_ptr<CachedFileStream>& cachedFileStream, bool closeStream);
  void Close(const Path& path);
  void ReleaseAll() { _openFileStreams.Clear(); }

  std::string ListOpenStreams() const;
  int Capacity() const { return _openFileStreams.Capacity(); }

 private:
  using Stream = std::shared_ptr<CachedFileStream>;
  struct MoreUseful {
    bool operator()(const Stream& a, const Stream& b) const;
  };

  Stream Take(const Path& path);
  Stream Open(const Path& path, bool create);
  std::string ReadWithRetry(const Path& path);

  PriorityQueue<Stream, MoreUseful> _openFileStreams;
  long long _counter = 0;
};

}  // namespace kivo
