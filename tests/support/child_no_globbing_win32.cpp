// The runtime of this toolchain can expand wildcard arguments (* and ?)
// into file names before main runs. The child exists to show what it was
// given (and what the runtime's command-line split gives), so expansion
// stays off here: a "*" in a test vector must arrive as a "*", whatever
// files the folder holds.
extern "C" {
int _dowildcard = 0;
}
