# libFuzzer harness of the C interface: random call sequences checked against
# a shadow model and the reference rule. Included only for clang with
# GOMOKU_FUZZ on.
set(fuzz_flags -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)

# Fuzz an instrumented copy of the engine when its sources can be found, so
# the fuzzer sees coverage inside the engine and ASan checks its memory;
# otherwise fall back to the shared library as the game loads it.
set(engine_under_fuzz Gomoku)
if(TARGET gomoku_obj)
  get_target_property(engine_sources gomoku_obj SOURCES)
  get_target_property(engine_dir gomoku_obj SOURCE_DIR)
  if(engine_sources AND engine_dir)
    list(TRANSFORM engine_sources PREPEND ${engine_dir}/)
    add_library(gomoku_fuzz_engine STATIC ${engine_sources})
    target_include_directories(gomoku_fuzz_engine PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(gomoku_fuzz_engine PRIVATE -O2 -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    find_package(Threads REQUIRED)
    target_link_libraries(gomoku_fuzz_engine PUBLIC Threads::Threads PRIVATE gomoku_eval_table)
    set(engine_under_fuzz gomoku_fuzz_engine)
  endif()
endif()

add_executable(engine_api_fuzz fuzz/ApiFuzz.cpp
  ${PROJECT_SOURCE_DIR}/tools/referee/ReferenceBoard.cpp
  ${PROJECT_SOURCE_DIR}/tools/referee/ReferenceVcf.cpp)
target_include_directories(engine_api_fuzz PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(engine_api_fuzz PRIVATE ${fuzz_flags})
target_link_options(engine_api_fuzz PRIVATE ${fuzz_flags})
target_link_libraries(engine_api_fuzz PRIVATE ${engine_under_fuzz} project_warnings)

# A short run in every test pass; longer runs are made by hand with the same binary.
add_test(NAME engine_api_fuzz_short
  COMMAND engine_api_fuzz -max_total_time=20 -timeout=10 -max_len=256 -len_control=0 -rss_limit_mb=2048
          -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/)
set_tests_properties(engine_api_fuzz_short PROPERTIES TIMEOUT 90)

# The pbrain protocol over the same instrumented engine; seeded with a normal, a hostile and a
# Swap2 session.
if(TARGET gomoku_fuzz_engine)
  add_executable(engine_protocol_fuzz fuzz/ProtocolFuzz.cpp
    ${PROJECT_SOURCE_DIR}/engine/pbrain/Protocol.cpp ${PROJECT_SOURCE_DIR}/engine/pbrain/Swap2.cpp)
  target_include_directories(engine_protocol_fuzz PRIVATE ${PROJECT_SOURCE_DIR})
  # Undefined behaviour in the protocol (an overflowing timeout or point) stops the run.
  target_compile_options(engine_protocol_fuzz PRIVATE ${fuzz_flags} -fno-sanitize-recover=undefined)
  target_link_options(engine_protocol_fuzz PRIVATE ${fuzz_flags})
  target_link_libraries(engine_protocol_fuzz PRIVATE gomoku_fuzz_engine project_warnings)
  set(protocol_seeds ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/protocol_seeds)
  add_test(NAME engine_protocol_fuzz_short
    COMMAND engine_protocol_fuzz -max_total_time=10 -timeout=10 -max_len=1024 -rss_limit_mb=2048
            -seed_inputs=${protocol_seeds}/session.txt,${protocol_seeds}/hostile.txt,${protocol_seeds}/swap2.txt
            -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/)
  set_tests_properties(engine_protocol_fuzz_short PROPERTIES TIMEOUT 60)
endif()
