#include "disk_watch.h"

#include <chrono>

#include "host/disk.h"

namespace zybench {

namespace {

// 0 while the file does not exist.
std::uint64_t allocated_now(const std::string& path) {
  const std::int64_t bytes = zyhost::allocated_bytes(path);
  return bytes > 0 ? static_cast<std::uint64_t>(bytes) : 0;
}

}  // namespace

DiskWatch::DiskWatch(std::string path) : path_(std::move(path)), thread_([this] { poll(); }) {}

DiskWatch::~DiskWatch() { stop(); }

void DiskWatch::poll() {
  while (running_.load(std::memory_order_relaxed)) {
    const std::uint64_t now = allocated_now(path_);
    if (now > peak_.load(std::memory_order_relaxed)) peak_.store(now, std::memory_order_relaxed);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

std::uint64_t DiskWatch::stop() {
  running_.store(false);
  if (thread_.joinable()) thread_.join();
  // One last look: a file left behind (after a failure) still counts.
  const std::uint64_t now = allocated_now(path_);
  if (now > peak_) peak_ = now;
  return peak_;
}

}  // namespace zybench
