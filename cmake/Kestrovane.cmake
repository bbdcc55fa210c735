# Project helpers: one static library per folder under src/, one test binary per library.

# Qt headers every target uses; precompiled once per target.
set(KV_PRECOMPILED_HEADERS
    <QString> <QStringList> <QVariant> <QDateTime> <QDate> <QList> <QHash> <QMap>)

# kv_add_library(<folder> DEPENDS <targets...>)
# Builds kv_<folder> from every .cpp/.h in the current folder (recursively).
function(kv_add_library folder)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    set(target kv_${folder})
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
    target_precompile_headers(${target} PRIVATE ${KV_PRECOMPILED_HEADERS})
endfunction()

# kv_add_test_suite(<folder> DEPENDS <targets...>)
# Builds tests_<folder> from every .cpp in the current folder and registers it with ctest.
function(kv_add_test_suite folder)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    set(target tests_${folder})
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} kv_testmain GTest::gtest)
    target_precompile_headers(${target} PRIVATE ${KV_PRECOMPILED_HEADERS} <gtest/gtest.h>
        ${PROJECT_SOURCE_DIR}/tests/common/qtprinters.h)
    add_test(NAME ${folder} COMMAND ${target})
    set_tests_properties(${folder} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
