// The counted calls natively: pwrite and ftruncate; the end is SIGKILL.
#include <csignal>
#include <unistd.h>

#include <vector>

#include "die_at_call.h"
#include "syscall_hooks.h"

namespace zytest {
namespace {

unsigned long g_at = 0, g_calls = 0;
bool g_half = false;
std::vector<unsigned long> g_cuttable;

void die() { ::kill(::getpid(), SIGKILL); }

// True when this call is the one to die at (after moving half, for a large
// write, when asked).
bool is_the_call() { return ++g_calls == g_at; }

ssize_t counted_pwrite(int fd, const void* buf, size_t n, off_t offset) {
  const bool dies = is_the_call();
  if (n >= kCuttableWriteBytes) g_cuttable.push_back(g_calls);
  if (dies) {
    if (g_half && n >= kCuttableWriteBytes) ::pwrite(fd, buf, n / 2, offset);
    die();
  }
  return ::pwrite(fd, buf, n, offset);
}

int counted_ftruncate(int fd, off_t size) {
  if (is_the_call()) die();
  return ::ftruncate(fd, size);
}

}  // namespace

void die_at_call(unsigned long at, bool half) {
  g_at = at;
  g_half = half;
  g_calls = 0;
  g_cuttable.clear();
  zy_test_set_syscall("pwrite", reinterpret_cast<zy_test_syscall>(&counted_pwrite));
  zy_test_set_syscall("ftruncate", reinterpret_cast<zy_test_syscall>(&counted_ftruncate));
}

unsigned long changing_calls() { return g_calls; }

const std::vector<unsigned long>& cuttable_calls() { return g_cuttable; }

}  // namespace zytest
