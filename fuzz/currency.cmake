# SPDX-License-Identifier: MIT
arkelo_add_fuzzer(fuzz_currency fuzz_currency.cpp arkelo_calculator_core)
