# The model of the library and its generator and checker, shared by the
# model test (model_test.cpp, beside them) and the operation fuzzer (tests/fuzz).
set(ZY_MODEL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/choice_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/operation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/generator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/checker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model_case.cpp
)
