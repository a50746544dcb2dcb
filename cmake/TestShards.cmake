# CTest entries for a GoogleTest program, many tests to a process.
#
# Each test of the program runs in its own fixture (its own copy of the
# database and data folder), but starting a process for each of them costs
# more than most tests: loading the libraries, the engine's first attach, Qt
# and its fonts. dovra_add_test_shards(TARGET ...) therefore registers one
# CTest entry per group of whole test suites (about SHARD_TESTS tests each);
# the entry is named after the program, its number and the suites it runs,
# so that `ctest -R SuiteName` still finds it, and a failing test is named
# in its output ("[  FAILED  ] Suite.Test", or the "[ RUN      ]" line the
# process stopped at).
#
# With the environment variable DOVRA_TEST_EACH=1 at ctest's start, each
# test is an entry of its own and runs in its own process, as before.
#
# The list of tests is read from the program when ctest starts and the
# program is newer than the list kept from the last time.
#
# The suites named in ALONE (tests of many seconds each, which would keep
# one entry running long after the others are done) have an entry for each
# of their tests, named Suite.Test.
#
#   dovra_add_test_shards(TARGET [SHARD_TESTS n] [TIMEOUT s] [SHARD_TIMEOUT s]
#                         [ENVIRONMENT var=value...] [ALONE suite...])
function(dovra_add_test_shards target)
  cmake_parse_arguments(A "" "SHARD_TESTS;TIMEOUT;SHARD_TIMEOUT" "ENVIRONMENT;ALONE" ${ARGN})
  if(NOT A_SHARD_TESTS)
    set(A_SHARD_TESTS 20)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  if(NOT A_SHARD_TIMEOUT)
    set(A_SHARD_TIMEOUT 600)
  endif()
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_shards")
  string(CONCAT content
    "set(DOVRA_SHARD_TARGET [==[${target}]==])\n"
    "set(DOVRA_SHARD_EXE [==[$<TARGET_FILE:${target}>]==])\n"
    "set(DOVRA_SHARD_LIST [==[${base}_list.txt]==])\n"
    "set(DOVRA_SHARD_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])\n"
    "set(DOVRA_SHARD_TESTS [==[${A_SHARD_TESTS}]==])\n"
    "set(DOVRA_SHARD_TIMEOUT [==[${A_SHARD_TIMEOUT}]==])\n"
    "set(DOVRA_TEST_TIMEOUT [==[${A_TIMEOUT}]==])\n"
    "set(DOVRA_SHARD_ENV [==[${A_ENVIRONMENT}]==])\n"
    "set(DOVRA_SHARD_ALONE [==[${A_ALONE}]==])\n"
    "include([==[${CMAKE_SOURCE_DIR}/cmake/TestShardsAdd.cmake]==])\n")
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
