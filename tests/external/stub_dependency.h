// The one operation of the library that the dependency rows' stub needs:
// exported by its own DLL or shared library, imported by the stub.
#ifndef ZY_TESTS_EXTERNAL_STUB_DEPENDENCY_H
#define ZY_TESTS_EXTERNAL_STUB_DEPENDENCY_H

#if defined(_WIN32)
#  if defined(ZYSTUB_BUILDING_DEPENDENCY)
#    define ZYSTUB_DEPENDENCY_API __declspec(dllexport)
#  else
#    define ZYSTUB_DEPENDENCY_API __declspec(dllimport)
#  endif
#else
#  define ZYSTUB_DEPENDENCY_API __attribute__((visibility("default")))
#endif

extern "C" ZYSTUB_DEPENDENCY_API const char* zystub_dependency_text();

#endif
