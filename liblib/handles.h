// The table of open files. A handle is a small int naming a slot and the
// slot's use count, so a closed handle stays invalid even after its slot
// serves another file.
#ifndef ZY_LIBLIB_HANDLES_H
#define ZY_LIBLIB_HANDLES_H

#include <memory>
#include <vector>

#include "dataset.h"

namespace zy {

Dataset* find_dataset(int handle);
// False when ZY_MAX_OPEN files are open.
bool has_free_slot();
// Takes ownership; returns the new handle (has_free_slot() must be true).
int add_dataset(std::unique_ptr<Dataset> ds);
std::unique_ptr<Dataset> remove_dataset(int handle);
// Every open file, in slot order.
std::vector<Dataset*> open_datasets();

}  // namespace zy

#endif
