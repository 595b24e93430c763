/* A DLL of the walk's test (dll_dependencies_test.cmake): it exports
   WALK_NAME, which calls WALK_NEEDS of the DLL it imports, if any. */
#ifdef WALK_NEEDS
int WALK_NEEDS(void);
#endif

__declspec(dllexport) int WALK_NAME(void) {
#ifdef WALK_NEEDS
  return WALK_NEEDS() + 1;
#else
  return 1;
#endif
}
