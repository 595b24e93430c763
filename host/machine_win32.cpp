#include <windows.h>

#include "host/machine.h"

namespace zyhost {

std::string host_name() {
  char name[MAX_COMPUTERNAME_LENGTH + 1] = "";
  DWORD size = sizeof name;
  return GetComputerNameA(name, &size) ? name : "unknown";
}

std::string user_name() { return ""; }

}  // namespace zyhost
