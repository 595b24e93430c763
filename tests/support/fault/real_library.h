// Where the fault layer finds the library it stands in front of.
#ifndef ZY_TESTS_SUPPORT_FAULT_REAL_LIBRARY_H
#define ZY_TESTS_SUPPORT_FAULT_REAL_LIBRARY_H

namespace zyfault {

// The real library's function of that name, or null.
void* real_function(const char* name);

// How the real library is found, for messages.
const char* real_library_name();

}  // namespace zyfault

#endif
