// The fuzz targets' private folder under $TMPDIR (tools/fuzz points it at a
// RAM-backed folder and removes it afterwards), made once per process.
#ifndef ZY_TESTS_FUZZ_SCRATCH_H
#define ZY_TESTS_FUZZ_SCRATCH_H

#include <string>

const std::string& fuzz_scratch_dir();

#endif
