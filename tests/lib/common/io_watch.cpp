/*
 * Decides for each watched transfer or size change whether it passes, fails, is cut short or only
 * pretends; the platform's versions of the system functions carry that out. An IoWatch copies its
 * rules into file-wide state, clears the counts and the log and installs those versions, which ask
 * for a verdict before the system call and report transfers that moved bytes afterwards. Because
 * that state is shared, only one watch can live at a time: a second replaces the first's rules,
 * and whichever goes first ends both.
 */
#include "common/io_watch.h"

#include "syscall_hooks.h"

namespace zytest {
namespace {

IoRules g_rules;
bool g_active = false;
int g_calls = 0;
int g_writes_ok = 0;
std::vector<IoCall> g_log;
bool g_size_pretended = false;
std::uint64_t g_pretended_size = 0;

}  // namespace

IoWatch::IoWatch(const IoRules& rules) {
  g_rules = rules;
  g_calls = 0;
  g_writes_ok = 0;
  g_log.clear();
  g_size_pretended = false;
  g_active = true;
  install_io_watch();
}

IoWatch::~IoWatch() {
  g_active = false;
  zy_test_reset_syscalls();
}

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

IoVerdict watch_transfer(bool write, const void* buf, std::size_t n, std::uint64_t offset) {
  IoVerdict v;
  v.n = n;
  if (!g_active) return v;
  // The address only, never the (possibly unwritten) bytes behind it.
  if (g_rules.record) g_log.push_back({write, buf, n, offset});
  ++g_calls;
  // Reads and writes share this count, and a retry counts as a new call: with 3, calls 3, 6 and 9
  // are interrupted, while with 1 no call gets through.
  if (g_rules.interrupt_every && g_calls % g_rules.interrupt_every == 0) {
    v.action = IoVerdict::interrupt;
    return v;
  }
  if (write && g_rules.fail_write && g_writes_ok >= g_rules.fail_write_after) {
    v.action = IoVerdict::fail;
    v.error = g_rules.fail_write;
    return v;
  }
  if (write && g_rules.limit) {
    if (offset >= g_rules.limit) {
      v.action = IoVerdict::fail;
      v.error = g_rules.limit_error;
      return v;
    }
    // The check above keeps offset below the limit, so the subtraction cannot wrap: with limit
    // 100, 20 bytes at offset 90 become 10.
    if (v.n > g_rules.limit - offset) v.n = static_cast<std::size_t>(g_rules.limit - offset);
  }
  if (g_rules.cap && v.n > g_rules.cap) v.n = g_rules.cap;
  if (write && g_rules.write_returns_zero)
    v.action = IoVerdict::zero;
  else if (g_rules.fake && (write || offset > 0))
    v.action = IoVerdict::pretend;
  // A pretended write never reaches watch_write_done, so it is counted here for fail_write_after.
  if (write && v.action == IoVerdict::pretend) ++g_writes_ok;
  if (!write && v.action == IoVerdict::pass && g_rules.before_read) g_rules.before_read(offset);
  return v;
}

IoVerdict watch_set_size(std::uint64_t size) {
  IoVerdict v;
  if (g_active && g_rules.fake_size) {
    v.action = IoVerdict::pretend;
    watch_size_pretended(size);
  }
  if (g_active && g_rules.limit && size > g_rules.limit) {
    v.action = IoVerdict::fail;
    v.error = g_rules.limit_error;
  }
  if (g_active && g_rules.fail_set_size) {
    v.action = IoVerdict::fail;
    v.error = g_rules.fail_set_size;
  }
  return v;
}

bool watch_pretends_sizes() { return g_active && g_rules.fake_size; }

void watch_size_pretended(std::uint64_t size) {
  g_size_pretended = true;
  g_pretended_size = size;
}

bool watch_pretended_length(std::uint64_t* size) {
  if (!watch_pretends_sizes() || !g_size_pretended) return false;
  *size = g_pretended_size;
  return true;
}

void watch_write_done() {
  if (g_active) ++g_writes_ok;
}

void watch_read_done(void* buf, std::size_t got, std::uint64_t offset) {
  if (g_active && g_rules.after_read)
    g_rules.after_read(static_cast<unsigned char*>(buf), got, offset);
}

}  // namespace zytest
