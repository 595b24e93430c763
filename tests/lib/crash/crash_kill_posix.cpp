#include "crash_kill.h"

#include <csignal>
#include <cstdlib>
#include <ctime>

namespace zytest {

// The kernel sends SIGKILL itself when the timer runs out, so the kill can
// land inside a system call, as a kill from outside would.
void kill_self_after(unsigned microseconds) {
  timer_t timer;
  struct sigevent ev = {};
  ev.sigev_notify = SIGEV_SIGNAL;
  ev.sigev_signo = SIGKILL;
  if (timer_create(CLOCK_MONOTONIC, &ev, &timer) != 0) std::abort();
  struct itimerspec when = {};
  when.it_value.tv_sec = microseconds / 1000000;
  when.it_value.tv_nsec = static_cast<long>(microseconds % 1000000) * 1000 + 1;
  if (timer_settime(timer, 0, &when, nullptr) != 0) std::abort();
}

}  // namespace zytest
