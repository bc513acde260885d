# ts_library(name DIR folder [RECURSE] [DEPS ...]): one static library from the sources of one folder;
# RECURSE takes those of its sub-folders too, except those that a library made before already holds.
function(ts_library name)
    cmake_parse_arguments(A "RECURSE" "DIR" "DEPS" ${ARGN})
    get_filename_component(dir ${A_DIR} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY TS_LIBRARY_DIRS ${dir})
    # For ts_check_includes: the library, its folder and what it links.
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${dir})
    list(JOIN A_DEPS " " deps)
    set_property(GLOBAL APPEND_STRING PROPERTY TS_LIBRARY_LAYERS "${name}\t${rel}\t${deps}\n")
    set_property(GLOBAL APPEND PROPERTY TS_LIBRARY_NAMES ${name})
    if(A_RECURSE)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.c)
        get_property(taken GLOBAL PROPERTY TS_LIBRARY_DIRS)
        foreach(other ${taken})
            if(NOT other STREQUAL dir)
                list(FILTER sources EXCLUDE REGEX "^${other}/")
            endif()
        endforeach()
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

# ts_check_includes(): after the last ts_library, makes every library's build first check that no file of
# src/ includes a header of a library that its own does not depend on, so that includes only go down.
function(ts_check_includes)
    find_program(TS_PYTHON3 python3 REQUIRED)
    get_property(layers GLOBAL PROPERTY TS_LIBRARY_LAYERS)
    get_property(names GLOBAL PROPERTY TS_LIBRARY_NAMES)
    set(layers_file ${CMAKE_BINARY_DIR}/include_layers.txt)
    file(CONFIGURE OUTPUT ${layers_file} CONTENT "${layers}")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.hpp
         ${PROJECT_SOURCE_DIR}/src/*.inl ${PROJECT_SOURCE_DIR}/src/*.c ${PROJECT_SOURCE_DIR}/src/*.cpp
         ${PROJECT_SOURCE_DIR}/src/*.rc)
    set(script ${PROJECT_SOURCE_DIR}/cmake/check_includes.py)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/include_check.stamp
        COMMAND ${TS_PYTHON3} ${script} ${layers_file} ${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/include_check.stamp
        DEPENDS ${script} ${layers_file} ${sources}
        COMMENT "Checking that includes only go down"
        VERBATIM)
    add_custom_target(include_check ALL DEPENDS ${CMAKE_BINARY_DIR}/include_check.stamp)
    foreach(name ${names})
        add_dependencies(${name} include_check)
    endforeach()
endfunction()

# ts_test(name DIR folder [RECURSE] DEPS ... [PROPERTIES ...]): one GoogleTest program from a test folder
# (RECURSE: and its sub-folders, except those with a CMakeLists.txt of their own), run under the
# emulator; PROPERTIES are added to every test case.
function(ts_test name)
    cmake_parse_arguments(A "RECURSE" "DIR" "DEPS;PROPERTIES" ${ARGN})
    if(A_RECURSE)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
        file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${A_DIR}/*/CMakeLists.txt)
        foreach(own_list ${own_lists})
            get_filename_component(own_dir ${own_list} DIRECTORY)
            foreach(source ${sources})
                string(FIND "${source}" "${own_dir}/" at)
                if(at EQUAL 0)
                    list(REMOVE_ITEM sources ${source})
                endif()
            endforeach()
        endforeach()
    else()
        file(GLOB sources CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ts_options ${A_DEPS} GTest::gtest GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 120 ENVIRONMENT "TS_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data"
                                    ${A_PROPERTIES})
endfunction()
