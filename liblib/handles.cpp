/*
 * Keeps the open datasets in a fixed array that owns them, and turns handles into slots and back
 * by division and remainder with ZY_MAX_OPEN. A lookup succeeds only while the slot is occupied
 * and its use count equals the handle's.
 */
#include "handles.h"

#include <climits>

#include "zyntra.h"

namespace zy {
namespace {

struct Slot {
  std::unique_ptr<Dataset> ds;
  int uses = 0;  // handle = uses * ZY_MAX_OPEN + slot index
};

Slot g_slots[ZY_MAX_OPEN];
int g_next = 0;  // slots are handed out round-robin, so a freed one rests a while

constexpr int kMaxUses = INT_MAX / ZY_MAX_OPEN;

}  // namespace

Dataset* find_dataset(int handle) {
  // This also turns away negative handles, whose remainder could index before the array.
  if (handle < ZY_MAX_OPEN) return nullptr;  // uses start at 1
  Slot& slot = g_slots[handle % ZY_MAX_OPEN];
  return slot.ds && slot.uses == handle / ZY_MAX_OPEN ? slot.ds.get() : nullptr;
}

bool has_free_slot() {
  for (const Slot& s : g_slots)
    if (!s.ds) return true;
  return false;
}

int add_dataset(std::unique_ptr<Dataset> ds) {
  for (int tried = 0; tried < ZY_MAX_OPEN; ++tried) {
    const int i = (g_next + tried) % ZY_MAX_OPEN;
    Slot& slot = g_slots[i];
    if (slot.ds) continue;
    // The count wraps to 1, not 0, since find_dataset refuses count 0.
    slot.uses = slot.uses >= kMaxUses ? 1 : slot.uses + 1;
    slot.ds = std::move(ds);
    g_next = (i + 1) % ZY_MAX_OPEN;
    return slot.uses * ZY_MAX_OPEN + i;
  }
  return -1;
}

std::unique_ptr<Dataset> remove_dataset(int handle) {
  if (!find_dataset(handle)) return nullptr;
  // Moving the pointer out leaves it null, which marks the slot free, while its use count stays
  // for the next add_dataset.
  return std::move(g_slots[handle % ZY_MAX_OPEN].ds);
}

std::vector<Dataset*> open_datasets() {
  std::vector<Dataset*> out;
  for (Slot& s : g_slots)
    if (s.ds) out.push_back(s.ds.get());
  return out;
}

}  // namespace zy
