# SPDX-License-Identifier: MIT
# A long day of use through the windows: memory before and after, and one
# key press at the end against the start. Usage: arkelo_bench_longday [divisor]
if(NOT TARGET arkelo_testsupport_widgets)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/support ${CMAKE_CURRENT_BINARY_DIR}/testsupport)
endif()
add_executable(arkelo_bench_longday ${CMAKE_CURRENT_LIST_DIR}/longday.cpp)
target_link_libraries(arkelo_bench_longday PRIVATE arkelo_shell arkelo_testsupport_widgets Qt6::Test)
