#include "kind.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

struct MachineName {
  std::uint32_t code;
  const char* name;
};

// e_machine of the ELF header.
const MachineName kElfMachines[] = {
    {62, "x86-64"}, {3, "i386"}, {183, "AArch64"}, {40, "ARM"}, {243, "RISC-V"}, {21, "PowerPC64"},
};

// Machine of the PE file header.
const MachineName kPeMachines[] = {
    {0x8664, "x86-64"}, {0x14c, "i386"}, {0xaa64, "ARM64"},
};

template <std::size_t N>
std::string machine_name(const MachineName (&names)[N], std::uint32_t code) {
  for (const MachineName& known : names) {
    if (known.code == code) return known.name;
  }
  return "machine " + std::to_string(code);
}

// Reads up to `size` bytes at `offset`; the count read.
std::size_t read_at(std::istream& file, std::uint64_t offset, unsigned char* bytes, std::size_t size) {
  file.clear();
  file.seekg(static_cast<std::streamoff>(offset));
  if (!file) return 0;
  file.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(size));
  return static_cast<std::size_t>(file.gcount());
}

std::uint32_t little_endian(const unsigned char* bytes, int size) {
  std::uint32_t value = 0;
  for (int at = size - 1; at >= 0; --at) value = value << 8 | bytes[at];
  return value;
}

std::uint32_t big_endian(const unsigned char* bytes, int size) {
  std::uint32_t value = 0;
  for (int at = 0; at < size; ++at) value = value << 8 | bytes[at];
  return value;
}

// e_ident, e_type and e_machine: the first 20 bytes, in the byte order that
// e_ident[EI_DATA] names (2: big-endian, else little-endian).
std::string elf_kind(const unsigned char* head, std::size_t length) {
  if (length < 20) return "unknown";
  const bool big = head[5] == 2;
  const std::uint32_t type = big ? big_endian(head + 16, 2) : little_endian(head + 16, 2);
  const std::uint32_t machine = big ? big_endian(head + 18, 2) : little_endian(head + 18, 2);
  const char* kind = type == 3 ? "elf-shared" : "elf-other";  // ET_DYN
  return std::string(kind) + " " + machine_name(kElfMachines, machine);
}

// The DOS header's e_lfanew (at 0x3c) points to "PE\0\0" and the file
// header: Machine at +4, Characteristics at +22, whose IMAGE_FILE_DLL bit
// (0x2000) marks a DLL.
std::string pe_kind(std::istream& file, const unsigned char* head, std::size_t length) {
  if (length < 64) return "unknown";
  unsigned char pe[24];
  if (read_at(file, little_endian(head + 0x3c, 4), pe, sizeof pe) != sizeof pe ||
      std::memcmp(pe, "PE\0\0", 4) != 0) {
    return "unknown";
  }
  const char* kind = little_endian(pe + 22, 2) & 0x2000 ? "pe-dll" : "pe-other";
  return std::string(kind) + " " + machine_name(kPeMachines, little_endian(pe + 4, 2));
}

}  // namespace

std::string library_kind(std::istream& file) {
  unsigned char head[64];
  const std::size_t length = read_at(file, 0, head, sizeof head);
  if (length >= 4 && std::memcmp(head, "\x7f" "ELF", 4) == 0) return elf_kind(head, length);
  if (length >= 2 && std::memcmp(head, "MZ", 2) == 0) return pe_kind(file, head, length);
  if (length >= 8 && std::memcmp(head, "!<arch>\n", 8) == 0) return "archive";
  return "unknown";
}
