// A DLL that the stand-in library of the kit test needs (kit_dep_outer).
extern "C" __declspec(dllexport) int kit_dep_inner_value() { return 7; }
