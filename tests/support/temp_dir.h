// The one temporary-folder type of the tests: a fresh folder, removed with
// everything in it when the object goes.
#ifndef ZY_TESTS_SUPPORT_TEMP_DIR_H
#define ZY_TESTS_SUPPORT_TEMP_DIR_H

#include <string>
#include <vector>

namespace zytest {

class TempDir {
 public:
  // Named after the running test, so that a death test's child (which on
  // Windows runs the test again from its start) makes and removes the same
  // folder. Whatever an earlier run left there is removed first. Parent
  // empty: the current directory as the runtime writes it.
  struct NamedAfterTest {};

  // A folder of a name of its own (unique across processes running side by
  // side) under parent; parent empty: $ZY_TEST_TMPDIR, else the working
  // directory.
  explicit TempDir(const std::string& parent = std::string());
  TempDir(NamedAfterTest, const std::string& parent = std::string());
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Written in the style of parent: with backslashes if parent has them.
  const std::string& dir() const { return dir_; }
  std::string path(const std::string& relative) const { return dir_ + "/" + relative; }

  // Creates <dir>/<relative> (and the folders above it): a file of one byte,
  // or a folder; returns its path in the style of dir().
  std::string make_file(const std::string& relative) const;
  std::string make_dir(const std::string& relative) const;

  // Names of what the folder holds now.
  std::vector<std::string> entries() const;

 private:
  std::string dir_;
};

}  // namespace zytest

#endif
