# SPDX-License-Identifier: MIT
arkelo_add_fuzzer(fuzz_inifile fuzz_inifile.cpp arkelo_platform_core)
