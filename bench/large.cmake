# SPDX-License-Identifier: MIT
# Large work through the windows, each step in a fresh process of the whole
# program: saving and printing a long price list, a cell press at 100 and at
# 100,000 rows, a large calculation file in the viewer.
# Usage: arkelo_bench_large
if(NOT TARGET arkelo_testsupport_widgets)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/support ${CMAKE_CURRENT_BINARY_DIR}/testsupport)
endif()
add_executable(arkelo_bench_large ${CMAKE_CURRENT_LIST_DIR}/large.cpp)
target_link_libraries(arkelo_bench_large PRIVATE arkelo_shell arkelo_testsupport_widgets Qt6::Test)
