# What `cmake --install` puts where. Two components:
# - game: the program, its data, the launcher, and the desktop files, by the GNU and Debian games
#   conventions (the program and its data under games folders, the launcher in games/);
# - engine: the engine's headers, the static engine library, the CMake package Vesperine, whose
#   find_package(Vesperine 1.0 COMPONENTS engine) gives the target Vesperine::engine, and the
#   pkg-config file; `--component dev`, its earlier name, installs the same.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VP_INSTALL_GAMESDIR "games" CACHE STRING "Where the launcher goes, under the prefix")
set(VP_INSTALL_PROGRAMDIR "lib/games/vesperine" CACHE STRING "Where the program goes, under the prefix")
set(VP_INSTALL_DATADIR "share/games/vesperine" CACHE STRING "Where the sprites, sounds and demo go, under the prefix")
set(VP_INSTALL_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}/vesperine")
set(VP_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/Vesperine")
set(VP_APP_ID "io.github.vesperine.Vesperine" CACHE STRING "The game's desktop and AppStream identifier")
set(VP_DEVELOPER_ID "io.github.vesperine" CACHE STRING "The developers' AppStream identifier")
set(VP_HOMEPAGE "https://vesperine.github.io" CACHE STRING "The project's home page")
set(VP_SCREENSHOT_URL "https://raw.githubusercontent.com/vesperine/vesperine/main/docs"
    CACHE STRING "Where the published screenshots of docs/ are found")

# The same name inside this build as for an installed engine, so that code on the engine links it alike
add_library(Vesperine::engine ALIAS vp_engine)
set_target_properties(vp_engine PROPERTIES EXPORT_NAME engine)
# The headers are found in their module folders here, and together in one folder once installed
set_property(TARGET vp_engine PROPERTY INTERFACE_INCLUDE_DIRECTORIES
    "$<BUILD_INTERFACE:${VP_ENGINE_DIRS}>" "$<INSTALL_INTERFACE:${VP_INSTALL_INCLUDEDIR}>")

# Install rules only for this project's own build: a project that builds it as a subdirectory
# installs its own things
option(VP_INSTALL "Add the install rules of the game and the engine" ${PROJECT_IS_TOP_LEVEL})
if(NOT VP_INSTALL)
    return()
endif()

# The game
install(TARGETS vesperine RUNTIME DESTINATION ${VP_INSTALL_PROGRAMDIR} COMPONENT game)
install(DIRECTORY sprites/ DESTINATION ${VP_INSTALL_DATADIR}/sprites COMPONENT game FILES_MATCHING PATTERN "*-spr.txt")
install(DIRECTORY sounds/ DESTINATION ${VP_INSTALL_DATADIR}/sounds COMPONENT game
    FILES_MATCHING PATTERN "*.wav" PATTERN "*.flac")
# The recording of a won game that --demo plays back
install(FILES demo/won-game.vpr DESTINATION ${VP_INSTALL_DATADIR}/demo COMPONENT game)

# The launcher finds the program and the data from its own place, so any prefix works
file(RELATIVE_PATH VP_LAUNCHER_TO_PREFIX "/prefix/${VP_INSTALL_GAMESDIR}" "/prefix")
configure_file(data/vesperine.in ${PROJECT_BINARY_DIR}/launcher/vesperine @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/launcher/vesperine DESTINATION ${VP_INSTALL_GAMESDIR} COMPONENT game)

configure_file(data/vesperine.desktop.in ${PROJECT_BINARY_DIR}/data/${VP_APP_ID}.desktop @ONLY)
configure_file(data/vesperine.metainfo.xml.in ${PROJECT_BINARY_DIR}/data/${VP_APP_ID}.metainfo.xml @ONLY)
configure_file(data/vesperine.6.in ${PROJECT_BINARY_DIR}/data/vesperine.6 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/data/${VP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
    COMPONENT game)
install(FILES ${PROJECT_BINARY_DIR}/data/${VP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
    COMPONENT game)
install(FILES data/vesperine.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)
install(FILES data/vesperine.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps COMPONENT game)
install(FILES ${PROJECT_BINARY_DIR}/data/vesperine.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vesperine RENAME copyright COMPONENT game)

# The engine for programmers
# The SFML the engine was built with comes along as a small interface target of the package
set_target_properties(vp_sfml PROPERTIES EXPORT_NAME sfml)
install(TARGETS vp_sfml EXPORT VesperineTargets)
install(TARGETS vp_engine EXPORT VesperineTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT engine
    FILE_SET HEADERS DESTINATION ${VP_INSTALL_INCLUDEDIR} COMPONENT engine)
install(EXPORT VesperineTargets NAMESPACE Vesperine:: DESTINATION ${VP_INSTALL_CMAKEDIR} COMPONENT engine)

# A consumer finds the SFML this engine was built with: the project's range, within the major
# version it was compiled against (a static engine links only with that one). SFML 3 names its
# components with capitals.
math(EXPR VP_SFML_NEXT_MAJOR "${SFML_VERSION_MAJOR} + 1")
if(SFML_VERSION_MAJOR EQUAL 2)
    set(VP_SFML_VERSIONS "2.5...<3")
    set(VP_SFML_OPENAL TRUE)
    set(VP_SFML_COMPONENTS "graphics window audio system")
else()
    set(VP_SFML_VERSIONS "${SFML_VERSION_MAJOR}.0...<${VP_SFML_NEXT_MAJOR}")
    set(VP_SFML_COMPONENTS "Graphics Window Audio System")
    set(VP_SFML_OPENAL FALSE)
endif()
configure_package_config_file(cmake/VesperineConfig.cmake.in ${PROJECT_BINARY_DIR}/cmake/VesperineConfig.cmake
    INSTALL_DESTINATION ${VP_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/cmake/VesperineConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/cmake/VesperineConfig.cmake ${PROJECT_BINARY_DIR}/cmake/VesperineConfigVersion.cmake
    DESTINATION ${VP_INSTALL_CMAKEDIR} COMPONENT engine)

# The same engine for builds without CMake: pkg-config's vesperine-engine, found from wherever the
# prefix is moved to. The library is static, so what it links (SFML, and Xlib, GLX and OpenAL,
# which it calls itself) goes in Requires, and a plain `pkg-config --libs` links it whole.
file(RELATIVE_PATH VP_PKGCONFIG_TO_PREFIX "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
string(REGEX REPLACE "/$" "" VP_PKGCONFIG_TO_PREFIX "${VP_PKGCONFIG_TO_PREFIX}")
if(SFML_VERSION_MAJOR EQUAL 2)
    set(VP_PKGCONFIG_REQUIRES "sfml-graphics >= 2.5, sfml-window >= 2.5, sfml-audio >= 2.5, sfml-system >= 2.5, openal, x11, glx")
else()
    set(VP_PKGCONFIG_REQUIRES
        "sfml-graphics >= ${SFML_VERSION_MAJOR}.0, sfml-window >= ${SFML_VERSION_MAJOR}.0, sfml-audio >= ${SFML_VERSION_MAJOR}.0, sfml-system >= ${SFML_VERSION_MAJOR}.0, x11, glx")
endif()
configure_file(cmake/vesperine-engine.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/vesperine-engine.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/vesperine-engine.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
    COMPONENT engine)
# The licence comes with the development files, as with the game
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vesperine-engine COMPONENT engine)

# The earlier name of the engine's component installs the engine's: the same files, by the same rules
install(CODE "
if(CMAKE_INSTALL_COMPONENT STREQUAL \"dev\")
    set(CMAKE_INSTALL_COMPONENT engine)
    include(\"${PROJECT_BINARY_DIR}/cmake_install.cmake\")
    set(CMAKE_INSTALL_COMPONENT dev)
endif()" COMPONENT dev)
