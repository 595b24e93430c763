// Which file a piece of loaded code came from: the shared library or DLL
// that a program loaded, named by the address of one of its functions, so
// that a program can say which library it judged. loaded_module_posix.cpp
// (dladdr) natively, loaded_module_win32.cpp on Windows.
#ifndef ZY_HOST_LOADED_MODULE_H
#define ZY_HOST_LOADED_MODULE_H

#include <string>

namespace zyhost {

// The full path of the file whose code holds the address; "" when the
// system does not say.
std::string file_of_loaded_code(const void* address);

}  // namespace zyhost

#endif
