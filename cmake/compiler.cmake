if(NOT CMAKE_CXX_COMPILER_ID STREQUAL Clang OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
  message(FATAL_ERROR "Kivo Dollhouse needs clang 19 or later: GCC 12 destroys temporaries inside co_await twice.")
endif()

set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(flags_Release -O2 -g1)
set(flags_Dev -O0 -g1)
set(engine_flags_Dev -O1)
set(flags_Sanitize -O1 -g1 -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
# The sanitizers, and coverage everywhere for libFuzzer's guidance; the precompiled headers take the same flags.
set(flags_Fuzz ${flags_Sanitize} -fsanitize=fuzzer-no-link)
set(CMAKE_CXX_FLAGS_RELEASE "")
set(KIVO_FLAGS -std=c++20 -pthread -fPIE -ffp-contract=off ${flags_${CMAKE_BUILD_TYPE}})
add_compile_options(${KIVO_FLAGS} -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers
                    -Wno-missing-designated-field-initializers -fno-caret-diagnostics -ferror-limit=12)
add_compile_options(-Wno-deprecated-declarations)  # std::stable_sort of libstdc++ 12 trips it
# A release keeps identical functions once and leaves out sections that nothing reaches: all of a program's code is
# resident, as the kernel brings in whole blocks of the file around each page touched.
set(link_flags_Release -Wl,--icf=safe -Wl,--gc-sections)
add_link_options(${KIVO_FLAGS} -fuse-ld=mold ${link_flags_${CMAKE_BUILD_TYPE}})

find_program(CCACHE ccache)
# ccache checks that no header changed while a file compiled: worktrees share one cache, and an object compiled from
# a header edited meanwhile would otherwise be stored under the header's new contents.
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      CCACHE_MAXSIZE=20G CCACHE_PCH_EXTSUM=1
      CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

# Precompiles third-party headers once per set of flags, outside the source tree, so that ccache hits across checkouts.
function(kivo_precompile target extra_flags)
  list(TRANSFORM ARGN REPLACE "(.+)" "#include <\\1>\n")
  string(JOIN "" text ${ARGN})
  string(SHA1 key "${text} ${KIVO_FLAGS} ${extra_flags} ${CMAKE_CXX_COMPILER_VERSION}")
  if(DEFINED ENV{XDG_CACHE_HOME})
    set(folder $ENV{XDG_CACHE_HOME}/kivo-build/${key})
  elseif(DEFINED ENV{HOME})
    set(folder $ENV{HOME}/.cache/kivo-build/${key})
  else()
    set(folder ${CMAKE_BINARY_DIR}/pch/${key})
  endif()
  file(LOCK ${folder} DIRECTORY GUARD FUNCTION)
  set(compile ${CMAKE_CXX_COMPILER} ${KIVO_FLAGS} ${extra_flags})
  execute_process(COMMAND ${compile} -include-pch ${folder}/common.pch -fsyntax-only -x c++ /dev/null
                  RESULT_VARIABLE stale OUTPUT_QUIET ERROR_QUIET)
  if(stale)
    file(WRITE ${folder}/common.h "${text}")
    execute_process(COMMAND ${compile} -Xclang -fno-pch-timestamp -fpch-instantiate-templates -x c++-header
                            ${folder}/common.h -o ${folder}/common.pch COMMAND_ERROR_IS_FATAL ANY)
    file(SHA1 ${folder}/common.pch sum)
    file(WRITE ${folder}/common.pch.sum ${sum})
  endif()
  add_library(${target} INTERFACE)
  target_compile_options(${target} INTERFACE ${extra_flags} "SHELL:-include-pch \"${folder}/common.pch\"")
endfunction()

set(common algorithm array chrono cmath concepts coroutine cstdint cstring deque filesystem functional limits map memory
    mutex numbers numeric optional ranges set span stdexcept string string_view typeindex unordered_map unordered_set
    utility variant vector fmt/format.h)
kivo_precompile(kivo_pch "" ${common})
kivo_precompile(kivo_engine_pch "${engine_flags_${CMAKE_BUILD_TYPE}}" ${common})
kivo_precompile(kivo_test_pch -DGTEST_HAS_PTHREAD=1 ${common} gtest/gtest.h gmock/gmock.h)
