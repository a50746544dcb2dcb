# Build cost: precompiled headers, the linker and the test targets' batches.
#
# Every translation unit of the program parses the same Qt and standard
# headers; they are compiled once per kind of target instead:
#   core  - Qt Core/Gui and the standard library (dovra_core, the admin tool,
#           the benchmarks without widgets)
#   ui    - core + Qt Widgets (dovra_ui, dovra_shell, the program, the
#           benchmarks with widgets)
#   test  - core + GoogleTest (the test support library and dovra_tests)
#   uitest - ui + GoogleTest (dovra_ui_tests)
# Only headers of the system go in: a change of our own headers rebuilds what
# includes them, never every file. They are off unless -DDOVRA_PCH=ON: with
# the unity batches already sharing each batch's parse, every compile mapping
# a header file of 110-250 MB cost more than it saved on the machines the
# project builds on (a cold build 2,810 CPU s with them, 1,790 without; see
# docs/benchmarks.md).
#
# ccache caches the headers and the files compiled with them, and clones in
# other folders share them (scripts/packages.sh sets CCACHE_BASEDIR): nothing
# on the command lines names the checkout's absolute path (the paths the
# tests need are in generated/BuildPaths.h, Qt Test's are dropped in
# tests/CMakeLists.txt), so the precompiled headers of two clones are the same.
option(DOVRA_PCH "Precompiled headers for Qt, the standard library and GoogleTest" OFF)

set(DOVRA_PCH_CORE
  <algorithm> <array> <cstdint> <cstdio> <cstdlib> <cstring> <exception> <functional>
  <map> <memory> <mutex> <optional> <set> <stdexcept> <string> <string_view>
  <utility> <vector>
  <QByteArray> <QColor> <QCoreApplication> <QDate> <QDateTime> <QDir> <QElapsedTimer>
  <QFile> <QFileInfo> <QFont> <QHash> <QImage> <QList> <QMap> <QObject> <QPainter>
  <QPointer> <QRegularExpression> <QString> <QStringList> <QTimer> <QVariant>)
set(DOVRA_PCH_UI ${DOVRA_PCH_CORE}
  <QAbstractButton> <QApplication> <QBoxLayout> <QCheckBox> <QCloseEvent> <QComboBox>
  <QDialog> <QEvent> <QFrame> <QGridLayout> <QHBoxLayout> <QHeaderView> <QKeyEvent>
  <QLabel> <QLineEdit> <QListWidget> <QMainWindow> <QMouseEvent> <QPlainTextEdit>
  <QPushButton> <QRadioButton> <QScrollBar> <QStackedWidget> <QStatusBar>
  <QToolButton> <QVBoxLayout> <QWidget>)
set(DOVRA_PCH_GTEST <gtest/gtest.h>)

# Gives TARGET the precompiled header of KIND (core, ui, test, uitest).
function(dovra_precompile target kind)
  if(NOT DOVRA_PCH)
    return()
  endif()
  if(kind STREQUAL "core")
    target_precompile_headers(${target} PRIVATE ${DOVRA_PCH_CORE})
  elseif(kind STREQUAL "ui")
    target_precompile_headers(${target} PRIVATE ${DOVRA_PCH_UI})
  elseif(kind STREQUAL "test")
    target_precompile_headers(${target} PRIVATE ${DOVRA_PCH_CORE} ${DOVRA_PCH_GTEST})
  elseif(kind STREQUAL "uitest")
    target_precompile_headers(${target} PRIVATE ${DOVRA_PCH_UI} ${DOVRA_PCH_GTEST})
  else()
    message(FATAL_ERROR "dovra_precompile: unknown kind ${kind}")
  endif()
endfunction()

# TARGET uses the precompiled header of FROM (same compiler flags and
# definitions as far as the headers go; its own extra definitions are not
# used by Qt or the standard library).
function(dovra_reuse_pch target from)
  if(DOVRA_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()

# ccache with -DDOVRA_PCH=ON: a precompiled header is hashed by its content;
# the time macros and the definitions made before it do not change what it
# holds here.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER
    ${CMAKE_COMMAND} -E env "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
    ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# Linking: lld (Debian package lld) links the test programs several times
# faster than the default linker; without it the default stays.
option(DOVRA_LLD "Link with lld when it is installed" ON)
if(DOVRA_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" DOVRA_HAVE_LLD)
  if(DOVRA_HAVE_LLD)
    add_link_options("-fuse-ld=lld")
  endif()
endif()

# Every program and library made in DIR that has no precompiled header of its
# own reuses that of dovra_ui when it links the widgets, else dovra_core's
# when it links one of our libraries.
function(dovra_reuse_pch_in dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY")
      continue()
    endif()
    get_target_property(own ${t} PRECOMPILE_HEADERS)
    get_target_property(reuse ${t} PRECOMPILE_HEADERS_REUSE_FROM)
    if(own OR reuse)
      continue()
    endif()
    get_target_property(libs ${t} LINK_LIBRARIES)
    if(libs MATCHES "(^|;)dovra_(ui|shell)(;|$)")
      dovra_reuse_pch(${t} dovra_ui)
    elseif(libs MATCHES "(^|;)dovra_")
      dovra_reuse_pch(${t} dovra_core)
    endif()
    # (A target without our libraries, bench_startup with Qt Core alone,
    # lacks the include folders and definitions of the header: none.)
  endforeach()
endfunction()

# Debug information in RelWithDebInfo builds: -g1 (line tables and function
# names: backtraces, profilers and crash reports keep file, line and
# function) instead of -g, whose variable and type records cost a library
# file a fifth to a third of its compile time. The code generated is the
# same. -DDOVRA_FULL_DEBUG_INFO=ON restores -g (for stepping through the
# program with its variables in a debugger; a Debug build has it too).
option(DOVRA_FULL_DEBUG_INFO "Full debug information (-g) in RelWithDebInfo builds" OFF)
if(NOT DOVRA_FULL_DEBUG_INFO AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options("$<$<CONFIG:RelWithDebInfo>:-g1>")
endif()

# The test programs' own code (the tests and their fixtures) is compiled with
# -Og -g1 in RelWithDebInfo builds: a third of its -O2 -g cost, still with
# line tables and function names for the backtraces of a failing test. The
# libraries under test keep the build type's flags; -DDOVRA_TEST_FULL_OPT=ON
# compiles the tests with them too.
option(DOVRA_TEST_FULL_OPT "Compile the tests with the build type's optimisation and debug level" OFF)
function(dovra_test_compile_options target)
  if(NOT DOVRA_TEST_FULL_OPT AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE "$<$<CONFIG:RelWithDebInfo>:-Og;-g1>")
  endif()
endfunction()

# The libraries' files are compiled in batches (unity build): each batch
# loads the precompiled header once and generates the inline functions and
# templates its files share (core/RecordPattern.h, Qt's containers) once
# instead of once per file. A batch is one translation unit, so the names a
# file keeps to itself (anonymous namespace, static) are unique within its
# library: two helpers of the same name in one batch would not compile or,
# worse, overload one another. Files whose using-directives or
# using-declarations at namespace scope would reach the files after them in
# a batch are compiled on their own (dovra_unity_skip).
# The test programs are batched the same way (dovra_unity_tests): half of a
# test file's compile was the parse of the headers it shares with the rest
# (GoogleTest, Qt, the fixtures). Their files open the namespaces they use,
# so a file-local helper must not share its name with another file's either,
# nor with what a test header declares (tests/scripts/unity_names.py
# --headers, run by the UnityNames tests).
# -DDOVRA_UNITY=OFF compiles every file on its own.
option(DOVRA_UNITY "Compile the files of the libraries and the test programs in batches" ON)
set(DOVRA_UNITY_BATCH 8 CACHE STRING "Files per batch of the libraries' unity build")
function(dovra_unity target)
  if(DOVRA_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${DOVRA_UNITY_BATCH})
  endif()
endfunction()
# A test program's batches: a fixture class in a file's anonymous namespace
# is the base of the test classes GoogleTest declares outside it, which GCC
# warns of once the file is included in a batch (it would not in a file of
# its own).
function(dovra_unity_tests target)
  if(DOVRA_UNITY)
    dovra_unity(${target})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()
function(dovra_unity_skip)
  set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
