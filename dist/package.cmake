# The Debian package: what `cmake --install` puts into /usr, stripped, with the packages it needs
# to run. scripts/package builds it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tsubura)
set(CPACK_PACKAGE_CONTACT "Tsubura maintainers <maintainers@users.noreply.c-seed-3025512c.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dot-card drill for cram schools")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A card of 1 to 30 red dots is uncovered for a fraction of a second; the
student types how many dots there were. Around the drill it keeps a school's
roster, criteria, results, points, rankings, graphs and printed reports, with
teacher tools behind a password. Several classroom PCs can share one data
folder. The companion tsubura-data makes and checks a school's installation
and reads its data from the command line.")
# The libraries come from the programs themselves (package_depends.cmake); the rest is what they
# look for at run time: the fonts the windows name and Qt's own Japanese texts.
set(CPACK_TSUBURA_PROGRAMS "${TSUBURA_PROGRAM_DIR}/tsubura" "${TSUBURA_PROGRAM_DIR}/tsubura-data"
  "${TSUBURA_DEMO_DIR}/起動/ランチャーc")
set(CPACK_TSUBURA_RUNTIME_PACKAGES "fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-translations-l10n")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/package_depends.cmake")
include(CPack)
