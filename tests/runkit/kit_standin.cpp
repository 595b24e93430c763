// A stand-in for a program of the run kit: it does what the file beside it
// (its own path with .script for .exe; started with --list, .list-script)
// says, one step a line:
//   out TEXT    TEXT and a line end on standard output
//   part TEXT   TEXT on standard output, no line end
//   err TEXT    TEXT and a line end on standard error
//   flush       standard output flushed
//   exit N      ends with status N (the end of the script: status 0)
//   hang        waits for ever (for a time limit or Ctrl-C to stop it)
//   touch PATH  makes an empty file PATH
// Standard output is buffered as a test program's is, so the order of the
// two streams is the programs' own. Its own path is read wide: a kit's
// folder may hold any name.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  wchar_t self[MAX_PATH * 4];
  const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
  std::wstring script(self, n);
  const auto dot = script.rfind(L'.');
  if (dot != std::wstring::npos) script.erase(dot);
  script += argc > 1 && std::strcmp(argv[1], "--list") == 0 ? L".list-script" : L".script";
  std::FILE* f = _wfopen(script.c_str(), L"r");
  if (!f) {
    std::fprintf(stderr, "kit_standin: no script %ls\n", script.c_str());
    return 99;
  }
  char line[4096];
  while (std::fgets(line, sizeof line, f)) {
    std::string l(line);
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    const std::string verb = l.substr(0, l.find(' '));
    const std::string text = l.find(' ') == std::string::npos ? "" : l.substr(l.find(' ') + 1);
    if (verb == "out") std::printf("%s\n", text.c_str());
    else if (verb == "part") std::printf("%s", text.c_str());
    else if (verb == "err") std::fprintf(stderr, "%s\n", text.c_str());
    else if (verb == "flush") std::fflush(stdout);
    else if (verb == "exit") return std::atoi(text.c_str());
    else if (verb == "touch") {
      if (std::FILE* made = std::fopen(text.c_str(), "wb")) std::fclose(made);
    } else if (verb == "hang") {
      std::fflush(stdout);
      Sleep(INFINITE);
    }
  }
  return 0;
}
