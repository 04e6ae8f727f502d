# Install time, after every other install rule: writes QUILLON_FILE_LIST (relative to
# the prefix) with the path of every file installed so far, relative to the prefix, and
# the list itself, so that scripts/uninstall can remove exactly them later, wherever the
# build folder has gone by then. The starter favorites.m3u is no part of it: from its
# installation on, it is the user's list.
set(list_path "${CMAKE_INSTALL_PREFIX}/${QUILLON_FILE_LIST}")
# A relative prefix counts from the folder the installation runs in.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(lines "")
foreach(installed IN LISTS CMAKE_INSTALL_MANIFEST_FILES list_path)
  get_filename_component(installed "${installed}" ABSOLUTE)
  file(RELATIVE_PATH relative "${prefix}" "${installed}")
  if(relative MATCHES "^\\.\\./")
    message(WARNING "${installed} lies outside the prefix; scripts/uninstall will leave it")
    continue()
  endif()
  string(APPEND lines "${relative}\n")
endforeach()
file(WRITE "$ENV{DESTDIR}${list_path}" "${lines}")
message(STATUS "Installing: $ENV{DESTDIR}${list_path}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${list_path}")
