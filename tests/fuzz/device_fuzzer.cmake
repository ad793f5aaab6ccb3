# SPDX-License-Identifier: MIT
# The handheld renderer's harness, a C file: it compiles the renderer in itself, so that
# both carry libFuzzer's coverage and the sanitizers whatever the global flags. Its
# starting corpus also runs in the ordinary test run (tests/device/CMakeLists.txt).
if(NOT CMAKE_C_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "TRICHROME_FUZZ needs clang for C too: -DCMAKE_C_COMPILER=clang")
endif()
add_executable(trichrome_fuzz_device
  ${CMAKE_CURRENT_LIST_DIR}/device_fuzzer.c ${PROJECT_SOURCE_DIR}/device/TriChromeDraw.c)
target_include_directories(trichrome_fuzz_device PRIVATE ${PROJECT_SOURCE_DIR}/device)
# With the filtered drawing compiled in, as the library is (device/CMakeLists.txt).
target_compile_definitions(trichrome_fuzz_device PRIVATE TC_WITH_FILTER)
target_compile_options(trichrome_fuzz_device PRIVATE
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -g)
target_link_options(trichrome_fuzz_device PRIVATE -fsanitize=fuzzer,address,undefined)
