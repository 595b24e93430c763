// Plain sequential file transfers, the yardstick the benchmark measures the
// test programs against. One implementation per platform: seq_file_posix.cpp
// (open/write/read) and seq_file_win32.cpp (CreateFile/WriteFile/ReadFile).
// Each call returns an empty string on success, otherwise a message that
// names the operation and the system's reason.
#ifndef ZY_BENCH_SEQ_FILE_H
#define ZY_BENCH_SEQ_FILE_H

#include <cstddef>
#include <string>

namespace zybench {

class SeqFile {
 public:
  SeqFile() = default;
  SeqFile(const SeqFile&) = delete;
  SeqFile& operator=(const SeqFile&) = delete;
  ~SeqFile();

  std::string create(const std::string& path);     // replaces any file; position 0
  std::string open_read(const std::string& path);  // read only; position 0
  // One transfer of exactly n bytes at the current position (short transfers
  // are continued inside).
  std::string write(const void* buf, std::size_t n);
  std::string read(void* buf, std::size_t n);
  std::string close();
  bool is_open() const;

 private:
  long long handle_ = -1;
};

std::string remove_file(const std::string& path);

}  // namespace zybench

#endif
