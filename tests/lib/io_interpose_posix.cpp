/*
 * Puts this program's own pread and pwrite in front of the C library's. Each call first goes
 * through before(), which may log, fail or shorten it, and then is faked or passed on. Rules,
 * counters and log are shared by the whole program and unlocked, so a second IoWatch replaces the
 * first one's rules and log, and the end of either stops the watching.
 */
#include "io_interpose_posix.h"

#include <cerrno>
#include <dlfcn.h>
#include <unistd.h>

namespace zytest {
namespace {

IoRules g_rules;
bool g_active = false;
int g_calls = 0;
int g_writes_ok = 0;
std::vector<IoCall> g_log;

using pread_fn = ssize_t (*)(int, void*, size_t, off_t);
using pwrite_fn = ssize_t (*)(int, const void*, size_t, off_t);

// RTLD_NEXT finds the definition after this one; calling pread by name would come back here
// without end.
pread_fn real_pread() {
  static pread_fn f = reinterpret_cast<pread_fn>(dlsym(RTLD_NEXT, "pread"));
  return f;
}

pwrite_fn real_pwrite() {
  static pwrite_fn f = reinterpret_cast<pwrite_fn>(dlsym(RTLD_NEXT, "pwrite"));
  return f;
}

// Decides a call's fate before it reaches the system; -1 with errno set to
// fail it, 0 to go on. n may be lowered by the cap.
int before(bool write, std::uintptr_t buf, size_t* n, off_t offset) {
  if (!g_active) return 0;
  // Logged before the cap and the failures, so the log holds the size asked for, even of calls
  // that then fail.
  if (g_rules.record) g_log.push_back({write, reinterpret_cast<const void*>(buf), *n, static_cast<std::uint64_t>(offset)});
  ++g_calls;
  // Reads and writes share the count: with 3, calls 3, 6 and 9 fail.
  if (g_rules.eintr_every && g_calls % g_rules.eintr_every == 0) {
    errno = EINTR;
    return -1;
  }
  if (write && g_rules.fail_write_errno && g_writes_ok >= g_rules.fail_write_after) {
    errno = g_rules.fail_write_errno;
    return -1;
  }
  // With a cap of 4, a call for 10 bytes moves at most 4, and the caller has to ask for the rest.
  if (g_rules.cap && *n > g_rules.cap) *n = g_rules.cap;
  return 0;
}

}  // namespace

IoWatch::IoWatch(const IoRules& rules) {
  g_rules = rules;
  g_calls = 0;
  g_writes_ok = 0;
  g_log.clear();
  g_active = true;
}

// The log stays until the next watch clears it.
IoWatch::~IoWatch() { g_active = false; }

std::vector<IoCall> IoWatch::calls() const { return g_log; }

std::vector<IoCall> IoWatch::writes() const {
  std::vector<IoCall> out;
  for (const IoCall& c : g_log)
    if (c.write) out.push_back(c);
  return out;
}

std::vector<IoCall> IoWatch::reads() const {
  std::vector<IoCall> out;
  for (const IoCall& c : g_log)
    if (!c.write) out.push_back(c);
  return out;
}

}  // namespace zytest

using zytest::before;
using zytest::g_active;
using zytest::g_rules;

extern "C" ssize_t pread(int fd, void* buf, size_t n, off_t offset) {
  // The address only, never the (possibly unwritten) bytes behind it.
  if (before(false, reinterpret_cast<std::uintptr_t>(buf), &n, offset) != 0) return -1;
  if (g_active && g_rules.fake) return static_cast<ssize_t>(n);
  return zytest::real_pread()(fd, buf, n, offset);
}

extern "C" ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) {
  if (before(true, reinterpret_cast<std::uintptr_t>(buf), &n, offset) != 0) return -1;
  if (g_active && g_rules.write_returns_zero) return 0;
  if (g_active && g_rules.fake) {
    ++zytest::g_writes_ok;
    return static_cast<ssize_t>(n);
  }
  const ssize_t done = zytest::real_pwrite()(fd, buf, n, offset);
  if (done >= 0 && g_active) ++zytest::g_writes_ok;
  return done;
}
