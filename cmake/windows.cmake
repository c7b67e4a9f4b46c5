# The libraries of a Windows cross build (cmake/mingw-w64-x86_64.cmake, TSUBURA_WIN64_PREFIX),
# as scripts/windows-toolchain puts them in the prefix. Qt for Windows is built without its
# network module, and printing goes through Windows, not CUPS.
if(NOT TSUBURA_WIN64_PREFIX)
  message(FATAL_ERROR "A Windows build needs -DTSUBURA_WIN64_PREFIX=<the toolchain's tsubura-win64 folder>")
endif()
list(APPEND CMAKE_PREFIX_PATH "${TSUBURA_WIN64_PREFIX}")
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Test)
find_package(GTest)

# The prefix's pkg-config files name the folder it was built in, so the libraries are found here.
function(tsubura_windows_library target header library)
  find_path(${target}_INCLUDE_DIR ${header} REQUIRED)
  find_library(${target}_LIBRARY ${library} REQUIRED)
  add_library(PkgConfig::${target} INTERFACE IMPORTED)
  target_include_directories(PkgConfig::${target} INTERFACE "${${target}_INCLUDE_DIR}")
  target_link_libraries(PkgConfig::${target} INTERFACE "${${target}_LIBRARY}")
endfunction()
tsubura_windows_library(SNDFILE sndfile.h sndfile)
tsubura_windows_library(PORTAUDIO portaudio.h portaudio)

add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
