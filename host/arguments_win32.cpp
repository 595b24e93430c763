/*
 * Takes the arguments from the process's own command line, not from the parameters, and gives an
 * empty list when the split fails.
 */
#include <windows.h>
#include <shellapi.h>

#include "host/arguments.h"
#include "win32_text.h"

namespace zyhost {

std::vector<std::string> program_arguments(int, char**) {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(utf8_text(wide[i]));
  LocalFree(wide);
  return arguments;
}

}  // namespace zyhost
