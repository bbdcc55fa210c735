# Project helpers: one static library per folder under src/, one test binary per library.

include(${CMAKE_CURRENT_LIST_DIR}/declaredcolumns.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/invoicecaptions.cmake)

option(KV_UNITY_BUILD "Compile each large target in batches of sources (unity build)" ON)
option(KV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KV_WARNINGS_AS_ERRORS "Treat warnings in our code as errors" OFF)
option(KV_FUZZ "Build the fuzz targets (clang's libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)" OFF)

add_compile_options(-Wall -Wextra)
# GCC collects its garbage each time its heap grows past the larger of 128 MB and
# a third more than after the last collection: a unity batch of windows went
# through several collections, a tenth of its compile time. Collecting from
# 1 GB on skips them, for some 150 MB more memory per compiler at most.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(--param=ggc-min-heapsize=1048576)
endif()
if(KV_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()
if(KV_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    # The level AddressSanitizer's documentation advises: instrumented code at -O2 took half
    # again as long to compile (the long statement builders most). Test code keeps its -O0.
    add_compile_options(-O1)
    # The instrumented code makes GCC take a call through a pointer to a member function for a
    # read of an uninitialised temporary; the plain build still checks this warning.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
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

# The linker: mold or lld, where present, link our statically linked programs
# several times faster than the default ld.bfd (the program in about a fifth of
# its time), which pays on every rebuild. KV_LINKER names another one, or
# "default" for the compiler's own choice.
set(KV_LINKER "" CACHE STRING "Linker for -fuse-ld (mold, lld, gold, default); empty picks mold, then lld, where present")
include(CheckLinkerFlag)
set(kv_linkers ${KV_LINKER})
if(NOT kv_linkers)
    set(kv_linkers mold lld)
endif()
foreach(linker ${kv_linkers})
    if(linker STREQUAL "default")
        break()
    endif()
    check_linker_flag(CXX -fuse-ld=${linker} KV_HAVE_LINKER_${linker})
    if(KV_HAVE_LINKER_${linker})
        add_link_options(-fuse-ld=${linker})
        message(STATUS "Linking with ${linker}")
        break()
    endif()
endforeach()

# Precompiled headers: the Qt and standard headers most of our files include,
# built once and reused by every target of the same kind (building one per
# target cost more than compiling the target's own files). Those of the widget
# libraries and programs add the Qt Widgets headers, which a window's file
# otherwise parses for some two seconds; the tests' add GoogleTest and are made
# at the tests' optimisation level. Only system headers go in: a change to one
# of ours recompiles what includes it, not everything.
set(KV_PRECOMPILED_HEADERS
    <QString> <QStringList> <QVariant> <QDateTime> <QDate> <QList> <QHash> <QMap> <QSet> <QByteArray>
    <QCoreApplication> <QPointer> <QLocale> <QElapsedTimer> <QJsonArray> <QJsonObject> <QJsonValue>
    <algorithm> <functional> <memory> <optional> <vector>)
set(KV_PRECOMPILED_WIDGET_HEADERS
    <QWidget> <QApplication> <QDialog> <QMessageBox> <QFrame> <QLabel> <QLineEdit> <QPlainTextEdit>
    <QComboBox> <QCheckBox> <QPushButton> <QGroupBox> <QTabWidget> <QMenu> <QAction> <QMdiArea>
    <QTableView> <QHeaderView> <QListWidget> <QCalendarWidget> <QLayout> <QVBoxLayout> <QHBoxLayout>
    <QGridLayout> <QFormLayout> <QColor> <QImage> <QCollator>)
set(KV_PRECOMPILED_TEST_HEADERS
    <QTemporaryDir> <QFile> <QDir> <QCryptographicHash> <gtest/gtest.h> ${PROJECT_SOURCE_DIR}/tests/common/qtprinters.h)
set(KV_PCH_SOURCE ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
# Test code compiles without optimisation: optimising it cost more than half
# of the build and gains nothing, since the code under test keeps its flags.
# The tests' precompiled headers are made with the same level.
set(KV_TEST_COMPILE_OPTIONS -O0)

# Window code (the libraries and programs that compile against Qt Widgets)
# compiles at -O1 in the optimised builds: it runs on the user's clicks and
# waits on the database, and -O2 cost a fifth more of its compile time, a
# quarter of the program's build, without a difference the window benchmarks
# (bench/) can tell. The rest of the program keeps -O2.
set(KV_WIDGET_COMPILE_OPTIONS $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
# The features' client, server and model folders compile at the same level: they
# sit between the windows and the database and spend their time there; -O2 cost
# them a fifth more compile time without a difference their benchmarks (PNR
# parse and build, supplier XML, reports, contract import, invoice lines, vendor
# match) can tell. The data layer, the frameworks (src/server, src/client ...),
# the query feature, whose folders build the managers' SQL, and the templates,
# whose section stream saves a sixth slower at -O1, keep -O2.
set(KV_FEATURE_O1_FOLDERS "^src/features/[^/]+/(client|server|model)$")
set(KV_FEATURE_O2_FOLDERS "^src/features/(query|templates)/")

# kv_add_precompiled_header(<target> [TESTS] [WIDGETS] LIBRARIES <libs...> HEADERS <headers...>)
# A precompiled header is made with the optimisation level of the code that uses it.
function(kv_add_precompiled_header target)
    cmake_parse_arguments(ARG "TESTS;WIDGETS" "" "LIBRARIES;HEADERS" ${ARGN})
    add_library(${target} STATIC ${KV_PCH_SOURCE})
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    if(ARG_TESTS)
        target_compile_options(${target} PRIVATE ${KV_TEST_COMPILE_OPTIONS})
    elseif(ARG_WIDGETS)
        target_compile_options(${target} PRIVATE ${KV_WIDGET_COMPILE_OPTIONS})
    endif()
    target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES})
    target_precompile_headers(${target} PRIVATE ${ARG_HEADERS})
endfunction()
kv_add_precompiled_header(kv_pch LIBRARIES Qt6::Core HEADERS ${KV_PRECOMPILED_HEADERS})
kv_add_precompiled_header(kv_pch_widgets WIDGETS LIBRARIES Qt6::Widgets
    HEADERS ${KV_PRECOMPILED_HEADERS} ${KV_PRECOMPILED_WIDGET_HEADERS})
kv_add_precompiled_header(kv_pch_tests TESTS LIBRARIES Qt6::Core GTest::gtest
    HEADERS ${KV_PRECOMPILED_HEADERS} ${KV_PRECOMPILED_TEST_HEADERS})
kv_add_precompiled_header(kv_pch_tests_widgets TESTS LIBRARIES Qt6::Widgets GTest::gtest
    HEADERS ${KV_PRECOMPILED_HEADERS} ${KV_PRECOMPILED_WIDGET_HEADERS} ${KV_PRECOMPILED_TEST_HEADERS})

# Sets `out` to TRUE when compiling against `libraries` brings in Qt Widgets:
# one of them is Qt Widgets or passes it on in its interface.
function(kv_links_widgets out)
    set(result FALSE)
    foreach(library ${ARGN})
        if(library STREQUAL "Qt6::Widgets")
            set(result TRUE)
        elseif(TARGET ${library})
            get_target_property(interface ${library} INTERFACE_LINK_LIBRARIES)
            if(interface)
                # What a static library links privately is marked LINK_ONLY: it passes on no headers.
                list(FILTER interface EXCLUDE REGEX "^\\$<LINK_ONLY:")
                kv_links_widgets(inner ${interface})
                if(inner)
                    set(result TRUE)
                endif()
            endif()
        endif()
        if(result)
            break()
        endif()
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# kv_use_precompiled_header(<target> [TESTS] <libraries the target links...>)
# Gives `target` the shared precompiled header of its kind: widgets or not,
# tests or not, and window code the optimisation level of its kind.
function(kv_use_precompiled_header target)
    cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
    set(pch kv_pch)
    if(ARG_TESTS)
        set(pch kv_pch_tests)
    endif()
    kv_links_widgets(widgets ${ARG_UNPARSED_ARGUMENTS})
    if(widgets)
        set(pch ${pch}_widgets)
        if(NOT ARG_TESTS)
            target_compile_options(${target} PRIVATE ${KV_WIDGET_COMPILE_OPTIONS})
        endif()
    endif()
    target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

# Unity batches: each batch compiles up to KV_UNITY_BATCH_SIZE consecutive files
# of a target, enough to save most of the repeated header parsing. A batch of
# large files is split further, to at most KV_UNITY_BATCH_BYTES of source (a
# larger file is a part of its own): eight large windows took four times as long
# as eight small modules, and the slowest unit bounds the rebuild after an edit
# and the tail of a two-core build. Splitting never puts together files that
# were not batched together before.
# Window code at -O1 spends a larger share of a batch on parsing the same
# headers, and its libraries are the program's largest: their batches hold
# twice as much (KV_UNITY_WINDOW_BATCH_*), which took a twelfth less time.
# Test code at -O0 spends most of a batch parsing its fixtures' and the
# program's headers: its batches hold as much as window code's
# (KV_UNITY_TEST_BATCH_*), which took a quarter less in the window tests.
# Files listed in unity-separate.txt compile on their own: their file-local
# helpers share names with those of other files of their folder.
set(KV_UNITY_BATCH_SIZE 8)
set(KV_UNITY_BATCH_BYTES 131072 CACHE STRING "Most bytes of source in one unity batch")
set(KV_UNITY_WINDOW_BATCH_SIZE 16)
set(KV_UNITY_WINDOW_BATCH_BYTES 262144 CACHE STRING "Most bytes of source in one unity batch of window code")
set(KV_UNITY_TEST_BATCH_SIZE 16)
set(KV_UNITY_TEST_BATCH_BYTES 262144 CACHE STRING "Most bytes of source in one unity batch of test code")
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/unity-separate.txt KV_UNITY_SEPARATE REGEX "^[^#]")
# A file added to the list takes effect at the next build, as an edited CMakeLists.txt does.
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/unity-separate.txt)
list(TRANSFORM KV_UNITY_SEPARATE PREPEND ${PROJECT_SOURCE_DIR}/)
# kv_unity_build(<target> <sources> [WINDOWS|TESTS]): WINDOWS takes the batches of window code, TESTS those of test code.
function(kv_unity_build target sources)
    cmake_parse_arguments(ARG "WINDOWS;TESTS" "" "" ${ARGN})
    if(NOT KV_UNITY_BUILD)
        return()
    endif()
    set(size ${KV_UNITY_BATCH_SIZE})
    set(most ${KV_UNITY_BATCH_BYTES})
    if(ARG_WINDOWS)
        set(size ${KV_UNITY_WINDOW_BATCH_SIZE})
        set(most ${KV_UNITY_WINDOW_BATCH_BYTES})
    elseif(ARG_TESTS)
        set(size ${KV_UNITY_TEST_BATCH_SIZE})
        set(most ${KV_UNITY_TEST_BATCH_BYTES})
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    set(separate ${sources})
    list(FILTER separate INCLUDE REGEX "\\.cpp$")
    foreach(source ${separate})
        cmake_path(ABSOLUTE_PATH source OUTPUT_VARIABLE path)
        if(path IN_LIST KV_UNITY_SEPARATE)
            set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endforeach()
    # The batches are made once the folder's CMakeLists.txt has set every property of its files
    # (a deferred call reads its arguments when it runs, hence the EVAL).
    cmake_language(EVAL CODE "cmake_language(DEFER CALL kv_unity_batches [[${target}]] ${size} ${most})")
endfunction()

# Puts the target's files into batches (UNITY_GROUP) of at most `size` files
# and `most` bytes, leaving out those that compile on their own: marked so, or
# with compile settings of their own.
function(kv_unity_batches target size most)
    get_target_property(sources ${target} SOURCES)
    set(batch 0)
    set(count 0)
    set(bytes 0)
    foreach(source ${sources})
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        set(own FALSE)
        foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
            get_source_file_property(value ${source} ${property})
            if(value)
                set(own TRUE)
            endif()
        endforeach()
        if(own)
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source OUTPUT_VARIABLE path)
        file(SIZE ${path} file_size)
        math(EXPR total "${bytes} + ${file_size}")
        if(count EQUAL size OR (bytes GREATER 0 AND total GREATER most))
            math(EXPR batch "${batch} + 1")
            set(total ${file_size})
            if(count EQUAL size)
                set(count 0)
            endif()
        endif()
        math(EXPR count "${count} + 1")
        set(bytes ${total})
        set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${batch})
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

# Runs moc for a suite only when one of its files declares a class for it: a
# suite without one otherwise still scans its files and compiles an empty
# mocs_compilation.cpp against its precompiled header (two thirds of the suites).
# The files are read when CMake runs: a suite's first Q_OBJECT takes effect
# once CMake runs again (touch its CMakeLists.txt), as a new file does.
function(kv_moc_only_where_needed target sources)
    foreach(source ${sources})
        file(STRINGS ${source} declarations REGEX "Q_(OBJECT|GADGET|NAMESPACE|PLUGIN_METADATA)" LIMIT_COUNT 1)
        if(declarations)
            kv_autogen_follows_sources(${target} "${sources}")
            return()
        endif()
    endforeach()
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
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
    # A feature's table declarations come with the constants of their column names.
    file(GLOB declarations ${CMAKE_CURRENT_SOURCE_DIR}/*tables.h)
    foreach(declaration ${declarations})
        get_filename_component(header ${declaration} NAME)
        string(REGEX REPLACE "tables\\.h$" "columns.h" header ${header})
        kv_declared_columns(${declaration} ${PROJECT_BINARY_DIR}/${folder}/${header})
    endforeach()
    string(JOIN " " public ${ARG_PUBLIC_DEPENDS})
    string(JOIN " " private ${ARG_DEPENDS})
    set_property(GLOBAL APPEND PROPERTY KV_LAYERS "${target}\t${folder}\t${public}\t${private}")
    # A folder of headers only (table declarations, plain types) is an interface library.
    set(units ${sources})
    list(FILTER units EXCLUDE REGEX "\\.h$")
    if(NOT units)
        add_library(${target} INTERFACE ${sources})
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
        target_link_libraries(${target} INTERFACE ${ARG_PUBLIC_DEPENDS} ${ARG_DEPENDS})
        return()
    endif()
    add_library(${target} STATIC ${sources})
    kv_autogen_follows_sources(${target} "${sources}")
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_DEPENDS} PRIVATE ${ARG_DEPENDS})
    kv_use_precompiled_header(${target} ${ARG_PUBLIC_DEPENDS} ${ARG_DEPENDS})
    kv_links_widgets(widgets ${ARG_PUBLIC_DEPENDS} ${ARG_DEPENDS})
    if(NOT widgets AND folder MATCHES "${KV_FEATURE_O1_FOLDERS}" AND NOT folder MATCHES "${KV_FEATURE_O2_FOLDERS}")
        target_compile_options(${target} PRIVATE ${KV_WIDGET_COMPILE_OPTIONS})
    endif()
    if(widgets)
        kv_unity_build(${target} "${sources}" WINDOWS)
    else()
        kv_unity_build(${target} "${sources}")
    endif()
endfunction()

# Writes what kv_add_library recorded: one line per library, its folder, its
# public and its private links.
function(kv_write_layers)
    get_property(layers GLOBAL PROPERTY KV_LAYERS)
    string(JOIN "\n" text ${layers})
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/kv_layers.txt CONTENT "${text}\n")
endfunction()

# kv_add_test_suite(<name> [WIDGETS] [SCREEN <config>] DEPENDS <targets...>)
# Builds tests_<name> from every .cpp in the current folder and in its
# subfolders that are no test suite of their own, and registers each
# of its test cases with ctest as "<name>/<Suite>.<Case>", so that ctest -j
# spreads them and a crash ends one case only.
# WIDGETS suites run under a QApplication instead of a QCoreApplication.
# SCREEN gives the offscreen platform a screen configuration (a JSON file of
# the screens' geometry), for suites that measure windows against a screen.
function(kv_add_test_suite name)
    cmake_parse_arguments(ARG "WIDGETS" "SCREEN" "DEPENDS" ${ARGN})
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
    kv_moc_only_where_needed(${target} "${sources}")
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} ${testmain} GTest::gtest)
    # Shared fixtures are included from tests/, e.g. "data/firebirdtestfixture.h".
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(${target} PRIVATE ${KV_TEST_COMPILE_OPTIONS})
    kv_use_precompiled_header(${target} TESTS ${ARG_DEPENDS} ${testmain})
    kv_unity_build(${target} "${sources}" TESTS)
    set(platform offscreen)
    if(ARG_SCREEN)
        set(platform "offscreen:configfile=${ARG_SCREEN}")
    endif()
    gtest_discover_tests(${target}
        TEST_PREFIX "${name}/"
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${platform}")
endfunction()
