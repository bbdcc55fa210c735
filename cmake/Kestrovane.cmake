# Project helpers: one static library per folder under src/, one test binary per library.

# Qt headers every target uses; precompiled once per target.
set(KV_PRECOMPILED_HEADERS
    <QString> <QStringList> <QVariant> <QDateTime> <QDate> <QList> <QHash> <QMap>)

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

# kv_add_library(<folder> DEPENDS <targets...> [EXCLUDE <files...>])
# Builds kv_<folder> from every .cpp/.h in the current folder (recursively),
# leaving out the EXCLUDE files (a program's main, say).
function(kv_add_library folder)
    cmake_parse_arguments(ARG "" "" "DEPENDS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(excluded ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    set(target kv_${folder})
    if(NOT sources)
        # A folder whose first sources are still to come: others may link it already.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
        target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
        return()
    endif()
    add_library(${target} STATIC ${sources})
    kv_autogen_follows_sources(${target} "${sources}")
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
    target_precompile_headers(${target} PRIVATE ${KV_PRECOMPILED_HEADERS})
endfunction()

# kv_add_test_suite(<folder> [WIDGETS] DEPENDS <targets...>)
# Builds tests_<folder> from every .cpp in the current folder and registers it with ctest.
# WIDGETS suites run under a QApplication instead of a QCoreApplication.
function(kv_add_test_suite folder)
    cmake_parse_arguments(ARG "WIDGETS" "" "DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(NOT sources)
        return()
    endif()
    set(target tests_${folder})
    set(testmain kv_testmain)
    if(ARG_WIDGETS)
        set(testmain kv_testmain_widgets)
    endif()
    add_executable(${target} ${sources})
    kv_autogen_follows_sources(${target} "${sources}")
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} ${testmain} GTest::gtest)
    # Shared fixtures are included from tests/, e.g. "data/firebirdtestfixture.h".
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_precompile_headers(${target} PRIVATE ${KV_PRECOMPILED_HEADERS} <gtest/gtest.h>
        ${PROJECT_SOURCE_DIR}/tests/common/qtprinters.h)
    add_test(NAME ${folder} COMMAND ${target})
    set_tests_properties(${folder} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
