#include "support/fault/fault_layer.h"

#include <filesystem>

namespace zytest {

FaultLayerStart with_fault_layer(const std::string& program) {
  const std::string copy = std::string(ZY_FAULT_PROGRAMS_DIR) + "/" +
                           std::filesystem::path(program).filename().string();
  return {copy, {}};
}

}  // namespace zytest
