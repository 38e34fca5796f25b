# Build helpers shared by every folder: velk_library, velk_test.

# Precompiled headers (the standard library, JSON, fmt, GoogleTest), one for all libraries
# and one for all tests, each built once and reused. CI turns them on (clang, sanitizers): there
# they save a third of the build's CPU time (parsing, and the templates the headers instantiate
# themselves, which clang does once in the header: -fpch-instantiate-templates). Off by default:
# a precompiled header holds the absolute paths of its headers, so the compiler cache no longer
# serves a build in another folder (a fresh worktree) what one folder built; and with g++ 12
# Debug they cost CPU instead of saving it. Only outside headers go in, none of ours and none
# whose meaning depends on a target's own definitions.
option(VELK_PCH "Reuse one precompiled header across the libraries and one across the tests" OFF)
set(VELK_TEST_TIMEOUT 300 CACHE STRING "Seconds one test suite's process may take")

if(VELK_PCH)
  add_library(velk_pch_library OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/Empty.cpp)
  target_link_libraries(velk_pch_library PRIVATE fmt::fmt nlohmann_json::nlohmann_json)
  target_precompile_headers(velk_pch_library PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/Library.hpp)

  add_library(velk_pch_test OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/Empty.cpp)
  target_link_libraries(velk_pch_test PRIVATE fmt::fmt nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
  target_precompile_headers(velk_pch_test PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/Test.hpp)
  # Without the time stamps of its headers in it, a header clang built comes from the compiler
  # cache like any object (the cached one would not match the checkout's times).
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(velk_pch_library PRIVATE -Xclang -fno-pch-timestamp)
    target_compile_options(velk_pch_test PRIVATE -Xclang -fno-pch-timestamp)
  endif()
endif()

# With clang the test headers that hold our own headers (velk_test_header below) are built with
# -fpch-codegen: the inline functions and template instantiations such a header holds are
# compiled once, into an object of the header's own (velk_pch_<name>_code, linked into every test
# binary that takes the header), instead of again in every test source that calls them. In the
# AddressSanitizer build their test sources took 12 % less CPU time (133 s), the four objects
# cost 44 s of it (docs/build.md, "Build time"). The library header and the plain test header
# keep their code in each source: the library sources lost time with it, the plain header's
# sources gained less than its object costs. The ThreadSanitizer build (27 test binaries) gains
# about what the objects cost, so AUTO leaves it out. The object holds every inline function of
# its headers, also ones no test calls and whose definitions no library here has (GoogleTest's
# char8_t printers), so the binaries link with --gc-sections: lld reports an undefined symbol
# only where a kept section needs it.
set(VELK_PCH_CODEGEN AUTO CACHE STRING
    "Compile the test headers' code once, into an object of each header: AUTO (VELK_PCH with clang and lld, not VELK_TSAN), ON or OFF")
set(velk_pch_codegen_possible OFF)
if(VELK_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND VELK_HAS_LLD)
  set(velk_pch_codegen_possible ON)
endif()
if(VELK_PCH_CODEGEN STREQUAL "AUTO")
  set(velk_pch_codegen ${velk_pch_codegen_possible})
  if(VELK_TSAN)
    set(velk_pch_codegen OFF)
  endif()
elseif(VELK_PCH_CODEGEN)
  if(NOT velk_pch_codegen_possible)
    message(FATAL_ERROR "VELK_PCH_CODEGEN needs VELK_PCH=ON, clang and lld")
  endif()
  set(velk_pch_codegen ON)
else()
  set(velk_pch_codegen OFF)
endif()
# velk_pch_code(<pch target>): the object of the header's code, as the static library
# <pch target>_code. Built with the flags every source gets (sanitizers, debug information).
function(velk_pch_code pch_target)
  if(NOT velk_pch_codegen)
    return()
  endif()
  target_compile_options(${pch_target} PRIVATE -fpch-codegen)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
  get_directory_property(options DIRECTORY ${PROJECT_SOURCE_DIR} COMPILE_OPTIONS)
  set(dir ${PROJECT_BINARY_DIR}/CMakeFiles/${pch_target}.dir)
  add_custom_command(OUTPUT ${dir}/cmake_pch_code.o
    COMMAND ${CMAKE_CXX_COMPILER} ${flags} ${options} -c ${dir}/cmake_pch.hxx.pch -o ${dir}/cmake_pch_code.o
    DEPENDS ${dir}/cmake_pch.hxx.pch
    COMMENT "Compiling the code of ${pch_target}'s header"
    VERBATIM)
  set_source_files_properties(${dir}/cmake_pch_code.o PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
  add_library(${pch_target}_code STATIC ${dir}/cmake_pch_code.o)
  set_target_properties(${pch_target}_code PROPERTIES LINKER_LANGUAGE CXX)
endfunction()

# Test headers that also hold some of our own headers, each for the test binaries that link
# every library it names (REQUIRES, through their dependencies too): a header of ours is only
# compiled into a binary that links its library, so its inline globals and functions find their
# definitions, and it is compiled under the definitions those libraries give every user (clang
# stops on a precompiled header built under other values). Declared from the most general to
# the most specific, each header including the one before; a test binary takes the last one
# whose libraries it links (velk_assign_test_headers, at the end of the top-level list), and
# the plain test header when it links none of them. Our headers change more often than the
# outside ones: a change of one builds its tier's header and the binaries using it again.
# velk_test_header(<name> HEADER <file> REQUIRES <library>...)
function(velk_test_header name)
  cmake_parse_arguments(ARG "" "HEADER" "REQUIRES" ${ARGN})
  if(NOT VELK_PCH)
    return()
  endif()
  add_library(velk_pch_${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/Empty.cpp)
  target_link_libraries(velk_pch_${name} PRIVATE ${ARG_REQUIRES} fmt::fmt nlohmann_json::nlohmann_json
                        GTest::gtest GTest::gmock)
  target_precompile_headers(velk_pch_${name} PRIVATE ${ARG_HEADER})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(velk_pch_${name} PRIVATE -Xclang -fno-pch-timestamp)
  endif()
  velk_pch_code(velk_pch_${name})
  set_property(GLOBAL APPEND PROPERTY VELK_TEST_HEADERS ${name})
  set_property(GLOBAL PROPERTY VELK_TEST_HEADER_REQUIRES_${name} ${ARG_REQUIRES})
endfunction()

# Every library a target links, directly or through the libraries it links.
function(_velk_link_closure target out)
  set(todo ${target})
  set(seen "")
  while(todo)
    list(POP_FRONT todo t)
    get_target_property(type ${t} TYPE)
    set(libs "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND libs ${direct})
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND libs ${iface})
    endif()
    foreach(lib IN LISTS libs)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
      if(lib MATCHES "^\\$<" OR NOT TARGET ${lib})
        continue()
      endif()
      get_target_property(aliased ${lib} ALIASED_TARGET)
      if(aliased)
        set(lib ${aliased})
      endif()
      get_target_property(imported ${lib} IMPORTED)
      if(imported OR lib IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${lib})
      list(APPEND todo ${lib})
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Gives each test binary its precompiled test header (velk_test_header above).
function(velk_assign_test_headers)
  if(NOT VELK_PCH)
    return()
  endif()
  get_property(tests GLOBAL PROPERTY VELK_TEST_TARGETS)
  get_property(headers GLOBAL PROPERTY VELK_TEST_HEADERS)
  foreach(test IN LISTS tests)
    _velk_link_closure(${test} linked)
    set(chosen velk_pch_test)
    foreach(header IN LISTS headers)
      get_property(requires GLOBAL PROPERTY VELK_TEST_HEADER_REQUIRES_${header})
      set(all TRUE)
      foreach(lib IN LISTS requires)
        if(NOT lib IN_LIST linked)
          set(all FALSE)
          break()
        endif()
      endforeach()
      if(all)
        set(chosen velk_pch_${header})
      endif()
    endforeach()
    target_precompile_headers(${test} REUSE_FROM ${chosen})
    if(TARGET ${chosen}_code)
      target_link_libraries(${test} PRIVATE ${chosen}_code)
      target_link_options(${test} PRIVATE -Wl,--gc-sections)
    endif()
  endforeach()
endfunction()

# The suites labelled tsan (concurrency) and nothing else: CI's ThreadSanitizer build makes this.
add_custom_target(velk_tsan_tests)

# In every test binary: fails a suite whose stores or state fell back to the home or temporary
# folder CTest gave it (testing/SuiteFolders.cpp).
add_library(velk_suite_folders OBJECT ${PROJECT_SOURCE_DIR}/testing/SuiteFolders.cpp)
target_link_libraries(velk_suite_folders PRIVATE GTest::gtest)

# A target whose flags do not fit the shared header compiles without it, with a warning (g++).
# clang stops instead, so a target may add definitions but never give one of the header's
# (FMT_SHARED, GTEST_HAS_PTHREAD) another value.
function(_velk_pch_tolerant target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-error=invalid-pch)
  endif()
endfunction()

# Unity builds: a batch of a target's sources is compiled as one translation unit, so the
# templates they share (GoogleTest, JSON, fmt, resources, loaders, publishers, the test
# fixtures) are instantiated once per batch instead of once per source. Every target made
# here takes it; NO_UNITY in the call keeps a target out, with the reason beside it. The
# sources of a target therefore share one scope: a file's local helpers carry names of their
# own (or sit in a namespace named after the file), and a macro a source defines is undefined
# at its end. A source that still cannot share one builds alone: SKIP_UNITY_BUILD_INCLUSION
# on that file, with the reason. Sources with their own compile definitions build alone anyway.
option(VELK_UNITY "Unity builds: batches of a target's sources as one translation unit" ON)
set(VELK_UNITY_BATCH_SIZE 10 CACHE STRING "Sources per unity translation unit")
function(_velk_unity target opt_out)
  if(VELK_UNITY AND NOT opt_out)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELK_UNITY_BATCH_SIZE})
    # g++ reports a class that holds or derives from an anonymous-namespace type unless the class
    # is in the main file, since in a header it would differ from one translation unit to the next.
    # In a batch every source is an included file, so each test fixture in an unnamed namespace
    # would be reported; the check on headers still runs with VELK_UNITY=OFF.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# velk_library(<name> [SOURCES ...] [DEPS ...] [NO_UNITY])
# One library per folder; the repository root is the single include root.
function(velk_library name)
  cmake_parse_arguments(ARG "NO_UNITY" "" "SOURCES;DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(VELK_PCH)
      target_link_libraries(${name} PRIVATE fmt::fmt nlohmann_json::nlohmann_json)
      target_precompile_headers(${name} REUSE_FROM velk_pch_library)
      _velk_pch_tolerant(${name})
    endif()
    _velk_unity(${name} "${ARG_NO_UNITY}")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# velk_test(<name> SOURCES ... DEPS ... [LABELS ...] [NO_UNITY])
# A GoogleTest executable registered with CTest suite by suite: each GoogleTest suite is one
# CTest test (its name), run as one process that prints every case's result. The binary's
# name is a label on its suites: `ctest -L <binary>` runs them all.
function(velk_test name)
  cmake_parse_arguments(ARG "NO_UNITY" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} velk_suite_folders GTest::gtest GTest::gmock GTest::gtest_main)
  if(VELK_PCH)
    target_link_libraries(${name} PRIVATE fmt::fmt nlohmann_json::nlohmann_json)
    # Its precompiled header is chosen once every target is known (velk_assign_test_headers).
    set_property(GLOBAL APPEND PROPERTY VELK_TEST_TARGETS ${name})
    _velk_pch_tolerant(${name})
  endif()
  _velk_unity(${name} "${ARG_NO_UNITY}")

  if("tsan" IN_LIST ARG_LABELS)
    add_dependencies(velk_tsan_tests ${name})
  endif()

  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
  # The suites are listed after each link: a change of how they are registered links again.
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/VelkGTestSuites.cmake)
  string(REPLACE ";" "," labels_arg "${ARG_LABELS}")
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
      -D "TEST_EXECUTABLE=$<TARGET_FILE:${name}>"
      -D "TEST_NAME=${name}"
      -D "CTEST_FILE=${ctest_file}"
      -D "WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}"
      -D "RESULTS_DIR=${PROJECT_BINARY_DIR}/test-results"
      -D "HOME_DIR=${PROJECT_BINARY_DIR}/test-home"
      -D "TIMEOUT=${VELK_TEST_TIMEOUT}"
      -D "LABELS=${labels_arg}"
      -P ${PROJECT_SOURCE_DIR}/cmake/VelkGTestSuites.cmake
    VERBATIM)
  # A binary not built in this tree (the ThreadSanitizer build makes only its suites) adds no tests.
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
  file(WRITE "${include_file}" "if(EXISTS \"${ctest_file}\")\n  include(\"${ctest_file}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
