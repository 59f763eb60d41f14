# Installing like a desktop program: `cmake --install <build> --prefix P` lays out
#   P/bin/zoopop                                   (apps/zoopop)
#   P/share/zoopop/content/                        content/ and the sounds made at build time
#   P/share/applications/zoopop.desktop
#   P/share/icons/hicolor/scalable/apps/zoopop.svg
# and `cpack -G DEB` in the build tree packs the same into a .deb. Only the game is installed.

set(ZOOPOP_INSTALL_CONTENT_DIR ${CMAKE_INSTALL_DATADIR}/zoopop/content)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${ZOOPOP_INSTALL_CONTENT_DIR})
# Made by the build (see tools/sfx/generate.cmake): an install without them would play no sound.
install(DIRECTORY ${ZOOPOP_GENERATED_CONTENT_DIR}/ DESTINATION ${ZOOPOP_INSTALL_CONTENT_DIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/zoopop.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/zoopop.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zoopop)
set(CPACK_PACKAGE_VENDOR "Zoopop team")
set(CPACK_PACKAGE_CONTACT "Zoopop team <zoopop@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Zoopop is a ball-shooter puzzle game. Aim the catapult, bounce balls off the walls and\n"
    "match three or more animals of one colour to pop them. Each level sets a target: clear\n"
    "the top row, free the animals, collect fish or clear a turning cluster. Played with the\n"
    "mouse or a touch screen.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# A package carries no debugging symbols.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links (SDL2 and its image, text and sound libraries, Box2D,
# SQLite, fmt, the C++ runtime) are read from the program by dpkg-shlibdeps; the fonts are
# opened by path at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-droid-fallback")
# `package_source` packs the sources, not build trees or editor leftovers.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/out/" "/\\\\.cache/")
include(CPack)
