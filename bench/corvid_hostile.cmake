kavo_add_bench(bench_corvid_hostile SOURCES ${CMAKE_CURRENT_LIST_DIR}/corvid_hostile_bench.cpp
                       ${KAVO_SOURCE_ROOT}/tests/gifconv/hostile_pictures.cpp
                       ${KAVO_SOURCE_ROOT}/tests/support/hostile_text_files.cpp
                       ${KAVO_SOURCE_ROOT}/tests/support/metafile_builder.cpp
                       ${KAVO_SOURCE_ROOT}/tests/support/allocation_counter.cpp
                       ${KAVO_SOURCE_ROOT}/tests/support/file_bytes.cpp
               LIBS gifconv drawlib platform)
