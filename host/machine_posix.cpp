/*
 * Takes the node name from uname and the login name from the real user ID's password entry.
 */
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "host/machine.h"

namespace zyhost {

std::string host_name() {
  struct utsname names;
  return uname(&names) == 0 ? names.nodename : "unknown";
}

std::string user_name() {
  const struct passwd* user = getpwuid(getuid());
  return user && user->pw_name ? user->pw_name : "";
}

}  // namespace zyhost
