// Helpers for the launcher's tests: stderr capture, environment and current
// directory that are put back afterwards, and the argv echo of the child
// child. Scratch folders are zytest::TempDir, named after the test.
#ifndef LAUNCHER_TEST_SUPPORT_H
#define LAUNCHER_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace zytest {

// Line prefix of every launcher message while program_name is the default.
std::string message_prefix(int line);

// Collects everything written to standard error (file descriptor 2) while
// it lives, byte for byte (the descriptor is switched to binary meanwhile).
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  std::string finish();

 private:
  std::string path_;
  int saved_fd_ = -1;
};

// Sets or removes one environment variable and puts the old state back.
class ScopedVariable {
 public:
  explicit ScopedVariable(std::string name);
  ~ScopedVariable();
  void set(const std::string& value);  // an empty value removes, as on Windows
  void unset();

 private:
  std::string name_;
  bool was_set_;
  std::string old_value_;
};

// Gives the variable an empty value (not removed). False where the runtime
// cannot hold such a variable (Windows: "name=" removes it).
bool set_empty_variable(const char* name);

// Changes the current directory and restores it at the end.
class ScopedCurrentDir {
 public:
  explicit ScopedCurrentDir(const std::string& path);
  ~ScopedCurrentDir();

 private:
  std::string saved_;
};

// The current directory as the runtime's _getcwd reports it.
std::string current_directory();

// Creates, below the current directory, a chain of folders whose full path
// is longer than limit bytes; returns the names of its steps. Works one
// step at a time, so the runtime never sees the whole long path at once.
std::vector<std::string> make_deep_chain(std::size_t limit);
void enter_chain(const std::vector<std::string>& steps);
void remove_chain(const std::vector<std::string>& steps);  // from where it begins

// The child (its hex-argv verb echoes the argv it received).
std::string echo_program_path();
// Starts the child with argv as _spawnv gets it; returns the argv that the
// child received, or fails the test.
std::vector<std::string> spawn_echo(const std::vector<const char*>& argv);

// Options of the quoting round trip, from the command line of the tests.
struct RoundTripOptions {
  int vectors = 500;
  bool seed_given = false;
  unsigned long long seed = 0;
};
RoundTripOptions& roundtrip_options();

// An exact match of a death test's standard error.
testing::Matcher<const std::string&> exactly(const std::string& text);

// Byte-wise rendering for failure messages.
std::string visible(const std::string& text);

}  // namespace zytest

#endif
