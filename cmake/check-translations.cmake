# Fails when a text of the window layer has no finished translation: run with cmake -P and
#   LUPDATE   the lupdate program
#   SOURCES   the folder of the sources whose texts are translated
#   INCLUDE   the folder their includes are found from
#   TS        the committed Qt Linguist file
#   WORK      a scratch folder
# lupdate brings a copy of the file up to date with the sources, as the target
# update_translations does; a text added to the sources then shows as unfinished in the copy.
file(MAKE_DIRECTORY "${WORK}")
get_filename_component(name "${TS}" NAME)
set(copy "${WORK}/${name}")
file(COPY_FILE "${TS}" "${copy}")
execute_process(
  COMMAND "${LUPDATE}" -silent -locations none -no-obsolete -I "${INCLUDE}" "${SOURCES}" -ts "${copy}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed on ${SOURCES}")
endif()

file(STRINGS "${copy}" unfinished REGEX "<translation type=\"(unfinished|vanished|obsolete)\"")
file(STRINGS "${copy}" empty REGEX "<translation></translation>")
file(STRINGS "${copy}" sources REGEX "<source>")
list(LENGTH sources count)
list(LENGTH unfinished unfinished_count)
list(LENGTH empty empty_count)
if(count EQUAL 0)
  message(FATAL_ERROR "${TS}: no texts found in ${SOURCES}")
endif()
if(unfinished_count GREATER 0 OR empty_count GREATER 0)
  file(READ "${copy}" content)
  string(REGEX MATCHALL "<source>[^<]*</source>\n *<translation( type=\"[a-z]+\")?>(</translation>)?"
         open "${content}")
  string(REPLACE ";" "\n" open "${open}")
  message(FATAL_ERROR
    "${TS}: ${unfinished_count} unfinished and ${empty_count} empty of ${count} texts. Bring it up "
    "to date with `cmake --build --preset default --target update_translations` and translate:\n"
    "${open}")
endif()
message(STATUS "${TS}: all ${count} texts translated")
