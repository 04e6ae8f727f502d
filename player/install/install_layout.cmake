# Where an installation puts things. Both programs live in one folder of their own under
# the prefix, because the player keeps its settings, station list and stations folder
# beside its executable: the folder must be one the user can write to, so a user's
# installation goes under a prefix the user owns (scripts/install uses ~/.local).
include(GNUInstallDirs)

# scripts/uninstall looks for the list of installed files in this folder.
set(QUILLON_PROGRAM_DIR lib/quillon CACHE INTERNAL
  "Folder of Quillon, Quillsplit and the player's files, relative to the install prefix")
set(QUILLON_APP_ID io.github.quillon.Quillon CACHE INTERNAL
  "Name of the player's launcher and icon")
# What the player opens, for its launcher and for the desktop's media controls: the
# streams it plays and the playlists that point at them.
set(QUILLON_MIME_TYPES
  audio/mpeg audio/aac audio/aacp audio/ogg audio/opus audio/flac
  audio/x-mpegurl audio/mpegurl application/x-mpegurl application/vnd.apple.mpegurl
  audio/x-scpls application/xspf+xml
  CACHE INTERNAL "Media types the player opens")
# What the installation put under the prefix, one path a line relative to the prefix;
# scripts/uninstall removes exactly these.
set(QUILLON_FILE_LIST ${QUILLON_PROGRAM_DIR}/installed_files.txt CACHE INTERNAL
  "List of the installed files, relative to the install prefix")

# quillon_install_program(<target> <command>): the program goes into the program
# folder, and <command> in the bin folder links to it. The player and Quillsplit find
# their folder through /proc/self/exe, which names the link's target, so the command
# works from anywhere.
function(quillon_install_program target command)
  install(TARGETS ${target} DESTINATION ${QUILLON_PROGRAM_DIR})
  file(RELATIVE_PATH to_program /${CMAKE_INSTALL_BINDIR} /${QUILLON_PROGRAM_DIR}/${target}${CMAKE_EXECUTABLE_SUFFIX})
  set(link ${CMAKE_BINARY_DIR}/command_links/${command})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/command_links)
  file(CREATE_LINK ${to_program} ${link} SYMBOLIC)
  install(FILES ${link} DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# Runs once every subsystem has added its install rules, so that the list it writes at
# install time holds every file installed before it.
function(quillon_install_file_list)
  # A component of its own, which the package leaves out (packaging/CMakeLists.txt).
  install(CODE "set(QUILLON_FILE_LIST \"${QUILLON_FILE_LIST}\")" COMPONENT uninstall_list)
  install(SCRIPT ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/write_file_list.cmake COMPONENT uninstall_list)
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL quillon_install_file_list)
