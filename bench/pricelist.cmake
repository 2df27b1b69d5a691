# SPDX-License-Identifier: MIT
# The price list at 10,000 and 100,000 rows: open, totals, save and print
# layout, reported as the ratio between the two sizes.
add_executable(arkelo_bench_pricelist ${CMAKE_CURRENT_LIST_DIR}/pricelist_scaling.cpp)
target_link_libraries(arkelo_bench_pricelist PRIVATE arkelo_pricelist)

# Opening a list through the window at both sizes, each in its own process:
# time and peak memory. Usage: arkelo_bench_pricelist_open [runs]
if(NOT TARGET arkelo_testsupport_widgets)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/support ${CMAKE_CURRENT_BINARY_DIR}/testsupport)
endif()
add_executable(arkelo_bench_pricelist_open ${CMAKE_CURRENT_LIST_DIR}/pricelist_open.cpp)
target_link_libraries(arkelo_bench_pricelist_open PRIVATE arkelo_shell arkelo_testsupport_widgets)
