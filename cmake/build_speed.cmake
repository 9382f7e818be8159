# How the build keeps its compile and link time small: sources compiled in
# batches (unity build), precompiled headers, a fast linker, and debug
# information only as much as each configuration needs.
# scripts/build-times.sh shows where a build's time went.

# Each target's sources are compiled a batch at a time, so that the heavy
# headers are parsed once a batch instead of once a file. Batches of 16 cost
# 15 % less compile time than batches of 8 and still keep both cores busy. A
# file that forgets an include can compile in its batch by luck:
# scripts/check-includes.sh compiles every file on its own.
option(ORVIK_UNITY_BUILD "Compile each target's sources in batches" ON)
set(ORVIK_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per batch of the unity build")
set(CMAKE_UNITY_BUILD ${ORVIK_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${ORVIK_UNITY_BATCH_SIZE})

# The heavy third-party headers (nlohmann-json, 2.8 s to parse alone;
# GoogleTest and GoogleMock, 2 s and more) are parsed once per configuration:
# one precompiled header for the programs and libraries, one that adds the
# test frameworks for the test programs. Every target reuses one of the two.
option(ORVIK_PRECOMPILED_HEADERS "Precompile the heavy third-party headers" ON)
if(ORVIK_PRECOMPILED_HEADERS)
  # A precompiled header is used only with the macros it was built with. Every
  # target compiles with -pthread (GTK's flags bring it anyway; the others
  # would differ by _REENTRANT alone), and a header that cannot be used is an
  # error rather than a silently slower build.
  add_compile_options(-pthread -Winvalid-pch)
endif()

# Line tables (-g1) name files and lines in sanitizer reports, backtraces and
# a debugger's breakpoints; full debug information (-g: variables and types)
# makes compiling a third slower. -DORVIK_DEBUG_INFO=-g brings it back.
set(ORVIK_DEBUG_INFO -g1 CACHE STRING "Debug information option of every compile")
add_compile_options(${ORVIK_DEBUG_INFO})

# Test programs test the code of the libraries and programs, which the
# optimised configurations build at -O2; their own code, mostly the
# expansions of GoogleTest's macros, compiles a third faster at -O1.
if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
  set(ORVIK_TEST_OPTIMIZATION -O1)
endif()

# mold, else lld, when the compiler can use it: both link our programs several
# times faster than the default linker and take the same options.
include(CheckLinkerFlag)
foreach(linker IN ITEMS mold lld)
  check_linker_flag(CXX -fuse-ld=${linker} ORVIK_LINKER_${linker})
  if(ORVIK_LINKER_${linker})
    add_link_options(-fuse-ld=${linker})
    break()
  endif()
endforeach()

# Defines the two targets that build the precompiled headers; called once the
# packages are found.
function(orvik_add_precompiled_headers)
  if(NOT ORVIK_PRECOMPILED_HEADERS)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/precompiled_header.cpp)
  file(WRITE ${source} "")
  add_library(orvik_precompiled_product STATIC ${source})
  target_link_libraries(orvik_precompiled_product PRIVATE nlohmann_json::nlohmann_json)
  target_precompile_headers(orvik_precompiled_product PRIVATE <nlohmann/json.hpp>)
  if(ORVIK_FUZZ)
    return()
  endif()
  add_library(orvik_precompiled_tests STATIC ${source})
  target_link_libraries(orvik_precompiled_tests PRIVATE nlohmann_json::nlohmann_json GTest::gmock)
  target_precompile_headers(orvik_precompiled_tests PRIVATE
    <nlohmann/json.hpp> <gtest/gtest.h> <gmock/gmock.h>)
  target_compile_options(orvik_precompiled_tests PRIVATE ${ORVIK_TEST_OPTIMIZATION})
endfunction()

# Gives every C++ target defined in DIRECTORY and below its precompiled header
# and, to test programs (those that link GoogleTest), their optimisation level.
function(orvik_tune_targets directory)
  get_directory_property(targets DIRECTORY ${directory} BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY)$"
       OR target MATCHES "^orvik_precompiled_")
      continue()
    endif()
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(libraries MATCHES "GTest::")
      target_compile_options(${target} PRIVATE ${ORVIK_TEST_OPTIMIZATION})
      set(header orvik_precompiled_tests)
    else()
      set(header orvik_precompiled_product)
    endif()
    if(ORVIK_PRECOMPILED_HEADERS)
      target_precompile_headers(${target} REUSE_FROM ${header})
    endif()
  endforeach()
  get_directory_property(subdirectories DIRECTORY ${directory} SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    orvik_tune_targets(${subdirectory})
  endforeach()
endfunction()
