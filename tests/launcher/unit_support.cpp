/*
 * Lets a test disturb process state and find it as it was: standard error goes to a file and back,
 * and a variable or the current folder returns to its former value when its guard is destroyed.
 * spawn_echo builds on the variable guard, telling a child through two variables what to do and
 * where to write, then decoding the hex lines it leaves. Scratch names carry a process id, a
 * random number and a counter, so that parallel runs do not collide.
 */
#include "unit_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "diagnostics.h"
#include "support/files.h"
#include "win_runtime.h"

namespace fs = std::filesystem;

namespace zytest {

namespace {

// A name that no other test process running at the same time uses, in the
// small-files folder that every build tree's tests share: Wine's process
// ids repeat from one prefix to the next, so a random part beside it.
std::string unique_name(const char* tag) {
  static std::atomic<int> counter{0};
  static const unsigned process_tag = std::random_device{}();
  return std::string(tag) + "_" + std::to_string(getpid()) + "_" + std::to_string(process_tag) +
         "_" + std::to_string(counter++);
}

}  // namespace

std::string message_prefix(int line) {
  return std::string("corvant-wrapper:./.libs/cv-spangrow:") + std::to_string(line) + ": ";
}

StderrCapture::StderrCapture() {
  path_ = small_files_folder() + "/" + unique_name("launcher_stderr");
  // Text still buffered belongs to the old standard error, so it is flushed before descriptor 2
  // changes.
  fflush(stderr);
  saved_fd_ = dup(2);
  int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (saved_fd_ < 0 || fd < 0) {
    ADD_FAILURE() << "cannot redirect standard error to " << path_;
    return;
  }
  dup2(fd, 2);
  close(fd);
  _setmode(2, _O_BINARY);
}

// Flushes into the file while descriptor 2 still points there, then restores it and reads the text
// back. A saved_fd_ of -1 marks the capture as finished, so the destructor's call after an
// explicit one does nothing.
std::string StderrCapture::finish() {
  if (saved_fd_ < 0) return std::string();
  fflush(stderr);
  dup2(saved_fd_, 2);
  close(saved_fd_);
  saved_fd_ = -1;
  std::string text = read_file(path_);
  std::error_code ignored;
  fs::remove(path_, ignored);
  return text;
}

StderrCapture::~StderrCapture() { finish(); }

ScopedVariable::ScopedVariable(std::string name) : name_(std::move(name)) {
  const char* old = getenv(name_.c_str());
  was_set_ = old != nullptr;
  if (was_set_) old_value_ = old;
}

// An empty old value needs its own branch, because set with an empty value stands for removal.
ScopedVariable::~ScopedVariable() {
  if (was_set_ && !old_value_.empty())
    set(old_value_);
  else if (was_set_)
    set_empty_variable(name_.c_str());
  else
    unset();
}

void ScopedVariable::set(const std::string& value) {
  std::string entry = name_ + "=" + value;
  ASSERT_EQ(_putenv(entry.c_str()), 0) << entry;
}

void ScopedVariable::unset() { set(std::string()); }

ScopedCurrentDir::ScopedCurrentDir(const std::string& path) : saved_(fs::current_path().string()) {
  fs::current_path(path);
}

ScopedCurrentDir::~ScopedCurrentDir() {
  std::error_code ignored;
  fs::current_path(saved_, ignored);
}

std::string current_directory() {
  char buffer[4096];
  const char* cwd = _getcwd(buffer, sizeof buffer);
  EXPECT_NE(cwd, nullptr) << "errno " << errno;
  return cwd != nullptr ? cwd : "";
}

std::vector<std::string> make_deep_chain(std::size_t limit) {
  std::vector<std::string> steps;
  std::size_t length = current_directory().size();
  // The first step adds 43 bytes, a separator and a 42-byte name: from a 20-byte folder with limit
  // 100 the lengths go 20, 63, 106, so two steps are made.
  while (length <= limit) {
    std::string name = "deep_step_" + std::to_string(steps.size()) + "_" + std::string(30, 'd');
    fs::create_directory(name);
    fs::current_path(name);
    steps.push_back(name);
    length += 1 + name.size();
  }
  for (std::size_t i = 0; i < steps.size(); ++i) fs::current_path("..");
  return steps;
}

void enter_chain(const std::vector<std::string>& steps) {
  for (const std::string& step : steps) fs::current_path(step);
}

void remove_chain(const std::vector<std::string>& steps) {
  std::error_code ignored;
  enter_chain(steps);
  // Counts down to 0 without wrapping the unsigned i: the test sees the old value, the body the
  // lowered one. A folder is left before it is removed, deepest first.
  for (std::size_t i = steps.size(); i-- > 0;) {
    fs::current_path("..", ignored);
    fs::remove(steps[i], ignored);
  }
}

std::string echo_program_path() { return ZYTEST_HOST_DRIVE ZYTEST_CHILD; }

static std::string from_hex(const std::string& hex) {
  std::string bytes;
  // Two digits give one byte, so 6162 becomes ab; a lone last digit is dropped.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

std::vector<std::string> spawn_echo(const std::vector<const char*>& argv) {
  static const std::string out_path =
      small_files_folder() + "/" + unique_name("launcher_echo");
  ScopedVariable verb("ZYTEST_CHILD_VERB"), out("ZYTEST_CHILD_OUT");
  verb.set("hex-argv");
  out.set(out_path);
  std::vector<const char*> args(argv);
  args.push_back(nullptr);
  std::error_code ignored;
  fs::remove(out_path, ignored);
  const intptr_t status = _spawnv(_P_WAIT, echo_program_path().c_str(), args.data());
  // Kept at once, since later calls may change errno before the message is built.
  const int start_errno = errno;
  EXPECT_EQ(status, 0) << "errno " << start_errno << " starting " << echo_program_path();
  std::istringstream lines(read_file(out_path));
  fs::remove(out_path, ignored);
  std::vector<std::string> received;
  std::string line;
  std::getline(lines, line);
  // -1 matches no size, so an output without its count line fails the check below.
  int count = line.empty() ? -1 : std::stoi(line);
  while (std::getline(lines, line)) received.push_back(from_hex(line.substr(1)));
  EXPECT_EQ(count, static_cast<int>(received.size())) << "echo output incomplete";
  return received;
}

RoundTripOptions& roundtrip_options() {
  static RoundTripOptions options;
  return options;
}

testing::Matcher<const std::string&> exactly(const std::string& text) {
  return testing::Matcher<const std::string&>(text);
}

std::string visible(const std::string& text) {
  std::string out;
  char hex[8];
  for (unsigned char c : text) {
    // The backslash is escaped too, as \x5c, so that a literal \x41 in the text cannot be taken
    // for an escaped byte.
    if (c >= 32 && c < 127 && c != '\\') {
      out += static_cast<char>(c);
    } else {
      snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace zytest
