// The environment, directory, file-status, stream-mode and assertion calls
// of the Windows runtime, for POSIX systems.
#include "win_runtime.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "windows_limits.h"

int _putenv(const char* envstring) {
  const char* equals = envstring != nullptr ? strchr(envstring, '=') : nullptr;
  if (equals == nullptr || equals == envstring) {
    errno = EINVAL;
    return -1;
  }
  std::string name(envstring, equals);
  const char* value = equals + 1;
  if (!environment_value_fits(value)) {
    errno = EINVAL;
    return -1;
  }
  // The runtime copies the entry; an empty value removes the variable.
  int result = *value == '\0' ? unsetenv(name.c_str()) : setenv(name.c_str(), value, 1);
  return result == 0 ? 0 : -1;
}

char* _getcwd(char* buffer, int maxlen) {
  if (buffer != nullptr && maxlen <= 0) {
    errno = EINVAL;
    return nullptr;
  }
  return getcwd(buffer, buffer != nullptr ? static_cast<size_t>(maxlen) : 0);
}

static bool has_program_extension(const char* path) {
  static const char* const extensions[] = {".exe", ".com", ".bat", ".cmd"};
  size_t length = strlen(path);
  if (length < 4) return false;
  for (const char* extension : extensions) {
    if (strcasecmp(path + length - 4, extension) == 0) return true;
  }
  return false;
}

int _stat64(const char* path, struct _stat64* buffer) {
  struct stat st;
  if (path == nullptr || buffer == nullptr) {
    errno = EINVAL;
    return -1;
  }
  if (stat(path, &st) != 0) return -1;
  // Read is always granted; write follows the owner's write bit (the
  // read-only attribute); execute follows the name, as on Windows.
  unsigned short mode = 0x0100 | 0x0020 | 0x0004;
  if (st.st_mode & S_IWUSR) mode |= 0x0080 | 0x0010 | 0x0002;
  if (S_ISDIR(st.st_mode)) {
    mode |= 0x4000 | 0x0040 | 0x0008 | 0x0001;
  } else {
    mode |= S_ISCHR(st.st_mode) ? 0x2000 : 0x8000;
    if (has_program_extension(path)) mode |= 0x0040 | 0x0008 | 0x0001;
  }
  buffer->st_dev = static_cast<unsigned int>(st.st_dev);
  buffer->st_ino = static_cast<unsigned short>(st.st_ino);
  buffer->st_mode = mode;
  buffer->st_nlink = static_cast<short>(st.st_nlink);
  buffer->st_uid = 0;
  buffer->st_gid = 0;
  buffer->st_rdev = static_cast<unsigned int>(st.st_rdev);
  buffer->st_size = static_cast<long long>(st.st_size);
  return 0;
}

static char* own_executable_path() {
  static char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return nullptr;
  path[length] = '\0';
  return path;
}

char* _pgmptr = own_executable_path();

// POSIX streams never translate line ends; the mode is only remembered so
// that the previous one can be returned, as on Windows.
static int stream_modes[256];

int _setmode(int fd, int mode) {
  if (mode != _O_TEXT && mode != _O_BINARY) {
    errno = EINVAL;
    return -1;
  }
  if (fd < 0 || fd >= 256 || fcntl(fd, F_GETFD) == -1) {
    errno = EBADF;
    return -1;
  }
  int previous = stream_modes[fd] != 0 ? stream_modes[fd] : _O_TEXT;
  stream_modes[fd] = mode;
  return previous;
}

void _assert(const char* message, const char* file, unsigned line) {
  fprintf(stderr, "Assertion failed: %s, file %s, line %u\n", message, file, line);
  fflush(stderr);
  abort();
}
