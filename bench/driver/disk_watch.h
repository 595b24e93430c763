// Watches one file's allocated size on disk while a child runs: a thread
// stats the path every ~100 microseconds and keeps the largest st_blocks seen.
// The file may come and go (the programs create and remove it per case).
#ifndef ZY_BENCH_DISK_WATCH_H
#define ZY_BENCH_DISK_WATCH_H

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace zybench {

class DiskWatch {
 public:
  explicit DiskWatch(std::string path);
  DiskWatch(const DiskWatch&) = delete;
  DiskWatch& operator=(const DiskWatch&) = delete;
  ~DiskWatch();

  // Stops the watcher; returns the largest allocated size seen, in bytes
  // (0 when the file never existed while watched).
  std::uint64_t stop();

 private:
  void poll();

  std::string path_;
  std::atomic<bool> running_{true};
  std::atomic<std::uint64_t> peak_{0};
  std::thread thread_;
};

}  // namespace zybench

#endif
