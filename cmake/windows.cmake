# The libraries of a Windows cross build (cmake/mingw-w64-x86_64.cmake, TSUBURA_WIN64_PREFIX),
# as scripts/windows-toolchain puts them in the prefix. Qt for Windows is built without its
# network module, and printing goes through Windows, not CUPS.
if(NOT TSUBURA_WIN64_PREFIX)
  message(FATAL_ERROR "A Windows build needs -DTSUBURA_WIN64_PREFIX=<the toolchain's tsubura-win64 folder>")
endif()
list(APPEND CMAKE_PREFIX_PATH "${TSUBURA_WIN64_PREFIX}")
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Test LinguistTools)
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

# Windows 10 and later.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)

# What a Windows program needs beside it: the Qt, sound and MinGW runtime DLLs, Qt's platform
# (qwindows; qoffscreen for the tests) and style plugins, Qt's Japanese texts and the IPA fonts.
# Copied into the program folder of the build's installation, where the executables are.
set(TSUBURA_WINDOWS_RUNTIME
  ${TSUBURA_WIN64_PREFIX}/bin/Qt6Core.dll ${TSUBURA_WIN64_PREFIX}/bin/Qt6Gui.dll
  ${TSUBURA_WIN64_PREFIX}/bin/Qt6Widgets.dll ${TSUBURA_WIN64_PREFIX}/bin/Qt6PrintSupport.dll
  ${TSUBURA_WIN64_PREFIX}/bin/Qt6Test.dll
  ${TSUBURA_WIN64_PREFIX}/lib/libportaudio.dll ${TSUBURA_WIN64_PREFIX}/bin/libsndfile.dll)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "MinGW's ${dll} is not where ${CMAKE_CXX_COMPILER} says")
  endif()
  list(APPEND TSUBURA_WINDOWS_RUNTIME "${path}")
endforeach()
# Qt's own dialogs in Japanese (src/platform/translations.cpp): Debian's translation of this Qt
# version, the same file on every system.
set(TSUBURA_WINDOWS_QT_TRANSLATION /usr/share/qt6/translations/qtbase_ja.qm)
if(NOT EXISTS "${TSUBURA_WINDOWS_QT_TRANSLATION}")
  message(FATAL_ERROR "${TSUBURA_WINDOWS_QT_TRANSLATION} is missing: scripts/install-deps windows installs qt6-translations-l10n")
endif()
# The IPA fonts stand in where Windows lacks the fonts the windows name (src/platform/fonts_win32.cpp):
# Debian's, with their license, which allows passing them on unchanged.
set(TSUBURA_WINDOWS_FONTS
  /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
  /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf)
foreach(font ${TSUBURA_WINDOWS_FONTS})
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "${font} is missing: scripts/install-deps windows installs the IPA fonts")
  endif()
endforeach()
function(tsubura_windows_runtime_into folder)
  string(MD5 tag "${folder}")
  add_custom_target(windows-runtime-${tag} ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}/platforms" "${folder}/styles"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TSUBURA_WINDOWS_RUNTIME} "${folder}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TSUBURA_WIN64_PREFIX}/plugins/platforms/qwindows.dll
            ${TSUBURA_WIN64_PREFIX}/plugins/platforms/qoffscreen.dll "${folder}/platforms"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TSUBURA_WIN64_PREFIX}/plugins/styles/qwindowsvistastyle.dll
            "${folder}/styles"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}/translations"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TSUBURA_WINDOWS_QT_TRANSLATION} "${folder}/translations"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}/fonts"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TSUBURA_WINDOWS_FONTS} "${folder}/fonts"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different /usr/share/doc/fonts-ipafont-gothic/copyright
            "${folder}/fonts/IPA_Font_License.txt"
    VERBATIM)
endfunction()

# The installer's script, with the version; scripts/windows-installer runs makensis on it.
configure_file(${CMAKE_SOURCE_DIR}/dist/windows/tsubura.nsi.in ${CMAKE_BINARY_DIR}/dist/windows/tsubura.nsi @ONLY)
