#include "support/disk.h"

#include <cstdio>

namespace zytest {

std::string shortage(const std::string& dir, std::uint64_t needed) {
  return shortage_message(dir, needed, free_bytes(dir));
}

std::string shortage_message(const std::string& dir, std::uint64_t needed, std::uint64_t available) {
  if (available >= needed) return std::string();
  char text[512];
  std::snprintf(text, sizeof text, "needs %.2f GB free in %s, only %.2f GB free",
                static_cast<double>(needed) / 1e9, dir.c_str(), static_cast<double>(available) / 1e9);
  return text;
}

}  // namespace zytest
