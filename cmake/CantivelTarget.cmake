# Warnings and sanitizers for the project's own targets.
if(CANTIVEL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(CANTIVEL_SANITIZE_THREAD)
    if(CANTIVEL_SANITIZE)
        message(FATAL_ERROR "The thread sanitizer cannot be combined with CANTIVEL_SANITIZE")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
    # ctest reads this file before it runs any test, so the options it sets
    # reach every test and every program a test starts.
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/ThreadSanitizerOptions.cmake CONTENT
        "set(ENV{TSAN_OPTIONS} \"suppressions=${PROJECT_SOURCE_DIR}/cmake/ThreadSanitizer.supp second_deadlock_stack=1\")\n")
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
        ${CMAKE_BINARY_DIR}/ThreadSanitizerOptions.cmake)
endif()

function(cantivel_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
    get_target_property(type ${target} TYPE)
    if(CANTIVEL_SANITIZE AND type STREQUAL "EXECUTABLE")
        target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/KnownLeaks.cpp)
    endif()
endfunction()

# A subsystem's library from the sources in its folder (not its subfolders):
# LIBS its headers need, PRIVATE_LIBS only its sources use, PUBLIC_HEADERS the
# headers other folders, tests and benchmarks may include (with those they
# include); the folder's other headers are its own.
function(cantivel_subsystem_library name)
    cmake_parse_arguments(ARG "" "" "LIBS;PRIVATE_LIBS;PUBLIC_HEADERS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(TRANSFORM ARG_PUBLIC_HEADERS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    list(REMOVE_ITEM sources ${ARG_PUBLIC_HEADERS})
    add_library(${name} ${sources})
    if(ARG_PUBLIC_HEADERS)
        target_sources(${name} PUBLIC FILE_SET HEADERS BASE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}
            FILES ${ARG_PUBLIC_HEADERS})
    endif()
    cantivel_target_defaults(${name})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# A GoogleTest binary run headless; each test is its own CTest case. With
# PROCESSES n the binary runs as n cases instead, each a share of its tests
# (GoogleTest's sharding), so tests that share an expensive fixture (a loaded
# sound font, a sound server) build it once per process. TIMEOUT: each case's
# limit in seconds, where CTest's default would be too long a wait. LONGEST:
# its cases start before the others, so a parallel suite is not left waiting
# for them at the end (CTest knows no times on a fresh clone).
function(cantivel_add_test name)
    cmake_parse_arguments(ARG "LONGEST" "TIMEOUT;PROCESSES" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    cantivel_target_defaults(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gmock_main)
    set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(ARG_TIMEOUT)
        list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
    endif()
    if(ARG_LONGEST)
        list(APPEND properties COST 10000)
    endif()
    if(ARG_PROCESSES EQUAL 1)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES ${properties})
        return()
    elseif(ARG_PROCESSES)
        math(EXPR last "${ARG_PROCESSES} - 1")
        foreach(share RANGE ${last})
            add_test(NAME ${name}_${share} COMMAND ${name})
            set_tests_properties(${name}_${share} PROPERTIES ${properties})
            set_property(TEST ${name}_${share} APPEND PROPERTY ENVIRONMENT
                "GTEST_TOTAL_SHARDS=${ARG_PROCESSES}" "GTEST_SHARD_INDEX=${share}")
        endforeach()
        return()
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES
        PROPERTIES ${properties}
        DISCOVERY_TIMEOUT 60)
endfunction()

# Runs a test binary as a small bundle of its own, <binary dir>/<folder>/bin,
# with the given resource folders copied into its Resources, so the code finds
# them two folders above the executable, as the program does.
function(cantivel_test_bundle target folder)
    set(bundle ${CMAKE_CURRENT_BINARY_DIR}/${folder})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${bundle}/bin)
    foreach(resources IN LISTS ARGN)
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources/${resources}
                ${bundle}/Resources
            VERBATIM)
    endforeach()
endfunction()
