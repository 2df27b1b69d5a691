# SPDX-License-Identifier: MIT
arkelo_add_fuzzer(fuzz_metafile fuzz_metafile.cpp arkelo_pictures)
arkelo_add_fuzzer(fuzz_picture_rasters fuzz_picture_rasters.cpp arkelo_pictures)
