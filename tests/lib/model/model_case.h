// One case of the model test: a sequence of drawn calls over two files, each
// checked against the model, then every handle closed and every file
// reopened read-only and read whole.
#ifndef ZY_TESTS_LIB_MODEL_MODEL_CASE_H
#define ZY_TESTS_LIB_MODEL_MODEL_CASE_H

#include <cstddef>
#include <string>

#include "choice_source.h"

namespace zymodel {

struct CaseResult {
  std::size_t calls = 0;  // calls checked
  std::string failure;    // empty when every call agreed with the model
};

// Works in the folder dir and leaves nothing open or behind; the library's
// default format is restored.
CaseResult run_case(ChoiceSource& in, const std::string& dir, std::size_t max_calls);

}  // namespace zymodel

#endif
