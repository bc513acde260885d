# ts_library(name DIR folder [RECURSE] [DEPS ...]): one static library from the sources of one folder;
# RECURSE takes those of its sub-folders too.
function(ts_library name)
    cmake_parse_arguments(A "RECURSE" "DIR" "DEPS" ${ARGN})
    if(A_RECURSE)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.c)
    else()
        file(GLOB sources CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.c)
    endif()
    if(sources)
        add_library(${name} STATIC ${sources})
        set(scope PUBLIC)
    else()
        add_library(${name} INTERFACE)
        set(scope INTERFACE)
    endif()
    target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)
    target_link_libraries(${name} ${scope} ts_options ${A_DEPS})
endfunction()

# ts_test(name DIR folder... DEPS ...): one GoogleTest program from the sources of test folders, run under
# the emulator.
function(ts_test name)
    cmake_parse_arguments(A "" "" "DIR;DEPS" ${ARGN})
    list(TRANSFORM A_DIR APPEND /*.cpp OUTPUT_VARIABLE globs)
    file(GLOB sources CONFIGURE_DEPENDS ${globs})
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ts_options ${A_DEPS} GTest::gtest GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 120 ENVIRONMENT "TS_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
endfunction()
