// How a test program is started with the fault layer in front of the
// library: natively the layer is preloaded into the program itself; on
// Windows the layer is the libzyntra-7.dll in a folder that holds copies of
// the programs, and the copy is started (the loader looks in a program's
// own folder first).
#ifndef ZY_TESTS_SUPPORT_FAULT_FAULT_LAYER_H
#define ZY_TESTS_SUPPORT_FAULT_FAULT_LAYER_H

#include <string>
#include <utility>
#include <vector>

namespace zytest {

struct FaultLayerStart {
  std::string program;                                       // the file to start
  std::vector<std::pair<std::string, std::string>> env_set;  // what puts the layer there
};

FaultLayerStart with_fault_layer(const std::string& program);

}  // namespace zytest

#endif
