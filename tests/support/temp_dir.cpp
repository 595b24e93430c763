#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace zytest {
namespace {

std::string default_parent() {
  const char* env = std::getenv("ZY_TEST_TMPDIR");
  return env && *env ? std::string(env) : fs::current_path().generic_string();
}

// parent/name, keeping parent's separators: Windows paths of the runtime
// stay in backslashes, paths as CMake or the tests write them in slashes.
std::string join(const std::string& parent, const std::string& name) {
  const fs::path joined = fs::path(parent) / name;
  return parent.find('\\') != std::string::npos ? joined.string() : joined.generic_string();
}

// The running test's name, made fit for a folder name, with a hash of the
// exact name behind it: cases run side by side, and two names that differ
// only in case would be one folder where file names ignore case (Windows).
std::string running_test_name() {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  const std::string exact = info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char c : exact) hash = (hash ^ c) * 16777619u;
  std::string name = exact;
  for (char& c : name) {
    if (c == '/' || c == '\\' || c == ':') c = '_';
  }
  char tag[16];
  std::snprintf(tag, sizeof tag, "-%08x", static_cast<unsigned>(hash));
  return name + tag;
}

}  // namespace

TempDir::TempDir(const std::string& parent) {
  static std::atomic<int> serial{0};
  // Test processes run side by side in one folder: a random part per process.
  static const unsigned process_tag = std::random_device{}();
  const std::string base = parent.empty() ? default_parent() : parent;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::string candidate =
        join(base, "zytest-tmp-" + std::to_string(process_tag) + "-" + std::to_string(serial++));
    std::error_code ec;
    if (fs::create_directory(candidate, ec)) {
      dir_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder in " + base);
}

TempDir::TempDir(NamedAfterTest, const std::string& parent)
    : dir_(join(parent.empty() ? fs::current_path().string() : parent, running_test_name())) {
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
  fs::create_directories(dir_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!dir_.empty()) fs::remove_all(dir_, ignored);
}

std::string TempDir::make_file(const std::string& relative) const {
  const std::string file = join(dir_, relative);
  fs::create_directories(fs::path(file).parent_path());
  std::ofstream(file, std::ios::binary).put('x');
  return file;
}

std::string TempDir::make_dir(const std::string& relative) const {
  const std::string folder = join(dir_, relative);
  fs::create_directories(folder);
  return folder;
}

std::vector<std::string> TempDir::entries() const {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& e : fs::directory_iterator(dir_, ignored)) names.push_back(e.path().filename().string());
  return names;
}

}  // namespace zytest
