# The Debian package of the game (the install's game component only), made by `make package`:
# build-package/vesperine_<version>_<architecture>.deb. Its library dependencies are read from
# the program by dpkg-shlibdeps; the font comes from Debian's fonts-inconsolata.
if(NOT VP_INSTALL)
    return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vesperine)
set(CPACK_PACKAGE_VENDOR "The Vesperine developers")
set(CPACK_PACKAGE_CONTACT "The Vesperine developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dungeon action game drawn in coloured text characters")
set(CPACK_PACKAGE_DESCRIPTION "A single-player action game in a desktop window, drawn as coloured text
characters. The hero walks a dungeon of rooms and corridors, fights enemies with
a sword and spells, opens the boss room with two floor buttons and beats the boss.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VP_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-inconsolata)

include(CPack)
