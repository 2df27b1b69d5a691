# SPDX-License-Identifier: MIT
arkelo_add_fuzzer(fuzz_calcfile fuzz_calcfile.cpp arkelo_calculator_core)
