# SPDX-License-Identifier: MIT
arkelo_add_fuzzer(fuzz_pasted fuzz_pasted.cpp arkelo_calculator_core)
