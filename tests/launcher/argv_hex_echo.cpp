// Child for the spawn tests: writes argc, then every argument in hex, one
// per line ("x" followed by the hex digits, so that an empty argument is a
// line too), to the file that ARGV_HEX_ECHO_OUT names, else to standard
// output. Exits with the status in ARGV_HEX_ECHO_STATUS, else 0.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const char* out_path = getenv("ARGV_HEX_ECHO_OUT");
  FILE* out = out_path != nullptr ? fopen(out_path, "wb") : stdout;
  if (out == nullptr) return 100;
  fprintf(out, "%d\n", argc);
  for (int i = 0; i < argc; ++i) {
    fputc('x', out);
    for (const char* p = argv[i]; *p != '\0'; ++p)
      fprintf(out, "%02x", static_cast<unsigned>(static_cast<unsigned char>(*p)));
    fputc('\n', out);
  }
  if (out != stdout && fclose(out) != 0) return 101;
  const char* status = getenv("ARGV_HEX_ECHO_STATUS");
  return status != nullptr ? atoi(status) : 0;
}
