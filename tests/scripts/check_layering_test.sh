#!/usr/bin/env bash
# The check of the libraries' order on small CMake projects of engine/ and documents/ (documents
# stands above engine): each planted way of climbing the order, by an include the compiler
# follows or by a link, fails the check, a header generated into the build folder judged by the
# folder it mirrors; a program may use what it needs; a library in a top folder the order does
# not know fails, and so does every include or link to one, or to a file outside the
# repository, the build folder and the system's include folders; a project
# without the order's folders, or configured without the windows, is not taken as checked.
# Usage: check_layering_test.sh <scripts folder>
source "$(dirname "$0")/script_test_lib.sh"

# A project in order, to which a case adds its lines (run in the project's folder).
project() {
  local dir=$scratch/$1
  mkdir -p "$dir/scripts" "$dir/engine" "$dir/documents"
  cp "$scripts/check-layering.sh" "$scripts/jobs.sh" "$dir/scripts/"
  cat >"$dir/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(layers CXX)
add_subdirectory(engine)
add_subdirectory(documents)
CMAKE
  cat >"$dir/engine/CMakeLists.txt" <<'CMAKE'
add_library(engine STATIC nspin.cpp)
target_include_directories(engine PUBLIC ${CMAKE_SOURCE_DIR})
CMAKE
  echo 'add_library(documents STATIC record.cpp)
target_link_libraries(documents PUBLIC engine)' >"$dir/documents/CMakeLists.txt"
  printf '#pragma once\n' >"$dir/engine/spin.h"
  printf '#pragma once\n#include "engine/spin.h"\n' >"$dir/documents/record.h"
  printf '#include "engine/spin.h"\n#include "spin.h"\n#include <vector>\n' >"$dir/engine/nspin.cpp"
  printf '#include "documents/record.h"\n' >"$dir/documents/record.cpp"
  echo "$dir"
}
check() { bash "$1/scripts/check-layering.sh" "$1/build"; }
# A library in a top folder the order does not know, whose header opens the highest folder's.
unknown_folder() {
  mkdir analysis
  printf '#pragma once\n#include "documents/record.h"\n' >analysis/peaks.h
  printf '#include "analysis/peaks.h"\n' >analysis/peaks.cpp
  printf 'add_library(analysis STATIC peaks.cpp)\ntarget_link_libraries(analysis PUBLIC documents)\n' \
    >analysis/CMakeLists.txt
  echo 'add_subdirectory(analysis)' >>CMakeLists.txt
}

# A header the build generates from <source> into <place in the build folder>, opening <header>.
generated() {
  printf '#pragma once\n#include "%s"\n' "$3" >"$1.in"
  echo "configure_file(\${CMAKE_SOURCE_DIR}/$1.in \${CMAKE_BINARY_DIR}/$2 COPYONLY)" >>CMakeLists.txt
}

climb="engine must not include documents/record.h"
# name | wanted status | text the output must hold | what the case adds to the project
cases=(
  "in order|0|follow the order|:"
  "a climb with ../|fail|engine/nspin.cpp: $climb|echo '#include \"../documents/record.h\"' >>engine/nspin.cpp"
  "a .hpp header|fail|engine/deep.hpp: $climb|echo '#include \"documents/record.h\"' >engine/deep.hpp
     echo '#include \"deep.hpp\"' >>engine/nspin.cpp"
  "a .inc file|fail|engine/kernel.inc: $climb|echo '#include \"documents/record.h\"' >engine/kernel.inc
     echo '#include \"kernel.inc\"' >>engine/nspin.cpp"
  "a symlinked header|fail|engine/nspin.cpp: $climb|ln -s ../documents/record.h engine/alias.h
     echo '#include \"alias.h\"' >>engine/nspin.cpp"
  "a macro include|fail|engine/nspin.cpp: $climb|printf '#define H \"documents/record.h\"\n#include H\n' >>engine/nspin.cpp"
  "a comment inside the include|fail|engine/nspin.cpp: $climb|echo '#include /* x */ \"documents/record.h\"' >>engine/nspin.cpp"
  "include_next|fail|engine/record.h: $climb|printf '#pragma once\n#include_next <record.h>\n' >engine/record.h
     echo '#include <record.h>' >>engine/nspin.cpp
     echo 'target_include_directories(engine PRIVATE \${CMAKE_SOURCE_DIR}/engine \${CMAKE_SOURCE_DIR}/documents)' >>engine/CMakeLists.txt"
  "main() in a comment|fail|engine/nspin.cpp: $climb|printf '// int main() {\n#include \"documents/record.h\"\n' >>engine/nspin.cpp"
  "a bare name through an include folder|fail|engine/nspin.cpp: $climb|echo '#include \"record.h\"' >>engine/nspin.cpp
     echo 'target_include_directories(engine PRIVATE \${CMAKE_SOURCE_DIR}/documents)' >>engine/CMakeLists.txt"
  "a lower library linking a higher one|fail|library engine (engine/) must not link documents (documents/)|echo 'target_link_libraries(engine PRIVATE documents)' >>engine/CMakeLists.txt"
  "a program's main file|0|follow the order|printf '#include \"documents/record.h\"\nint main() {}\n' >engine/tool.cpp
     echo 'add_executable(tool tool.cpp)
target_link_libraries(tool PRIVATE documents)' >>engine/CMakeLists.txt"
  "a library in an unknown folder|fail|library analysis (analysis/) is in a top folder the order does not know|unknown_folder"
  "an include of an unknown folder's header|fail|engine/nspin.cpp: engine must not include analysis/peaks.h|unknown_folder
     echo '#include \"analysis/peaks.h\"' >>engine/nspin.cpp"
  "a link to an unknown folder's library|fail|library engine (engine/) must not link analysis (analysis/)|unknown_folder
     echo 'target_link_libraries(engine PRIVATE analysis)' >>engine/CMakeLists.txt"
  "a header of an unknown folder without a library|fail|analysis/: a top folder the order does not know|unknown_folder
     echo 'add_library(analysis INTERFACE)' >analysis/CMakeLists.txt
     echo '#include \"analysis/peaks.h\"' >>documents/record.cpp"
  "a lower folder including a folder on top|fail|engine/nspin.cpp: engine must not include tests/fixture.h|mkdir tests
     printf '#pragma once\nstruct Fixture {};\n' >tests/fixture.h
     echo '#include \"tests/fixture.h\"' >>engine/nspin.cpp"
  "a generated header climbing the order|fail|build/engine/gen/leak.h: $climb|generated engine/leak.h engine/gen/leak.h documents/record.h
     echo 'target_include_directories(engine PRIVATE \${CMAKE_BINARY_DIR})' >>engine/CMakeLists.txt
     echo '#include \"engine/gen/leak.h\"' >>engine/nspin.cpp"
  "a generated header in order|0|follow the order|generated documents/spin.h documents/gen/spin.h engine/spin.h
     echo 'target_include_directories(documents PRIVATE \${CMAKE_BINARY_DIR})' >>documents/CMakeLists.txt
     echo '#include \"documents/gen/spin.h\"' >>documents/record.cpp"
  "a generated header outside the order's folders|fail|build/config.h: generated outside the folders of the order|generated engine/config.h config.h engine/spin.h
     echo 'target_include_directories(engine PRIVATE \${CMAKE_BINARY_DIR})' >>engine/CMakeLists.txt
     echo '#include \"config.h\"' >>engine/nspin.cpp"
  "a header outside the repository|fail|/elsewhere/ext.h: outside the repository|mkdir -p ../elsewhere
     printf '#pragma once\nstruct External {};\n' >../elsewhere/ext.h
     echo 'target_include_directories(engine PRIVATE \${CMAKE_SOURCE_DIR}/../elsewhere)' >>engine/CMakeLists.txt
     echo '#include \"ext.h\"' >>engine/nspin.cpp"
  "a build folder without the windows|fail|ui libraries would not be|sed -i '1a option(KAVO_BUILD_GUI \"\" ON)' CMakeLists.txt
     cmake -S . -B build -G Ninja -DKAVO_BUILD_GUI=OFF >/dev/null"
  "a project without the order's folders|fail|nothing of the project was checked|rm -r engine documents
     mkdir misc && echo 'int f() { return 1; }' >misc/f.cpp && echo 'add_library(misc STATIC f.cpp)' >misc/CMakeLists.txt
     sed -i 's/add_subdirectory(.*)//' CMakeLists.txt && echo 'add_subdirectory(misc)' >>CMakeLists.txt"
  "a folder that is no project|fail|nothing of the project was checked|rm -r engine documents CMakeLists.txt"
)
n=0
for row in "${cases[@]}"; do
  name=${row%%|*} row=${row#*|}
  want=${row%%|*} row=${row#*|}
  text=${row%%|*} setup=${row#*|}
  n=$((n + 1))
  dir=$(project "case$n")
  (cd "$dir" && eval "$setup")
  expect "$name" "$want" "$text" check "$dir"
done
exit $failed
