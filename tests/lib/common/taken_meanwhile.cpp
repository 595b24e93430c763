/*
 * Keeps the one armed move and carries out its effects for the platform's watching calls. Arming
 * stores the move and installs those calls; they claim it through take_armed_move, then take the
 * lock or replace the file. A lock taken is held here until end_meanwhile or a later lock replaces
 * it.
 */
#include "common/taken_meanwhile.h"

#include <cstdio>
#include <memory>

#include "common/bystander_lock.h"
#include "support/files.h"
#include "syscall_hooks.h"

namespace zytest {
namespace {

struct Armed {
  bool armed = false;
  Meanwhile move = Meanwhile::shared_lock;
  std::string path;
  std::vector<unsigned char> other;
  std::unique_ptr<BystanderLock> lock;
};
Armed g_armed;

}  // namespace

void arm_meanwhile(Meanwhile move, const std::string& path,
                   const std::vector<unsigned char>& other) {
  g_armed.armed = true;
  g_armed.move = move;
  g_armed.path = path;
  g_armed.other = other;
  install_meanwhile_watch();
}

void end_meanwhile() {
  zy_test_reset_syscalls();
  g_armed.armed = false;
  g_armed.lock.reset();
}

bool take_armed_move(Meanwhile* move) {
  if (!g_armed.armed) return false;
  // Disarmed as it is claimed, so later lock requests go straight to the system.
  g_armed.armed = false;
  *move = g_armed.move;
  return true;
}

void take_other_programs_lock(Meanwhile move, int kind) {
  g_armed.lock = std::make_unique<BystanderLock>(
      g_armed.path, kind,
      move == Meanwhile::shared_lock ? BystanderMode::shared : BystanderMode::exclusive);
}

void put_other_programs_file() {
  std::remove(g_armed.path.c_str());
  write_bytes(g_armed.path, g_armed.other);
}

}  // namespace zytest
