// Whole-file reads and writes for tests, byte for byte.
#ifndef ZY_TESTS_SUPPORT_FILES_H
#define ZY_TESTS_SUPPORT_FILES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zytest {

// read_file and write_file throw when the file cannot be read or written.
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

std::vector<unsigned char> read_bytes(const std::string& path);  // empty when unreadable
std::vector<unsigned char> read_bytes_prefix(const std::string& path, std::size_t n);
void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes);

std::uint64_t file_size(const std::string& path);
bool path_exists(const std::string& path);

}  // namespace zytest

#endif
