# SPDX-License-Identifier: Apache-2.0
# Script mode (cmake -P): SOURCE_DIR, XGETTEXT, MSGMERGE, MSGATTRIB, MSGCMP, MSGFMT and
# XGETTEXT_ARGS (joined by '|') come from the caller (cmake/ZorvTranslations.cmake). The sources are named
# relative to SOURCE_DIR, so the catalogs do not depend on where the tree lies.
#
# Without CHECK: extracts the marked messages into po/zorvmgr.pot and merges them into every
# po/LANG.po (the update_po target). With CHECK (the translations test): extracts into a file of
# BINARY_DIR and fails unless every po/LANG.po translates each message the sources hold, holds
# none they no longer hold, and has no fuzzy entry; with LUPDATE, unless lupdate finds every
# src/gui/translations/*.ts up to date and finished too.
string(REPLACE "|" ";" XGETTEXT_ARGS "${XGETTEXT_ARGS}")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/src/platform/*.cpp ${SOURCE_DIR}/src/platform/*.h
  ${SOURCE_DIR}/src/module/*.cpp ${SOURCE_DIR}/src/module/*.h
  ${SOURCE_DIR}/src/backends/*.cpp ${SOURCE_DIR}/src/backends/*.h
  ${SOURCE_DIR}/src/zorv/*.cpp ${SOURCE_DIR}/src/zorv/*.h
  ${SOURCE_DIR}/src/gui/*.cpp ${SOURCE_DIR}/src/gui/*.h)
list(SORT sources)
if(CHECK)
  set(pot ${BINARY_DIR}/zorvmgr-check.pot)
else()
  set(pot ${SOURCE_DIR}/po/zorvmgr.pot)
endif()
execute_process(COMMAND ${XGETTEXT} ${XGETTEXT_ARGS} --output=${pot} ${sources}
  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "xgettext failed")
endif()

file(GLOB catalogs ${SOURCE_DIR}/po/*.po)
set(failed FALSE)
foreach(po IN LISTS catalogs)
  get_filename_component(lang ${po} NAME_WE)
  if(NOT CHECK)
    execute_process(
      COMMAND ${MSGMERGE} --quiet --update --backup=none --no-fuzzy-matching --add-location=file
              --no-wrap --sort-by-file ${po} ${pot}
      RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "msgmerge failed on ${po}")
    endif()
    # What the sources no longer hold is dropped, not kept as obsolete entries.
    execute_process(COMMAND ${MSGATTRIB} --no-obsolete --add-location=file --no-wrap
                            --sort-by-file -o ${po} ${po})
    continue()
  endif()
  # Each message of the sources has a translation here ...
  execute_process(COMMAND ${MSGCMP} ${po} ${pot} RESULT_VARIABLE rc ERROR_VARIABLE why)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "po/${lang}.po lacks translations (build the update_po target, then "
                       "translate what is new):\n${why}")
    set(failed TRUE)
  endif()
  # ... and no message the sources dropped ...
  execute_process(COMMAND ${MSGCMP} --use-untranslated ${pot} ${po}
                  RESULT_VARIABLE rc ERROR_VARIABLE why)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "po/${lang}.po holds messages the sources no longer have (build the "
                       "update_po target):\n${why}")
    set(failed TRUE)
  endif()
  # ... nor one left for review, and msgfmt takes it with its format checks.
  execute_process(COMMAND ${MSGATTRIB} --only-fuzzy --no-obsolete ${po}
                  OUTPUT_VARIABLE fuzzy RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT fuzzy STREQUAL "")
    message(SEND_ERROR "po/${lang}.po has fuzzy entries to review:\n${fuzzy}")
    set(failed TRUE)
  endif()
  execute_process(COMMAND ${MSGFMT} --check -o /dev/null ${po}
                  RESULT_VARIABLE rc ERROR_VARIABLE why)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "po/${lang}.po does not compile:\n${why}")
    set(failed TRUE)
  endif()
endforeach()

if(CHECK AND LUPDATE)
  file(GLOB TS_FILES ${SOURCE_DIR}/src/gui/translations/*.ts)
  foreach(ts IN LISTS TS_FILES)
    get_filename_component(name ${ts} NAME)
    set(copy ${BINARY_DIR}/${name})
    configure_file(${ts} ${copy} COPYONLY)
    execute_process(
      COMMAND ${LUPDATE} -silent -I ${SOURCE_DIR}/src -no-obsolete -locations none
              ${SOURCE_DIR}/src/gui -extensions cpp,h -ts ${copy}
      RESULT_VARIABLE rc)
    file(READ ${ts} before)
    file(READ ${copy} after)
    if(NOT rc EQUAL 0 OR NOT before STREQUAL after)
      message(SEND_ERROR "${name} is not up to date with the sources' tr() texts (build the "
                         "update_ts target, then translate what is new)")
      set(failed TRUE)
    endif()
    string(REGEX MATCHALL "type=\"(unfinished|vanished|obsolete)\"" open "${before}")
    list(LENGTH open count)
    if(count GREATER 0)
      message(SEND_ERROR "${name} has ${count} text(s) without a finished translation")
      set(failed TRUE)
    endif()
  endforeach()
endif()

if(failed)
  message(FATAL_ERROR "The catalogs are not complete")
endif()
if(CHECK)
  list(LENGTH catalogs po_count)
  list(LENGTH TS_FILES ts_count)
  message(STATUS "${po_count} message catalog(s) and ${ts_count} window catalog(s) complete")
endif()
