# SPDX-License-Identifier: MIT
arkelo_add_fuzzer(fuzz_catalogue fuzz_catalogue.cpp arkelo_pricelist_core)
