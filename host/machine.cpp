/*
 * Formats the current time as UTC in whole seconds, without a zone suffix.
 */
#include <ctime>

#include "host/machine.h"

namespace zyhost {

std::string utc_timestamp() {
  const std::time_t now = std::time(nullptr);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", std::gmtime(&now));
  return text;
}

}  // namespace zyhost
