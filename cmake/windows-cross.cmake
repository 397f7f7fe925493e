# The toolchain of the `windows` preset: mingw-w64 with the static Qt that
# scripts/build-windows-deps.sh put in its cache folder, and Wine to run what is built (the
# test suites, at test time).
if(DEFINED ENV{SAVE_EDITOR_WINDOWS_CACHE})
  set(SAVE_EDITOR_WINDOWS_CACHE "$ENV{SAVE_EDITOR_WINDOWS_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(SAVE_EDITOR_WINDOWS_CACHE "$ENV{XDG_CACHE_HOME}/save-editor-windows")
else()
  set(SAVE_EDITOR_WINDOWS_CACHE "$ENV{HOME}/.cache/save-editor-windows")
endif()

set(qt_toolchain "${SAVE_EDITOR_WINDOWS_CACHE}/qt/lib/cmake/Qt6/qt.toolchain.cmake")
if(NOT EXISTS "${qt_toolchain}")
  message(FATAL_ERROR "No Qt for Windows in ${SAVE_EDITOR_WINDOWS_CACHE}: "
                      "run scripts/build-windows-deps.sh (make windows does) first.")
endif()
# Qt's toolchain file would load the toolchain Qt was built with, from the clone that built it.
set(QT_CHAINLOAD_TOOLCHAIN_FILE "${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake")
include("${qt_toolchain}")

list(APPEND CMAKE_FIND_ROOT_PATH "${SAVE_EDITOR_WINDOWS_CACHE}/googletest")
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/windows/wine-run.sh")
