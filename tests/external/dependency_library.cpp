// A library that the stub libzyntra-7 of the dependency rows needs. It lies
// in a folder of its own, where a program's loader looks only when told to.
#ifdef _WIN32
#  define ZYSTUB_DEPENDENCY_API __declspec(dllexport)
#else
#  define ZYSTUB_DEPENDENCY_API __attribute__((visibility("default")))
#endif

extern "C" ZYSTUB_DEPENDENCY_API const char* zystub_dependency_text() { return "stub"; }
