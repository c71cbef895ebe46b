#pragma once

#include <cstddef>

namespace kivo {

int SystemMemoryMegabytes();

/// Stops mapping the pages of [start, start + size) that still hold their file's contents as read, so that they no
/// longer count as this process's memory; each is read from the file again when it is next used. Pages that were
/// written since (the process's own copies) stay, and so does memory that no file backs. For a mapping that nothing
/// writes to while this runs, such as a loaded library's code and read-only data. Returns the bytes handed back.
size_t HandBackUnchangedFilePages(const void* start, size_t size);

}  // namespace kivo
