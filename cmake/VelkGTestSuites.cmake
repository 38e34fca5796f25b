# Run after a test binary is linked: lists its GoogleTest suites and writes one CTest test
# per suite (`--gtest_filter=<Suite>.*`), so CTest starts a process per suite, not per case.
# Each process prints its cases' results and writes them to <RESULTS_DIR>/<binary>/<Suite>.xml.
# Inputs: TEST_EXECUTABLE, TEST_NAME (the binary's target), CTEST_FILE, WORKING_DIR,
# RESULTS_DIR, HOME_DIR, TIMEOUT, LABELS (comma-separated, may be empty).
# Each suite keeps the app's store files and the services' state in a folder of its own under
# HOME_DIR: suites run in parallel processes, and a store one of them opened before its fixture
# moved the folder must not be shared with (or rewritten by) another, nor be the user's own.
# Its HOME and TMPDIR are folders of its own too (made when CTest reads this list, since the
# temporary folder must exist): what falls back to them instead of the data and state folders
# stays the suite's, and testing/SuiteFolders.cpp fails the suite when anything did.
# Every suite runs its cases shuffled (`--gtest_shuffle`), so a case that needs what an earlier
# one left fails the day it is written. GoogleTest prints the order's seed ("Note: Randomizing
# tests' orders with a seed of N") and writes it to the suite's XML (`random_seed`); the seed is
# left on no command line, so GoogleTest's own GTEST_RANDOM_SEED variable replays one:
# `GTEST_RANDOM_SEED=N ctest -R '^Suite$'` (docs/build.md, "Shuffled suites").
execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIR}"
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE listing_err
  RESULT_VARIABLE rc
  TIMEOUT 60)
if(NOT rc EQUAL 0)
  file(REMOVE "${CTEST_FILE}")
  message(FATAL_ERROR "Listing the suites of ${TEST_EXECUTABLE} failed (${rc}):\n${listing}${listing_err}")
endif()

set(labels "${TEST_NAME}")
if(LABELS)
  string(REPLACE "," ";" LABELS "${LABELS}")
  list(APPEND labels ${LABELS})
endif()
list(JOIN labels ";" labels_text)

set(script "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end with '.', maybe followed by a "# TypeParam" note.
  if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(REPLACE "/" "_" file_name "${suite}")
    set(suite_dir "${HOME_DIR}/${TEST_NAME}/${file_name}")
    # A suite name another binary of the folder already gave is told apart by this binary's name.
    string(APPEND script
      "set(velk_name [==[${suite}]==])\n"
      "if(DEFINED \"velk_suite_\${velk_name}\")\n"
      "  set(velk_name [==[${suite} (${TEST_NAME})]==])\n"
      "endif()\n"
      "set(\"velk_suite_\${velk_name}\" 1)\n"
      "add_test(\"\${velk_name}\" \"${TEST_EXECUTABLE}\" [==[--gtest_filter=${suite}.*]==] --gtest_shuffle "
      "[==[--gtest_output=xml:${RESULTS_DIR}/${TEST_NAME}/${file_name}.xml]==])\n"
      "set_tests_properties(\"\${velk_name}\" PROPERTIES WORKING_DIRECTORY \"${WORKING_DIR}\" "
      "TIMEOUT ${TIMEOUT} LABELS \"${labels_text}\" ENVIRONMENT "
      "[==[VELK_DATA_DIR=${suite_dir}/data;XDG_STATE_HOME=${suite_dir}/state;"
      "HOME=${suite_dir}/home;VELK_TEST_HOME=${suite_dir}/home;TMPDIR=${suite_dir}/tmp;"
      # Where the audience meter and survey send (testing/ProcessWide.hpp): a closed local port.
      "VELK_AUDIENCE_METER_URL=http://127.0.0.1:9;VELK_AUDIENCE_SURVEY_URL=http://127.0.0.1:9]==])\n"
      "file(MAKE_DIRECTORY [==[${suite_dir}/home]==] [==[${suite_dir}/tmp]==])\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
