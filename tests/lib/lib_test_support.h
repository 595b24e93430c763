// Helpers for the library's tests: a private temporary folder, raw file
// bytes, disk figures.
#ifndef ZY_TESTS_LIB_SUPPORT_H
#define ZY_TESTS_LIB_SUPPORT_H

#include <cstdint>
#include <string>
#include <vector>

namespace zylibtest {

// A fresh folder under the working directory (or under $ZY_TEST_TMPDIR),
// removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& dir() const { return dir_; }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};

std::vector<unsigned char> read_bytes(const std::string& path);
std::vector<unsigned char> read_bytes_prefix(const std::string& path, std::size_t n);
void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes);
std::uint64_t file_size(const std::string& path);
bool path_exists(const std::string& path);

std::uint64_t free_bytes(const std::string& dir);
// Empty when at least `needed` bytes are free in dir, else a skip message
// with both figures.
std::string shortage(const std::string& dir, std::uint64_t needed);

// Bytes of disk the file really occupies, or -1 where the platform does not
// tell (under Wine the host's block counts are not visible).
std::int64_t allocated_bytes(const std::string& path);

}  // namespace zylibtest

#endif
