# Run by cpack: the libraries the built programs link, as Debian package names with versions,
# and the packages they look for at run time. CPack's own dpkg-shlibdeps call cannot name the
# launcher's Japanese file name, so the programs are handed to dpkg-shlibdeps here by their build
# paths.
set(work "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/debian")
file(WRITE "${work}/debian/control" "")
set(arguments)
foreach(program IN LISTS CPACK_TSUBURA_PROGRAMS)
  list(APPEND arguments "-e${program}")
endforeach()
execute_process(COMMAND dpkg-shlibdeps -O --ignore-missing-info ${arguments}
  WORKING_DIRECTORY "${work}" OUTPUT_VARIABLE shlibs ERROR_VARIABLE error RESULT_VARIABLE result
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0 OR NOT shlibs MATCHES "^shlibs:Depends=")
  message(FATAL_ERROR "dpkg-shlibdeps failed: ${error}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" shlibs "${shlibs}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${shlibs}, ${CPACK_TSUBURA_RUNTIME_PACKAGES}")
