// A file's life: create or open, definitions, end of definitions, close.
#ifndef ZY_LIBLIB_LIFECYCLE_H
#define ZY_LIBLIB_LIFECYCLE_H

#include <cstddef>
#include <memory>

#include "dataset.h"

namespace zy {

int create_dataset(const char* path, bool no_clobber, int format, std::unique_ptr<Dataset>* out);
int open_dataset(const char* path, bool writable, std::unique_ptr<Dataset>* out);

// Define mode only; the arguments are already known non-null.
int define_dimension(Dataset& ds, const char* name, std::size_t length, int* dimid);
int define_variable(Dataset& ds, const char* name, int type, int ndims, const int* dimids,
                    int* varid);

// Lays out the variables, sets the file's length to the end of the data,
// writes the header and fills the fixed variables when fill is on (flagged
// in the header while it runs). On failure the file stays in define mode.
int end_definitions(Dataset& ds);

// Ends definitions if still in define mode, brings the header's record count
// and the file's length up to date, and closes the file. The file is closed
// whatever happens; the first failure is returned.
int close_dataset(Dataset& ds);

}  // namespace zy

#endif
