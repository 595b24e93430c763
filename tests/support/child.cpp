// zytest_child: the one child program of the tests. It does what its verb
// says; every line it prints is for the test to compare. The verb is
// $ZYTEST_CHILD_VERB when set (for a child that someone else starts with an
// argv of their own, such as the launcher starting its real program), else
// argv[1]:
//   show              print argc and each argv[i] in brackets
//   env NAME...       print NAME=[value] or "NAME unset" for each name
//   cwd-has FILE      print "found" or "missing" for FILE relative to the cwd
//   exit N            one line on each stream, then exit status N
//   interleave        o1, e1, o2, e2 on stdout/stderr, flushed one by one
//   flood BYTES       BYTES bytes on stdout, then as many on stderr
//   alloc MIB         touch MIB MiB of memory, then exit 0
//   abort             end by abort()
//   await-line        "before the wait" on stdout (left to the stream's own
//                     buffering), then waits for one line on stdin, then
//                     "unfinished" without a line end
// and, with the verb in the environment, the whole argv as data:
//   report            argc, "argv[i]=..." and the variables the launcher sets
//                     for its child (BIN_SH, DUALCASE, PATH; "<unset>" when
//                     unset), one "key=value" line each
//   hex-argv          argc, then every argument in hex, one per line ("x"
//                     and the hex digits, so that an empty argument is a line)
// Both write to the file $ZYTEST_CHILD_OUT names (binary mode), else to
// standard output, and exit with $ZYTEST_CHILD_STATUS (0 when unset).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

int show(int argc, char** argv) {
  std::printf("argc=%d\n", argc);
  for (int i = 0; i < argc; ++i) std::printf("argv[%d]=[%s]\n", i, argv[i]);
  return 0;
}

int env(int argc, char** argv) {
  for (int i = 2; i < argc; ++i) {
    const char* value = std::getenv(argv[i]);
    if (value) {
      std::printf("%s=[%s]\n", argv[i], value);
    } else {
      std::printf("%s unset\n", argv[i]);
    }
  }
  return 0;
}

int cwd_has(const char* name) {
  std::FILE* f = std::fopen(name, "rb");
  std::printf("%s\n", f ? "found" : "missing");
  if (f) std::fclose(f);
  return 0;
}

int interleave() {
  const char* lines[] = {"o1", "e1", "o2", "e2"};
  for (int i = 0; i < 4; ++i) {
    std::FILE* stream = i % 2 ? stderr : stdout;
    std::fprintf(stream, "%s\n", lines[i]);
    std::fflush(stream);
  }
  return 0;
}

int flood(long bytes) {
  static char block[4096];
  std::memset(block, 'x', sizeof block);
  std::FILE* streams[] = {stdout, stderr};
  for (std::FILE* stream : streams) {
    for (long left = bytes; left > 0;) {
      long n = left < 4096 ? left : 4096;
      std::fwrite(block, 1, static_cast<size_t>(n), stream);
      left -= n;
    }
    std::fflush(stream);
  }
  return 0;
}

int await_line() {
  std::printf("before the wait\n");
  char line[64];
  if (std::fgets(line, sizeof line, stdin) == nullptr) return 1;
  std::printf("unfinished");
  return 0;
}

int alloc(long mib) {
  size_t bytes = static_cast<size_t>(mib) << 20;
  char* p = static_cast<char*>(std::malloc(bytes));
  if (!p) return 1;
  for (size_t i = 0; i < bytes; i += 4096) p[i] = static_cast<char>(i);
  std::printf("%d\n", p[bytes / 2]);
  std::free(p);
  return 0;
}

// The output of report and hex-argv; exit status when it cannot be opened.
std::FILE* open_out() {
  const char* path = std::getenv("ZYTEST_CHILD_OUT");
  return path != nullptr ? std::fopen(path, "wb") : stdout;
}

// Closes the output; false when what was written may be lost.
bool close_out(std::FILE* out) { return out == stdout || std::fclose(out) == 0; }

int requested_status() {
  const char* status = std::getenv("ZYTEST_CHILD_STATUS");
  return status != nullptr ? std::atoi(status) : 0;
}

int report(int argc, char** argv) {
  std::FILE* out = open_out();
  if (out == nullptr) return 99;
  std::fprintf(out, "argc=%d\n", argc);
  for (int i = 0; i < argc; ++i) std::fprintf(out, "argv[%d]=%s\n", i, argv[i]);
  for (const char* name : {"BIN_SH", "DUALCASE", "PATH"}) {
    const char* value = std::getenv(name);
    std::fprintf(out, "%s=%s\n", name, value != nullptr ? value : "<unset>");
  }
  return close_out(out) ? requested_status() : 98;
}

int hex_argv(int argc, char** argv) {
  std::FILE* out = open_out();
  if (out == nullptr) return 100;
  std::fprintf(out, "%d\n", argc);
  for (int i = 0; i < argc; ++i) {
    std::fputc('x', out);
    for (const char* p = argv[i]; *p != '\0'; ++p)
      std::fprintf(out, "%02x", static_cast<unsigned>(static_cast<unsigned char>(*p)));
    std::fputc('\n', out);
  }
  return close_out(out) ? requested_status() : 101;
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* verb = std::getenv("ZYTEST_CHILD_VERB")) {
    if (!std::strcmp(verb, "report")) return report(argc, argv);
    if (!std::strcmp(verb, "hex-argv")) return hex_argv(argc, argv);
    std::fprintf(stderr, "zytest_child: unknown verb in ZYTEST_CHILD_VERB\n");
    return 64;
  }
  const char* what = argc > 1 ? argv[1] : "show";
  if (!std::strcmp(what, "show")) return show(argc, argv);
  if (!std::strcmp(what, "env")) return env(argc, argv);
  if (!std::strcmp(what, "cwd-has") && argc > 2) return cwd_has(argv[2]);
  if (!std::strcmp(what, "exit") && argc > 2) {
    std::printf("to stdout\n");
    std::fprintf(stderr, "to stderr\n");
    return std::atoi(argv[2]);
  }
  if (!std::strcmp(what, "interleave")) return interleave();
  if (!std::strcmp(what, "flood") && argc > 2) return flood(std::atol(argv[2]));
  if (!std::strcmp(what, "alloc") && argc > 2) return alloc(std::atol(argv[2]));
  if (!std::strcmp(what, "await-line")) return await_line();
  if (!std::strcmp(what, "abort")) std::abort();
  std::fprintf(stderr, "zytest_child: unknown request\n");
  return 64;
}
