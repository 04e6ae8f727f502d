# Install time: the launcher starts the player by its absolute path, which is known only
# once the prefix is, so it is made from its template here and then installed.
# In: QUILLON_LAUNCHER_TEMPLATE, QUILLON_LAUNCHER_FILE (where the made file goes in the
# build folder), QUILLON_PROGRAM_DIR, QUILLON_APPLICATIONS_DIR, QUILLON_APP_ID.
# A relative prefix counts from the folder the installation runs in.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(player "${prefix}/${QUILLON_PROGRAM_DIR}/Quillon")
if(player MATCHES "[\n\r]")
  message(FATAL_ERROR "A launcher cannot name a program whose path holds a line break: ${player}")
endif()

# A desktop entry's string values write a backslash as "\\"; "%" starts a field code.
string(REPLACE "\\" "\\\\" QUILLON_TRY_EXEC "${player}")
string(REPLACE "%" "%%" exec "${player}")
# A path with a blank or another reserved character goes in double quotes, inside which
# '"', '`', '$' and '\' take a backslash; then every backslash doubles as in any string.
if(exec MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" exec "${exec}")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
set(QUILLON_EXEC "${exec}")

configure_file("${QUILLON_LAUNCHER_TEMPLATE}" "${QUILLON_LAUNCHER_FILE}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${QUILLON_APPLICATIONS_DIR}" TYPE FILE
  FILES "${QUILLON_LAUNCHER_FILE}")
