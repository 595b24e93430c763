/*
 * Gives tests a folder of their own, whole-file reads and writes, and figures on free disk space.
 * TempDir picks an unused name under the base folder and removes the tree in its destructor. The
 * read helpers return what they could get without reporting failure, while write_bytes throws when
 * its stream has failed.
 */
#include "lib_test_support.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace zylibtest {
namespace {

// A variable set to an empty string counts as unset.
std::string base_folder() {
  const char* env = std::getenv("ZY_TEST_TMPDIR");
  return env && *env ? std::string(env) : fs::current_path().string();
}

}  // namespace

TempDir::TempDir() {
  // Shared by every TempDir in the process, so two objects, even on different threads, never try
  // the same number.
  static std::atomic<int> serial{0};
  // Test processes run side by side in one folder: a random part per process.
  static const unsigned process_tag = std::random_device{}();
  const fs::path base = base_folder();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const fs::path candidate = base / ("zylib-tmp-" + std::to_string(process_tag) + "-" +
                                       std::to_string(serial++));
    std::error_code ec;
    // False for a folder that already exists as well as for an error; both lead to the next
    // number, so a leftover folder is never adopted.
    if (fs::create_directory(candidate, ec)) {
      dir_ = candidate.generic_string();
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder in " + base.string());
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  fs::remove_all(dir_, ec);
}

std::vector<unsigned char> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

std::vector<unsigned char> read_bytes_prefix(const std::string& path, std::size_t n) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> out(n);
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(n));
  // A file shorter than n gives only the bytes it has; a missing one gives none.
  out.resize(static_cast<std::size_t>(in.gcount()));
  return out;
}

void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::uint64_t file_size(const std::string& path) { return fs::file_size(path); }

bool path_exists(const std::string& path) { return fs::exists(path); }

std::uint64_t free_bytes(const std::string& dir) { return fs::space(dir).available; }

std::string shortage(const std::string& dir, std::uint64_t needed) {
  const std::uint64_t avail = free_bytes(dir);
  if (avail >= needed) return {};
  char msg[512];
  // Decimal gigabytes: 2500000000 bytes print as 2.50 GB.
  std::snprintf(msg, sizeof msg, "needs %.2f GB free in %s, only %.2f GB free", needed / 1e9,
                dir.c_str(), avail / 1e9);
  return msg;
}

}  // namespace zylibtest
