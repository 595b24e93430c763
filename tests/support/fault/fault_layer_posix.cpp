#include "support/fault/fault_layer.h"

namespace zytest {

FaultLayerStart with_fault_layer(const std::string& program) {
  return {program, {{"LD_PRELOAD", ZY_FAULT_LIBRARY}}};
}

}  // namespace zytest
