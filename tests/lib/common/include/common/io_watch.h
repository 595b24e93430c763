// Watches and bends the library's reads, writes and size changes from
// outside, on both builds: the test build of the library calls its system
// functions through a table (zy_test_set_syscall), and while an IoWatch
// lives the table holds this program's own versions of pread/pwrite/
// ftruncate natively, of ReadFile/WriteFile/SetEndOfFile on Windows. They
// apply the rules and pass each call on to the system. While sizes pretend,
// the library's question about the file's length (fstat, GetFileSizeEx) is
// answered with the length it last set.
#ifndef ZY_TESTS_LIB_IO_WATCH_H
#define ZY_TESTS_LIB_IO_WATCH_H

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

namespace zytest {

// A failure as the platform reports it: an errno value natively, a
// GetLastError code on Windows.
using SystemError = unsigned long;

// The platform's "disk full" and plain I/O failure.
SystemError disk_full_error();
SystemError io_error();

// Every way the platform says that the disk has no room: each must come
// back from the library as ENOSPC.
struct NoRoomError {
  const char* name;
  SystemError code;
};
std::vector<NoRoomError> no_room_errors();
inline std::ostream& operator<<(std::ostream& os, const NoRoomError& e) { return os << e.name; }

struct IoCall {
  bool write;
  const void* buf;
  std::size_t n;
  std::uint64_t offset;
};

struct IoRules {
  bool record = true;             // keep every call in calls
  std::size_t cap = 0;            // move at most this many bytes a call (0: no cap)
  int interrupt_every = 0;        // fail every k-th call with EINTR first (0: never);
                                  // native only: Windows calls are not interrupted
  SystemError fail_write = 0;     // every write fails with this error (0: none)
  int fail_write_after = 0;       // ...but only after this many writes succeeded
  bool write_returns_zero = false;  // writes report 0 bytes moved, without an error
  bool fake = false;              // pretend: move nothing, report full success (but for
                                  // reads at offset 0: the header is read as it is)
  bool fake_size = false;         // size changes pretend too: the length stays as it is,
                                  // but the library is told the length it set
  // As on a disk with room for this many bytes of the file (0: no limit):
  // a write is cut at the limit and one wholly past it fails, and so does
  // setting the size past it, both with limit_error.
  std::uint64_t limit = 0;
  SystemError limit_error = 0;
  SystemError fail_set_size = 0;  // every change of the file's size fails (0: none)
  // Called before a read that reaches the system, and after it with the
  // bytes it got: a test stands in there for another process that changes
  // the file at that moment.
  void (*before_read)(std::uint64_t offset) = nullptr;
  void (*after_read)(unsigned char* buf, std::size_t got, std::uint64_t offset) = nullptr;
};

// While alive, the rules apply and calls are recorded; restores the system
// functions when it goes.
class IoWatch {
 public:
  explicit IoWatch(const IoRules& rules = IoRules());
  ~IoWatch();
  IoWatch(const IoWatch&) = delete;
  IoWatch& operator=(const IoWatch&) = delete;
  std::vector<IoCall> calls() const;
  std::vector<IoCall> writes() const;
  std::vector<IoCall> reads() const;
};

// What a watched call does, as decided by the rules (used by the platform's
// versions of the system functions).
struct IoVerdict {
  enum Action { pass, fail, interrupt, pretend, zero } action = pass;
  SystemError error = 0;  // for fail
  std::size_t n = 0;      // bytes to pass on or pretend
};
IoVerdict watch_transfer(bool write, const void* buf, std::size_t n, std::uint64_t offset);
IoVerdict watch_set_size(std::uint64_t size);
// Size changes only pretend (IoRules::fake_size) while a watch lives.
bool watch_pretends_sizes();
// A size change that only pretended: from then on the library's questions
// about the file's length get this one (watch_pretended_length).
void watch_size_pretended(std::uint64_t size);
// The length that the last pretended size change gave; false when none did.
bool watch_pretended_length(std::uint64_t* size);
// A write that reached the system and moved bytes.
void watch_write_done();
// A read that reached the system and got `got` bytes into buf.
void watch_read_done(void* buf, std::size_t got, std::uint64_t offset);

// Installs the platform's versions in the library's table.
void install_io_watch();

}  // namespace zytest

#endif
