// The checker: runs one operation on the library and on the model side by
// side and compares the status and every value read.
#ifndef ZY_TESTS_LIB_MODEL_CHECKER_H
#define ZY_TESTS_LIB_MODEL_CHECKER_H

#include <string>

#include "file_model.h"
#include "operation.h"

namespace zymodel {

// Empty when the library did what the model says, else what differs. Either
// way the model then follows the call as the model predicted it.
std::string check(World& world, const Op& op);

}  // namespace zymodel

#endif
