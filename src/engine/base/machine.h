#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace kivo {

int SystemMemoryMegabytes();

/// Stops mapping the pages of [start, start + size) that still hold their file's contents as read, so that they no
/// longer count as this process's memory; each is read from the file again when it is next used. Pages that were
/// written since (the process's own copies) stay, and so does memory that no file backs. For a mapping that nothing
/// writes to while this runs, such as a loaded library's code and read-only data. Returns the bytes handed back.
size_t HandBackUnchangedFilePages(const void* start, size_t size);

/// Hands back, as above, the code and read-only data of each loaded object (the program and every library) that
/// `which` takes, asked with the object's path ("" for the program) and where it is loaded. Returns the bytes handed
/// back.
size_t HandBackLoadedCode(const std::function<bool(std::string_view path, uintptr_t base)>& which);

/// Hands back, as above, the pages of each file that this process maps privately without writing, when `which` takes
/// its path. Returns the bytes handed back.
size_t HandBackMappedFiles(const std::function<bool(std::string_view path)>& which);

/// Asks for large pages (2 MB) for what the heap grew by since the last call, where the system gives them only to
/// memory that asks; elsewhere it does nothing. From the first call the heap grows by 32 MB more at a time, so that
/// most of what it grew by is still unused when this is next called, and each of its pages comes large. A room's
/// things lie all over the heap and every step reads a few lines of each: with small pages, each thing also costs the
/// processor a walk of the page tables once there are more of them than it keeps. Called whenever an object is made
/// and after each step.
void AskLargePagesForHeap();
/// Asks for no more large pages in the heap as it now stands, once a place is loaded and the heap trimmed. The large
/// pages it has stay; but the system would otherwise go on gathering small ones into large ones where the allocator
/// gave most of them back, and make that memory resident again.
void SettleHeapPages();

/// Whether a library runs for every picture and sound whatever the game shows: the C and C++ runtimes, the window's
/// and the sound's libraries, and the graphics driver with the libraries it brings.
bool IsPlatformLibrary(std::string_view path);

}  // namespace kivo
