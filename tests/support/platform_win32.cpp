#include "support/platform.h"

#include <cstdlib>

namespace zytest {
namespace {

// What ctest's fixtures made on the host for this process, which cannot
// make FIFOs, sockets or symbolic links under Wine: <folder>/fifo,
// <folder>/socket, and <folder>/symlink.zy naming
// <folder>/symlink-target.zy.
std::string host_made(const char* name, std::string* why) {
  const char* folder = std::getenv("ZY_HOST_MADE");
  if (!folder || !*folder) {
    if (why) *why = "ZY_HOST_MADE (the folder of what the host made) is not set";
    return std::string();
  }
  return std::string(folder) + "/" + name;
}

}  // namespace

const char* null_device() { return "NUL"; }

std::string fifo_for_test(const std::string&, std::string* why) { return host_made("fifo", why); }

std::string socket_for_test(const std::string&, std::string* why) {
  return host_made("socket", why);
}

std::string symbolic_link_target(const std::string&) {
  return host_made("symlink-target.zy", nullptr);
}

std::string symbolic_link_to(const std::string&) { return host_made("symlink.zy", nullptr); }

bool open_file_can_be_removed() { return false; }

bool names_ignore_letter_case() { return true; }

// d: is the scratch root, z: the host's root: "d:/temp" is also
// Z:<scratch root>/temp.
std::string scratch_by_host_root(const std::string& name) {
  return std::string("Z:") + ZY_SCRATCH_ROOT + std::string(ZY_SCRATCH_DIR).substr(2) + "/" + name;
}

std::string host_folder(const std::string& folder) { return "Z:" + folder; }

std::string as_drive_d(const std::string&) { return "d:"; }

bool calls_can_be_interrupted() { return false; }

bool file_calls_are_slow() { return true; }

bool output_writes_ended_lines() { return true; }

const char* test_preset() { return "windows"; }

}  // namespace zytest
