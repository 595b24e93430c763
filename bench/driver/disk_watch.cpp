#include "disk_watch.h"

#include <chrono>
#include <sys/stat.h>

namespace zybench {

std::uint64_t allocated_bytes(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_blocks) * 512u;
}

DiskWatch::DiskWatch(std::string path) : path_(std::move(path)), thread_([this] { poll(); }) {}

DiskWatch::~DiskWatch() { stop(); }

void DiskWatch::poll() {
  while (running_.load(std::memory_order_relaxed)) {
    const std::uint64_t now = allocated_bytes(path_);
    if (now > peak_.load(std::memory_order_relaxed)) peak_.store(now, std::memory_order_relaxed);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

std::uint64_t DiskWatch::stop() {
  running_.store(false);
  if (thread_.joinable()) thread_.join();
  // One last look: a file left behind (after a failure) still counts.
  const std::uint64_t now = allocated_bytes(path_);
  if (now > peak_) peak_ = now;
  return peak_;
}

}  // namespace zybench
