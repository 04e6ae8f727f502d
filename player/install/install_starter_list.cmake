# Install time: the starter station list goes into the program folder only when none is
# there, so that reinstalling never overwrites the user's list. It stays out of the
# list of installed files, so uninstalling keeps it too.
# In: QUILLON_STARTER_LIST (the source file), QUILLON_PROGRAM_DIR.
set(target "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${QUILLON_PROGRAM_DIR}/favorites.m3u")
if(EXISTS "${target}")
  message(STATUS "Keeping the user's station list: ${target}")
else()
  message(STATUS "Installing the starter station list: ${target}")
  file(MAKE_DIRECTORY "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${QUILLON_PROGRAM_DIR}")
  file(COPY_FILE "${QUILLON_STARTER_LIST}" "${target}")
endif()
