include_guard(GLOBAL)
# The include check: every quoted include of the repository's own files against
# ARCHITECTURE.md's table "Folders and what they may include" (tools/include_layers.py
# reads the table). Every folder is on the include path through the repository root,
# so the libraries' link lines alone would not stop an include the table forbids; this
# check does, as part of "all". One stamp per source folder: a change reruns the check
# of its folder only, a change of the table or the tool reruns them all.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# quillon_check_includes(<top folder>...): checks every C and C++ file under them.
function(quillon_check_includes)
  set(tool ${PROJECT_SOURCE_DIR}/tools/include_layers.py)
  set(table ${PROJECT_SOURCE_DIR}/ARCHITECTURE.md)
  set(globs "")
  foreach(top ${ARGN})
    foreach(ending h hpp c cc cpp)
      list(APPEND globs ${PROJECT_SOURCE_DIR}/${top}/*.${ending})
    endforeach()
  endforeach()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${globs})
  set(folders "")
  foreach(file ${files})
    get_filename_component(folder ${file} DIRECTORY)
    list(APPEND folders ${folder})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(stamps "")
  foreach(folder ${folders})
    set(in_folder "")
    foreach(file ${files})
      get_filename_component(file_folder ${file} DIRECTORY)
      if(file_folder STREQUAL folder)
        list(APPEND in_folder ${PROJECT_SOURCE_DIR}/${file})
      endif()
    endforeach()
    set(stamp ${CMAKE_BINARY_DIR}/include_check/${folder}.stamp)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${Python3_EXECUTABLE} ${tool} check --root ${PROJECT_SOURCE_DIR} --stamp ${stamp} ${in_folder}
      DEPENDS ${tool} ${table} ${in_folder}
      COMMENT "Checking the includes of ${folder}/"
      VERBATIM)
    list(APPEND stamps ${stamp})
  endforeach()
  add_custom_target(include_check ALL DEPENDS ${stamps})
endfunction()
