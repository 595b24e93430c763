// Before main runs, the runtime expands wildcard arguments (* and ?) into
// the matching file names, and the launcher passes on the expanded list.
// This toolchain's start-up code leaves that expansion off unless the
// program asks for it here.
extern "C" {
int _dowildcard = -1;
}
