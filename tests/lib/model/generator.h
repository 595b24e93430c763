// The generator: draws the next call from a choice source, given the files
// of the case as the model describes them. Most calls are valid; a few carry
// exactly one fault (a bad handle, id, mode, name, start, count or pointer).
#ifndef ZY_TESTS_LIB_MODEL_GENERATOR_H
#define ZY_TESTS_LIB_MODEL_GENERATOR_H

#include "choice_source.h"
#include "file_model.h"
#include "operation.h"

namespace zymodel {

// Small files: at most this many dimensions, variables and records.
constexpr std::size_t kMaxDims = 5;
constexpr std::size_t kMaxVars = 6;
constexpr std::size_t kMaxRecords = 10;

Op next_op(ChoiceSource& in, const World& world);

}  // namespace zymodel

#endif
