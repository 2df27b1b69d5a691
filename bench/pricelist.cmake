# SPDX-License-Identifier: MIT
# The price list at 10,000 and 100,000 rows: open, totals, save and print
# layout, reported as the ratio between the two sizes.
add_executable(arkelo_bench_pricelist ${CMAKE_CURRENT_LIST_DIR}/pricelist_scaling.cpp)
target_link_libraries(arkelo_bench_pricelist PRIVATE arkelo_pricelist)
