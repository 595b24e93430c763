// One case of the check as it runs: its scratch file, the library handles
// it holds, and the first check that failed, told as the call, its status
// with the library's text, and what was expected against what came.
#ifndef ZY_SPANCHECK_CASE_RUN_H
#define ZY_SPANCHECK_CASE_RUN_H

#include <cstdint>
#include <string>
#include <vector>

namespace spancheck {

class CaseRun {
 public:
  explicit CaseRun(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  // Why the case could not run (not a fault of the library), if so.
  const std::string& skip_reason() const { return skip_; }

  // Each check returns true when it held; the first that does not is kept.
  bool fail(const std::string& text);
  bool skip(const std::string& reason);
  // `describe` names the call, e.g. zy_enddef(file), built only on failure.
  template <typename Describe>
  bool status_is(int expected, int status, Describe describe) {
    return status == expected || fail(describe() + " returned " + status_text(status) +
                                      ": expected " + status_text(expected));
  }
  template <typename Describe>
  bool value_is(long long expected, long long got, Describe describe) {
    return expected == got || fail(describe() + " returned " + status_text(0) + ": expected " +
                                   std::to_string(expected) + ", got " + std::to_string(got));
  }

  // The library's handles still open; whatever the case leaves is closed
  // after it, so that its file can go.
  void opened(int zyid) { open_ids_.push_back(zyid); }
  void closed(int zyid);
  std::vector<int> open_ids() const { return open_ids_; }

  // A status with the library's text: -64 "File shorter than its header says".
  static std::string status_text(int status);

 private:
  std::string path_;
  std::string failure_;
  std::string skip_;
  std::vector<int> open_ids_;
};

// "[1, 2, 3]"
std::string index_text(const std::vector<std::size_t>& index);
// Bytes as "4.29 GB" (decimal, as disk figures are given).
std::string gigabytes(std::uint64_t bytes);

}  // namespace spancheck

#endif
