# A program's texts in the user's language: <folder>/translations/<name>_<language>.ts,
# made from its sources by `cmake --build build --target <target>_lupdate` (lupdate) and
# built into it as resources under :/i18n (lrelease, at every build), from
# <name>_translations.qrc.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
set(QUILLON_LANGUAGES de fr es CACHE INTERNAL "The languages the programs are translated into")

# quillon_translations(<target> <name> <source>...): the sources are those lupdate reads.
function(quillon_translations target name)
  set(ts_files)
  foreach(language ${QUILLON_LANGUAGES})
    list(APPEND ts_files ${CMAKE_CURRENT_SOURCE_DIR}/translations/${name}_${language}.ts)
  endforeach()
  qt_add_lupdate(${target} TS_FILES ${ts_files} SOURCES ${ARGN} OPTIONS -no-obsolete -locations none)
  qt_add_lrelease(${target} TS_FILES ${ts_files} QM_FILES_OUTPUT_VARIABLE qm_files)
  set(qrc_lines)
  foreach(qm ${qm_files})
    get_filename_component(qm_name ${qm} NAME)
    string(APPEND qrc_lines "    <file alias=\"${qm_name}\">${qm}</file>\n")
  endforeach()
  set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${name}_translations.qrc)
  file(CONFIGURE OUTPUT ${qrc} CONTENT "<RCC>\n  <qresource prefix=\"/i18n\">\n${qrc_lines}  </qresource>\n</RCC>\n")
  set_target_properties(${target} PROPERTIES AUTORCC ON)
  target_sources(${target} PRIVATE ${qrc})
endfunction()
