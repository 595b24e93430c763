/*
 * Answers the tests' questions about a POSIX host and makes the special files they need there.
 * FIFOs, sockets and symbolic links are created on demand at or beside the caller's path, while
 * folder names pass through unchanged because there are no drive letters to map. A refusal is
 * reported through why or an empty result, not by an exception from the system call.
 */
#include "support/platform.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace zytest {

const char* null_device() { return "/dev/null"; }

// The path comes back even after a refusal, so the caller has to look at why.
std::string fifo_for_test(const std::string& path, std::string* why) {
  if (mkfifo(path.c_str(), 0600) != 0)
    *why = "mkfifo refused: " + std::to_string(errno) + " " + std::strerror(errno);
  return path;
}

// The socket's name stays in the folder after its descriptor is closed.
std::string socket_for_test(const std::string& path, std::string* why) {
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  // An equal size is refused too, because the terminating zero needs a place.
  if (path.size() >= sizeof address.sun_path) {
    *why = "the socket's path is longer than a socket address holds: " + path;
    return path;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    *why = "binding a UNIX socket refused: " + std::to_string(errno) + " " + std::strerror(errno);
  if (fd >= 0) close(fd);
  return path;
}

std::string symbolic_link_target(const std::string& wanted) { return wanted; }

// Beside the target, naming it by its bare name.
std::string symbolic_link_to(const std::string& target) {
  const std::filesystem::path to(target);
  const std::string link = (to.parent_path() / "soft.zy").string();
  std::error_code error;
  // With the error_code argument a failure, such as an existing link, gives an empty string.
  std::filesystem::create_symlink(to.filename(), link, error);
  return error ? std::string() : link;
}

bool open_file_can_be_removed() { return true; }

bool names_ignore_letter_case() { return false; }

std::string scratch_by_host_root(const std::string&) { return std::string(); }

std::string host_folder(const std::string& folder) { return folder; }

std::string as_drive_d(const std::string& folder) { return folder; }

bool calls_can_be_interrupted() { return true; }

bool file_calls_are_slow() { return false; }

bool output_writes_ended_lines() { return false; }

const char* test_preset() { return "native"; }

}  // namespace zytest
