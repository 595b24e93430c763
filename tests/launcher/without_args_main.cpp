// launcher_without_args: the launcher's own main (compiled here as
// spangrow_main) called with no arguments at all, argc 0 and argv[0] null,
// the way a POSIX exec of an empty argv starts a program where the system
// allows it. Copied into a fixture as spangrow.exe, it should behave as the
// launcher started by its full path.
int spangrow_main(int argc, char** argv);

int main() {
  char* none[] = {nullptr};
  return spangrow_main(0, none);
}
