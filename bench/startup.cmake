# SPDX-License-Identifier: MIT
# Start-up benchmark helpers: the X map watcher and the minimal Qt program
# that Arkelo's start-up is measured against (bench/startup.py runs them).
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
add_executable(arkelo_bench_mapwatch ${CMAKE_CURRENT_LIST_DIR}/mapwatch.cpp)
target_link_libraries(arkelo_bench_mapwatch PRIVATE PkgConfig::XCB)
add_executable(arkelo_bench_minimal ${CMAKE_CURRENT_LIST_DIR}/minimal.cpp)
target_link_libraries(arkelo_bench_minimal PRIVATE Qt6::Widgets)
