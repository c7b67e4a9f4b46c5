# Runs at install time, so the prefix is the one being installed into (`cmake --install --prefix`
# and the Debian package's /usr included).
# In: TSUBURA_DESKTOP_TEMPLATE, TSUBURA_DESKTOP_OUTPUT, TSUBURA_BINDIR, TSUBURA_DATADIR, TSUBURA_APP_ID.
cmake_path(SET prefix NORMALIZE "${CMAKE_INSTALL_PREFIX}/")
cmake_path(REMOVE_FILENAME prefix)
string(REGEX REPLACE "(.)/$" "\\1" prefix "${prefix}")
if(prefix STREQUAL "/usr" OR prefix STREQUAL "/usr/local")
  # Both are on every PATH and in the menu's default folders.
  set(TSUBURA_EXEC tsubura)
  set(TSUBURA_ICON "${TSUBURA_APP_ID}")
else()
  # Another prefix is on no PATH: the menu starts the program by its full path.
  if(prefix MATCHES "[\"`$\\%\n]")
    message(FATAL_ERROR "A menu entry cannot name a program under ${prefix}: choose a prefix without \" ` $ \\ or %")
  endif()
  set(TSUBURA_EXEC "\"${prefix}/${TSUBURA_BINDIR}/tsubura\"")
  set(TSUBURA_ICON "${prefix}/${TSUBURA_DATADIR}/icons/hicolor/scalable/apps/${TSUBURA_APP_ID}.svg")
endif()
configure_file("${TSUBURA_DESKTOP_TEMPLATE}" "${TSUBURA_DESKTOP_OUTPUT}" @ONLY)
file(INSTALL "${TSUBURA_DESKTOP_OUTPUT}" DESTINATION "${prefix}/${TSUBURA_DATADIR}/applications")
