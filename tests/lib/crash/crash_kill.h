// The crash writer's own end: the process is killed from a timer, whatever
// its writing thread is doing at that moment.
#ifndef ZY_TESTS_LIB_CRASH_KILL_H
#define ZY_TESTS_LIB_CRASH_KILL_H

namespace zytest {

// Returns at once; the process dies about `microseconds` later.
void kill_self_after(unsigned microseconds);

}  // namespace zytest

#endif
