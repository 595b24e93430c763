// Texts of the system error numbers (errno values) that a status may carry.
#ifndef ZY_LIBLIB_SYSTEM_ERROR_TEXT_H
#define ZY_LIBLIB_SYSTEM_ERROR_TEXT_H

namespace zy {

// The library's own constant text for errno value `number`, worded the same
// on every build; nullptr for a number it does not know.
const char* system_error_text(int number);

}  // namespace zy

#endif
