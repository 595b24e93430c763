/*
 * Keeps the running count of file-changing calls that the platform hooks consult, so that one
 * chosen call ends the process.
 */
#include "die_at_call.h"

#include "die_at_call_count.h"

namespace zytest {
namespace {

unsigned long g_at = 0, g_calls = 0;
bool g_half = false;
std::vector<unsigned long> g_cuttable;

}  // namespace

bool count_changing_call(std::size_t bytes) {
  ++g_calls;
  if (bytes >= kCuttableWriteBytes) g_cuttable.push_back(g_calls);
  // Numbering starts at 1, so with g_at 0 no call matches and the run only counts.
  return g_calls == g_at;
}

bool cut_in_half(std::size_t bytes) { return g_half && bytes >= kCuttableWriteBytes; }

void die_at_call(unsigned long at, bool half) {
  g_at = at;
  g_half = half;
  g_calls = 0;
  g_cuttable.clear();
  install_counted_calls();
}

unsigned long changing_calls() { return g_calls; }

const std::vector<unsigned long>& cuttable_calls() { return g_cuttable; }

}  // namespace zytest
