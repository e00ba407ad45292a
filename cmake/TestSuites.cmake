# Registers one CTest test per test suite of a gtest program, run with
# --gtest_filter=<suite>.*. Each run of a sanitizer-built test program costs
# about 0.4 s before and after its tests (loading, the leak check at exit),
# which for one process per test case was most of the test time.
#
# Run after each link of the program (cmake -P) with TEST_EXECUTABLE,
# WORKING_DIR, OUTPUT (the CTest file written), REAL_WINDOW (ON for a
# program whose tests open the real window) and TEMP_FOLDER (the TMPDIR its
# tests get; empty for the system's). A run in which every test skipped ends with status 77
# (tests/support/TestMain.cpp), which CTest shows as skipped.
execute_process(
  COMMAND ${TEST_EXECUTABLE} --gtest_list_tests
  WORKING_DIRECTORY ${WORKING_DIR}
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE status
  TIMEOUT 60)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${status}):\n${listing}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(environment "")
if(TEMP_FOLDER)
  list(APPEND environment "TMPDIR=${TEMP_FOLDER}")
endif()
if(REAL_WINDOW)
  # See below: no leak check at exit.
  list(APPEND environment "ASAN_OPTIONS=detect_leaks=0")
endif()
set(script "")
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end with '.', perhaps followed
  # by a comment naming the type parameter; test lines are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite ${CMAKE_MATCH_1})
    string(APPEND script
      "add_test([=[${suite}]=] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([=[${suite}]=] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==] SKIP_RETURN_CODE 77")
    if(REAL_WINDOW)
      # One at a time: the tests share one display and its software
      # renderer, so none starves the others' frames and no window mapped
      # over another takes its pointer or focus. No leak check at exit:
      # the leak checker's scan of the renderer's thread-local blocks
      # crashes in some process layouts (a longer command line was enough);
      # these tests pause it while the window is open anyway.
      # A high cost starts them first: run one by one they are the longest
      # chain, and started last they kept the other jobs' cores idle.
      string(APPEND script " RESOURCE_LOCK real_window COST 1000")
    endif()
    if(environment)
      string(APPEND script " ENVIRONMENT [==[${environment}]==]")
    endif()
    string(APPEND script ")\n")
  endif()
endforeach()
file(WRITE ${OUTPUT} "${script}")
