// A stand-in library that needs another DLL (kit_dep_inner): the kit must
// carry that one too.
extern "C" __declspec(dllimport) int kit_dep_inner_value();
extern "C" __declspec(dllexport) int kit_dep_outer_value() { return kit_dep_inner_value() + 1; }
