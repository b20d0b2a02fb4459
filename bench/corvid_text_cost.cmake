kavo_add_bench(bench_corvid_text_cost SOURCES ${CMAKE_CURRENT_LIST_DIR}/corvid_text_cost_bench.cpp
                       ${KAVO_SOURCE_ROOT}/tests/support/hostile_text_files.cpp
                       ${KAVO_SOURCE_ROOT}/tests/support/metafile_builder.cpp
               LIBS gifconv drawlib platform)
