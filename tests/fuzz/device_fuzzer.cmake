# The handheld renderer's harness. With TRICHROME_FUZZ (clang) it is a libFuzzer target
# under ASan and UBSan; otherwise a small main replays its starting corpus, so that the
# ordinary test run goes over the corpus too.
set(TRICHROME_DEVICE_FUZZ_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/device_fuzzer.c ${PROJECT_SOURCE_DIR}/device/TriChromeDraw.c)
if(TRICHROME_FUZZ)
  add_executable(device_fuzzer ${TRICHROME_DEVICE_FUZZ_SOURCES})
  target_compile_options(device_fuzzer PRIVATE -g -fsanitize=fuzzer,address,undefined
                                               -fno-sanitize-recover=undefined)
  target_link_options(device_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
else()
  add_executable(device_fuzzer ${TRICHROME_DEVICE_FUZZ_SOURCES}
                               ${CMAKE_CURRENT_SOURCE_DIR}/replay_main.c)
endif()
target_include_directories(device_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/device)
add_test(NAME DeviceFuzzerCorpus
  COMMAND device_fuzzer -runs=0 ${CMAKE_CURRENT_SOURCE_DIR}/corpus/device)
