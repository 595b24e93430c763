// The configure's reader of library headers (cmake/library_kind/), on small
// files made field by field: each kind, both ELF byte orders, the machines
// by name and by number in each format's own table, and files cut inside
// the header they begin.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "kind.h"
#include "support/row_name.h"

namespace {

void put(std::string& bytes, std::size_t at, std::uint32_t value, int size, bool big_endian) {
  for (int i = 0; i < size; ++i) {
    const int shift = 8 * (big_endian ? size - 1 - i : i);
    bytes[at + i] = static_cast<char>(value >> shift & 0xff);
  }
}

// An ELF header of 64 bytes: class 64-bit, byte order 1 (little) or 2
// (big), e_type and e_machine in that order; then cut to `length`.
std::string elf(int byte_order, std::uint32_t type, std::uint32_t machine, std::size_t length = 64) {
  std::string bytes(64, '\0');
  bytes.replace(0, 4, "\x7f" "ELF");
  bytes[4] = 2;
  bytes[5] = static_cast<char>(byte_order);
  bytes[6] = 1;
  put(bytes, 16, type, 2, byte_order == 2);
  put(bytes, 18, machine, 2, byte_order == 2);
  bytes.resize(length);
  return bytes;
}

// A DOS header whose e_lfanew points to a PE signature and file header at
// `pe_at`: Machine and Characteristics; then cut to `length` (0: whole).
std::string pe(std::uint32_t machine, std::uint32_t characteristics, std::uint32_t pe_at = 0x80,
               std::size_t length = 0, const char* signature = "PE") {
  std::string bytes(0x80 + 24, '\0');
  bytes.replace(0, 2, "MZ");
  put(bytes, 0x3c, pe_at, 4, false);
  if (pe_at == 0x80) {
    bytes.replace(pe_at, 2, signature);
    put(bytes, pe_at + 4, machine, 2, false);
    put(bytes, pe_at + 22, characteristics, 2, false);
  }
  if (length != 0) bytes.resize(length);
  return bytes;
}

constexpr std::uint32_t kDll = 0x2000;        // IMAGE_FILE_DLL
constexpr std::uint32_t kExecutable = 0x0022;  // EXECUTABLE_IMAGE, LARGE_ADDRESS_AWARE

struct Row {
  const char* name;
  std::string bytes;
  const char* kind;
};

const Row kRows[] = {
    {"elf_shared_x86_64", elf(1, 3, 62), "elf-shared x86-64"},
    {"elf_shared_aarch64", elf(1, 3, 183), "elf-shared AArch64"},
    {"elf_big_endian_shared_powerpc64", elf(2, 3, 21), "elf-shared PowerPC64"},
    {"elf_executable", elf(1, 2, 62), "elf-other x86-64"},
    {"elf_object_i386", elf(1, 1, 3), "elf-other i386"},
    {"elf_machine_without_a_name", elf(1, 3, 4660), "elf-shared machine 4660"},
    {"elf_with_a_pe_machine_code", elf(1, 3, 0x8664), "elf-shared machine 34404"},
    {"elf_header_just_long_enough", elf(1, 3, 62, 20), "elf-shared x86-64"},
    {"elf_cut_before_its_machine", elf(1, 3, 62, 19), "unknown"},
    {"pe_dll_x86_64", pe(0x8664, kDll | kExecutable), "pe-dll x86-64"},
    {"pe_dll_i386", pe(0x14c, kDll | 0x0102), "pe-dll i386"},
    {"pe_dll_arm64", pe(0xaa64, kDll | kExecutable), "pe-dll ARM64"},
    {"pe_program", pe(0x8664, kExecutable), "pe-other x86-64"},
    {"pe_with_an_elf_machine_code", pe(62, kDll), "pe-dll machine 62"},
    {"pe_header_just_long_enough", pe(0x8664, kDll, 0x80, 0x80 + 24), "pe-dll x86-64"},
    {"pe_cut_in_its_file_header", pe(0x8664, kDll, 0x80, 0x80 + 23), "unknown"},
    {"pe_offset_past_the_end", pe(0x8664, kDll, 0x10000), "unknown"},
    {"pe_signature_wrong", pe(0x8664, kDll, 0x80, 0, "NE"), "unknown"},
    {"mz_shorter_than_a_dos_header", pe(0x8664, kDll, 0x80, 63), "unknown"},
    {"archive", std::string("!<arch>\n/               0           0     0     0       4         `\n"), "archive"},
    {"archive_magic_cut", std::string("!<arch>"), "unknown"},
    {"text", std::string("This is no library.\n"), "unknown"},
    {"empty", std::string(), "unknown"},
};

class LibraryKind : public ::testing::TestWithParam<Row> {};

TEST_P(LibraryKind, FromTheHeader) {
  std::istringstream file(GetParam().bytes, std::ios::binary);
  EXPECT_EQ(library_kind(file), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Headers, LibraryKind, ::testing::ValuesIn(kRows), zytest::RowName());

}  // namespace
