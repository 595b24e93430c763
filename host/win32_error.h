// The system's text for a Windows error code, for the host's Windows forms.
#ifndef ZY_HOST_WIN32_ERROR_H
#define ZY_HOST_WIN32_ERROR_H

#include <string>

namespace zyhost {

// "Access is denied." style text, or "Windows error N" when there is none.
std::string win32_error_text(unsigned long error);

}  // namespace zyhost

#endif
