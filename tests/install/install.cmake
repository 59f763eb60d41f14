# Installing the game as a desktop program, and its .deb. Included from tests/CMakeLists.txt.
zoopop_test_program(install_tests install zoopop_app)

set(INSTALL_RUNS ${CMAKE_CURRENT_BINARY_DIR}/install_runs)
set(INSTALL_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/install)
set(INSTALLED_CONTENT share/zoopop/content)
# What an install must lay out: the program, content from the source tree and from the build
# (the synthesised sounds), the desktop entry and its icon.
set(INSTALL_LAYOUT
    bin/zoopop
    ${INSTALLED_CONTENT}/Scenes/MenuScene.scene.json
    ${INSTALLED_CONTENT}/level/1.txt
    ${INSTALLED_CONTENT}/sound/button.wav
    share/applications/zoopop.desktop
    share/icons/hicolor/scalable/apps/zoopop.svg)
# The same as one argument of a test's command line, its semicolons kept.
string(REPLACE ";" "\\;" INSTALL_LAYOUT_ARG "${INSTALL_LAYOUT}")

# install_run(NAME ARGS <args...> [EXPECTED code] [EXPECTED_OUTPUT text] [UNEXPECTED_OUTPUT text]
#             [ERRORS_EXPECTED] [TIMEOUT seconds] [REMOVE <paths under the prefix...>])
# Installs the build into a prefix of the test's own and runs the installed program there (see
# run_installed.cmake). <prefix> in ARGS and EXPECTED_OUTPUT stands for that prefix. The run may
# print no "[error]" line unless ERRORS_EXPECTED is given.
function(install_run name)
  cmake_parse_arguments(PARSE_ARGV 1 run "ERRORS_EXPECTED" "EXPECTED;EXPECTED_OUTPUT;UNEXPECTED_OUTPUT;TIMEOUT"
                        "ARGS;REMOVE")
  # Lists travel inside one argument each, their semicolons kept.
  foreach(list ARGS REMOVE)
    string(REPLACE ";" "\\;" run_${list} "${run_${list}}")
  endforeach()
  set(defines -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=${INSTALL_RUNS}/${name}
              -DWORK_DIR=${INSTALL_RUNS}/${name}-cwd "-DARGS=${run_ARGS}"
              "-DEXPECTED_FILES=${INSTALL_LAYOUT_ARG}" "-DREMOVE=${run_REMOVE}")
  foreach(option EXPECTED EXPECTED_OUTPUT UNEXPECTED_OUTPUT TIMEOUT)
    if(DEFINED run_${option})
      list(APPEND defines "-D${option}=${run_${option}}")
    endif()
  endforeach()
  if(run_ERRORS_EXPECTED)
    list(APPEND defines -DUNEXPECTED_OUTPUT=)
  endif()
  add_test(NAME install.${name} COMMAND ${CMAKE_COMMAND} ${defines}
                                        -P ${INSTALL_SCRIPTS}/run_installed.cmake)
  # Every install writes the build tree's install_manifest.txt.
  set_tests_properties(install.${name} PROPERTIES RESOURCE_LOCK install_manifest)
endfunction()

# The installed program plays from any folder with nothing but its own location to go by.
install_run(runs_headless ARGS --headless --frames 60 --data-dir <prefix>/data)
# The installed program's bot wins level 1, from another folder.
install_run(plays_level_1 ARGS --headless --autoplay --level 1 --seed 1 --seconds 300
            --data-dir <prefix>/data EXPECTED_OUTPUT "level 1: won, shots")
# With the installed start scene taken away the run must miss it, though the source tree still
# has it: the installed content is the one read.
install_run(reads_installed_content
            ARGS --headless --frames 5 --data-dir <prefix>/data
            REMOVE ${INSTALLED_CONTENT}/Scenes/MenuScene.scene.json
            EXPECTED_OUTPUT "zoopop: the scene 'MenuScene' could not be loaded" ERRORS_EXPECTED)
# Likewise the level's banner sound, made at build time: it comes from the install, not from the
# build tree that still holds it.
install_run(reads_installed_sounds
            ARGS --headless --level 1 --seconds 8 --seed 3 --data-dir <prefix>/data
            REMOVE ${INSTALLED_CONTENT}/sound/banner1.wav
            EXPECTED_OUTPUT "加载AudioClip资源失败，路径为：sound/banner1" ERRORS_EXPECTED)

add_test(NAME app.version
         COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:zoopop> -DARGS=--version -DEXPECTED=0
                 "-DEXPECTED_OUTPUT=zoopop ${PROJECT_VERSION}\n"
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/support/expect_exit.cmake)

# The desktop entry follows the freedesktop rules (when Debian's desktop-file-utils is there).
add_test(NAME install.desktop_entry_is_valid
         COMMAND sh -c "command -v desktop-file-validate >/dev/null || { echo 'SKIPPED: no desktop-file-validate'; exit 0; }; desktop-file-validate \"$0\" && echo valid"
                 ${CMAKE_SOURCE_DIR}/packaging/zoopop.desktop)
set_tests_properties(install.desktop_entry_is_valid PROPERTIES
                     SKIP_REGULAR_EXPRESSION "SKIPPED:" PASS_REGULAR_EXPRESSION "valid|SKIPPED:")

# The .deb holds the same layout under /usr and names the libraries and fonts it needs.
add_test(NAME install.deb_package
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DOUT_DIR=${INSTALL_RUNS}/deb
                 -DCPACK=${CMAKE_CPACK_COMMAND} -DVERSION=${PROJECT_VERSION}
                 "-DEXPECTED_FILES=${INSTALL_LAYOUT}" -P ${INSTALL_SCRIPTS}/check_deb.cmake)
set_tests_properties(install.deb_package PROPERTIES RESOURCE_LOCK install_manifest
                     SKIP_REGULAR_EXPRESSION "SKIPPED:")
