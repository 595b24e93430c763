// SHA-256 of a file, the same code on every platform (the reports name the
// library under test by it).
#ifndef ZY_HOST_SHA256_H
#define ZY_HOST_SHA256_H

#include <string>

namespace zyhost {

// Lower-case hex of the file's SHA-256, or "" when it cannot be read.
std::string sha256_of_file(const std::string& path);

}  // namespace zyhost

#endif
