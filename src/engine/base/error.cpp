/*
 * Records the call stack when an exception is made and turns it into readable lines only when
 * Trace is asked for them. Trace first asks the dynamic linker for each address; what that leaves
 * unnamed within the program goes to NamesInProgram, which searches the symbol table in the
 * executable on disk. The Raise helpers end here, in the one place that throws.
 */
#include "engine/base/error.h"

#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <vector>

#include "engine/base/strings.h"

namespace kivo {
namespace {

/// The program file's own table of names: the dynamic linker neither loads nor needs it, so it costs nothing until a
/// trace is written. Names the functions of the program that hold these offsets from its start; empty where none does.
std::vector<std::string> NamesInProgram(const std::vector<uintptr_t>& offsets) {
  std::vector<std::string> names(offsets.size());
  const int file = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  if (file < 0) return names;
  const auto read_at = [&](void* into, size_t size, uint64_t at) {
    return pread(file, into, size, static_cast<off_t>(at)) == static_cast<ssize_t>(size);
  };
  Elf64_Ehdr header{};
  std::vector<Elf64_Shdr> sections;
  // Anything but a 64-bit file with section headers of the expected size leaves the list empty, so
  // that the search below finds nothing and the names stay empty.
  if (read_at(&header, sizeof header, 0) && header.e_ident[EI_CLASS] == ELFCLASS64 &&
      header.e_shentsize == sizeof(Elf64_Shdr)) {
    sections.resize(header.e_shnum);
    if (!read_at(sections.data(), sections.size() * sizeof(Elf64_Shdr), header.e_shoff)) sections.clear();
  }
  for (const Elf64_Shdr& table : sections) {
    // A symbol table's link is the index of the section that holds its names, so it must lie
    // within the list.
    if (table.sh_type != SHT_SYMTAB || table.sh_link >= sections.size()) continue;
    const Elf64_Shdr& text = sections[table.sh_link];
    std::array<Elf64_Sym, 4096> symbols;
    // Reads the table in pieces of up to 4096 symbols, so its size does not decide how much memory
    // a trace takes.
    for (uint64_t at = 0; at < table.sh_size; at += sizeof symbols) {
      const size_t size = std::min<uint64_t>(sizeof symbols, table.sh_size - at);
      if (!read_at(symbols.data(), size, table.sh_offset + at)) break;
      for (size_t index = 0; index < size / sizeof(Elf64_Sym); ++index) {
        const Elf64_Sym& symbol = symbols[index];
        if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_name >= text.sh_size) continue;
        for (size_t frame = 0; frame < offsets.size(); ++frame) {
          // A function covers its start but not its end: one at 0x400 of size 0x80 holds 0x400 to
          // 0x47f.
          if (offsets[frame] < symbol.st_value || offsets[frame] >= symbol.st_value + symbol.st_size) continue;
          std::array<char, 1024> name{};
          // Leaves the last byte of the zeroed buffer alone, so that a name cut at 1023 characters
          // still ends. The check of st_name above keeps the subtraction from wrapping.
          const size_t length = std::min<uint64_t>(name.size() - 1, text.sh_size - symbol.st_name);
          if (pread(file, name.data(), length, static_cast<off_t>(text.sh_offset + symbol.st_name)) > 0) {
            names[frame] = name.data();
          }
        }
      }
    }
  }
  close(file);
  return names;
}

}  // namespace

Exception::Exception(const std::string& message)
    : std::runtime_error(message), frame_count_(backtrace(frames_, kMaxFrames)) {}

std::string Exception::Trace() const {
  // The program's own functions are named from its file, those of the libraries by the dynamic linker.
  Dl_info program{};
  // Finds where the program is loaded by asking about a function of its own; the frames below are
  // compared with that base.
  dladdr(reinterpret_cast<const void*>(&NamesInProgram), &program);
  std::vector<std::string> names(static_cast<size_t>(frame_count_));
  std::vector<uintptr_t> offsets;
  std::vector<size_t> in_program;
  // Frame 0 is the constructor that took the trace. Its name stays empty and is left out below.
  for (int i = 1; i < frame_count_; ++i) {
    Dl_info info{};
    if (dladdr(frames_[i], &info) == 0) continue;
    if (info.dli_sname) {
      names[static_cast<size_t>(i)] = info.dli_sname;
    } else if (info.dli_fbase == program.dli_fbase) {
      // The file knows nothing of load addresses, so the base is taken off: 0x1450 in a program
      // loaded at 0x1000 is looked up as 0x450.
      offsets.push_back(reinterpret_cast<uintptr_t>(frames_[i]) - reinterpret_cast<uintptr_t>(info.dli_fbase));
      in_program.push_back(static_cast<size_t>(i));
    }
  }
  if (!offsets.empty()) {
    std::vector<std::string> found = NamesInProgram(offsets);
    // The answers come in the order of the offsets; in_program leads each back to its frame, so
    // the trace keeps the order of the calls.
    for (size_t k = 0; k < found.size(); ++k) names[in_program[k]] = std::move(found[k]);
  }
  std::string trace;
  for (const std::string& name : names) {
    if (!name.empty()) trace += "  at " + Demangle(name.c_str()) + "\n";
  }
  return trace;
}
void RaiseFormatted(fmt::string_view format, fmt::format_args args) { throw Exception(fmt::vformat(format, args)); }

void RaiseOutOfRange(long long index, std::size_t count) { Raise("Index {} is out of range (count {})", index, count); }

}  // namespace kivo
