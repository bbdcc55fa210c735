# Project helpers: one static library per folder under src/, one test binary per library.

option(KV_UNITY_BUILD "Compile each large target in batches of sources (unity build)" ON)
option(KV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KV_WARNINGS_AS_ERRORS "Treat warnings in our code as errors" OFF)
option(KV_FUZZ "Build the fuzz targets (clang's libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)" OFF)

add_compile_options(-Wall -Wextra)
if(KV_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()
if(KV_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(KV_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "KV_FUZZ needs clang (CXX=clang++): libFuzzer comes with it")
    endif()
    # Every library the targets link records its coverage for the fuzzer; only the targets link its driver.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# One precompiled header that every library and program reuses, and one more
# with GoogleTest for the test binaries: building it once per target cost more
# than compiling the target's own files.
set(KV_PRECOMPILED_HEADERS
    <QString> <QStringList> <QVariant> <QDateTime> <QDate> <QList> <QHash> <QMap>)
set(KV_PCH_SOURCE ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
add_library(kv_pch STATIC ${KV_PCH_SOURCE})
target_link_libraries(kv_pch PRIVATE Qt6::Core)
target_precompile_headers(kv_pch PRIVATE ${KV_PRECOMPILED_HEADERS})
# Test code compiles without optimisation: optimising it cost more than half
# of the build and gains nothing, since the code under test keeps its flags.
# The tests' precompiled header must be made with the same level.
set(KV_TEST_COMPILE_OPTIONS -O0)
add_library(kv_pch_tests STATIC ${KV_PCH_SOURCE})
target_compile_options(kv_pch_tests PRIVATE ${KV_TEST_COMPILE_OPTIONS})
target_link_libraries(kv_pch_tests PRIVATE Qt6::Core GTest::gtest)
target_precompile_headers(kv_pch_tests PRIVATE ${KV_PRECOMPILED_HEADERS} <gtest/gtest.h>
    ${PROJECT_SOURCE_DIR}/tests/common/qtprinters.h)

# Unity batches: big enough to save most of the repeated header parsing, small
# enough that two cores still get work from one target.
# Files listed in unity-separate.txt compile on their own: their file-local
# helpers share names with those of other files of their folder.
set(KV_UNITY_BATCH_SIZE 8)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/unity-separate.txt KV_UNITY_SEPARATE REGEX "^[^#]")
list(TRANSFORM KV_UNITY_SEPARATE PREPEND ${PROJECT_SOURCE_DIR}/)
function(kv_unity_build target sources)
    if(NOT KV_UNITY_BUILD)
        return()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KV_UNITY_BATCH_SIZE})
    set(separate ${sources})
    list(FILTER separate INCLUDE REGEX "\\.cpp$")
    foreach(source ${separate})
        if(source IN_LIST KV_UNITY_SEPARATE)
            set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endforeach()
endfunction()

# Reruns a target's automoc when its file list changes: with Ninja, files added
# to an already configured build otherwise keep their stale (missing) moc output.
function(kv_autogen_follows_sources target sources)
    string(REPLACE ";" "\n" listing "${sources}")
    set(listfile ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
    set(previous "")
    if(EXISTS ${listfile})
        file(READ ${listfile} previous)
    endif()
    if(NOT previous STREQUAL "${listing}\n")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
        file(WRITE ${listfile} "${listing}\n")
    endif()
endfunction()

# kv_add_library(<name> [DEPENDS <targets...>] [PUBLIC_DEPENDS <targets...>] [EXCLUDE <files...>])
# Builds kv_<name> from every .cpp/.h in the current folder (recursively),
# leaving out the EXCLUDE files (a program's main, say). DEPENDS are linked
# privately; PUBLIC_DEPENDS are those whose headers appear in the library's own
# headers, so that its users get them too. Each library is recorded in
# kv_layers.txt for the check of includes and links.
function(kv_add_library name)
    cmake_parse_arguments(ARG "" "" "DEPENDS;PUBLIC_DEPENDS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(excluded ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    set(target kv_${name})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(JOIN " " public ${ARG_PUBLIC_DEPENDS})
    string(JOIN " " private ${ARG_DEPENDS})
    set_property(GLOBAL APPEND PROPERTY KV_LAYERS "${target}\t${folder}\t${public}\t${private}")
    add_library(${target} STATIC ${sources})
    kv_autogen_follows_sources(${target} "${sources}")
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_DEPENDS} PRIVATE ${ARG_DEPENDS})
    target_precompile_headers(${target} REUSE_FROM kv_pch)
    kv_unity_build(${target} "${sources}")
endfunction()

# Writes what kv_add_library recorded: one line per library, its folder, its
# public and its private links.
function(kv_write_layers)
    get_property(layers GLOBAL PROPERTY KV_LAYERS)
    string(JOIN "\n" text ${layers})
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/kv_layers.txt CONTENT "${text}\n")
endfunction()

# kv_add_test_suite(<name> [WIDGETS] DEPENDS <targets...>)
# Builds tests_<name> from every .cpp in the current folder and in its
# subfolders that are no test suite of their own, and registers each
# of its test cases with ctest as "<name>/<Suite>.<Case>", so that ctest -j
# spreads them and a crash ends one case only.
# WIDGETS suites run under a QApplication instead of a QCoreApplication.
function(kv_add_test_suite name)
    cmake_parse_arguments(ARG "WIDGETS" "" "DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    file(GLOB_RECURSE suites CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(suite ${suites})
        get_filename_component(folder ${suite} DIRECTORY)
        list(FILTER sources EXCLUDE REGEX "^${folder}/")
    endforeach()
    if(NOT sources)
        return()
    endif()
    set(target tests_${name})
    set(testmain kv_testmain)
    if(ARG_WIDGETS)
        set(testmain kv_testmain_widgets)
    endif()
    add_executable(${target} ${sources})
    kv_autogen_follows_sources(${target} "${sources}")
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} ${testmain} GTest::gtest)
    # Shared fixtures are included from tests/, e.g. "data/firebirdtestfixture.h".
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(${target} PRIVATE ${KV_TEST_COMPILE_OPTIONS})
    target_precompile_headers(${target} REUSE_FROM kv_pch_tests)
    kv_unity_build(${target} "${sources}")
    gtest_discover_tests(${target}
        TEST_PREFIX "${name}/"
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
