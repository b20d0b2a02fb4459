kavo_add_fuzz(fuzz_platform_papersize SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/platform_papersize.cpp
              LIBS platform)
