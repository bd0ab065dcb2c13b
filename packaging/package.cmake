# The Debian package brannox-wse_<version>_<arch>.deb, made by CPack's DEB generator from
# what the install rules put in place (scripts/package). Included by the top CMakeLists.txt.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brannox-wse)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Brannox Weapon Set Editor maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cheat codes that replace a game's weapon set with your own")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
    "Brannox Weapon Set Editor maintainers <maintainers@users.noreply.c-seed-6c32920d.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The Brannox Weapon Set Editor builds cheat-code text which makes a console game
replace one of its built-in weapon sets with eight weapons and a set name of your
own, for RetroArch, Project64 / RMG and mupen64plus, and keeps the saved sets in
one file. wse-cli offers the same to scripts and checks game-data files.")
# The dependencies come from the shared libraries the programs link (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Wayland platform plugin, loaded at run time (no link names it): without it the editor
# runs through XWayland on a Wayland desktop, or not at all where there is none.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
