# A GoogleTest executable of the project and its tests in ctest:
#
#   kavoli_add_test_executable(name
#       SOURCES source...             the test sources (and the fixtures they use)
#       [LIBRARIES library...]        what the tests link besides GoogleTest and kavoli_test_support
#       [ENVIRONMENT VARIABLE=value...] the environment of every test of the executable
#       [DEFINITIONS NAME=value...]   compile definitions (paths of files the tests read)
#       [DEPENDS target...]           programs the tests run, built before them
#       [OWN_MAIN])                   the sources bring main(); GoogleTest's is left out
#
# Warnings are on as for the program's own code. The tests are listed by running the executable
# at build time; a generous DISCOVERY_TIMEOUT keeps that working on a slow, busy machine.
function(kavoli_add_test_executable name)
    cmake_parse_arguments(PARSE_ARGV 1 test "OWN_MAIN" ""
        "SOURCES;LIBRARIES;ENVIRONMENT;DEFINITIONS;DEPENDS")
    if(test_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "kavoli_add_test_executable(${name}): unknown ${test_UNPARSED_ARGUMENTS}")
    endif()
    add_executable(${name} ${test_SOURCES})
    if(test_OWN_MAIN)
        set(gtest GTest::gtest)
    else()
        set(gtest GTest::gtest_main)
    endif()
    target_link_libraries(${name} PRIVATE ${test_LIBRARIES} kavoli_test_support ${gtest})
    if(test_DEFINITIONS)
        target_compile_definitions(${name} PRIVATE ${test_DEFINITIONS})
    endif()
    if(test_DEPENDS)
        add_dependencies(${name} ${test_DEPENDS})
    endif()
    kavoli_warnings(${name})
    set(properties)
    if(test_ENVIRONMENT)
        set(properties PROPERTIES ENVIRONMENT "${test_ENVIRONMENT}")
    endif()
    gtest_discover_tests(${name} ${properties} DISCOVERY_TIMEOUT 60)
endfunction()
