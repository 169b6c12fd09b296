# SPDX-License-Identifier: Apache-2.0
# `cmake --build --preset default --target docs`: the API reference of the installed headers,
# made by Doxygen into build/default/docs/html (when Doxygen is installed; not part of ALL).
# The headers' comments are plain `//` lines that state each contract; the input filter
# (doxygen_filter.py) reads them as documentation of what follows, a comment above a run of
# declarations as the documentation of each. Every class, function and variable of the public
# API has one: an undocumented member, or any other warning, fails the target.
find_package(Doxygen QUIET)
find_package(Python3 QUIET COMPONENTS Interpreter)  # for the input filter
if(NOT DOXYGEN_FOUND OR NOT Python3_FOUND)
  return()
endif()
set(DOXYGEN_PROJECT_NAME ZorvMgr)
set(DOXYGEN_PROJECT_NUMBER ${PROJECT_VERSION})
set(DOXYGEN_PROJECT_BRIEF "Report management for database applications: the runtime's API")
set(DOXYGEN_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/docs)
set(DOXYGEN_GENERATE_LATEX NO)
set(DOXYGEN_RECURSIVE YES)
set(DOXYGEN_FILE_PATTERNS *.h)
set(DOXYGEN_EXCLUDE_PATTERNS *_p.h)
set(DOXYGEN_STRIP_FROM_PATH ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/src/platform
                            ${PROJECT_SOURCE_DIR}/src)
set(DOXYGEN_STRIP_FROM_INC_PATH ${DOXYGEN_STRIP_FROM_PATH})
set(DOXYGEN_EXTRACT_ALL NO)
set(DOXYGEN_EXTRACT_PRIVATE NO)
set(DOXYGEN_ENABLE_PREPROCESSING YES)
set(DOXYGEN_MACRO_EXPANSION YES)
set(DOXYGEN_PREDEFINED "ZORV_API=")
set(DOXYGEN_QUIET YES)
set(DOXYGEN_WARN_IF_UNDOCUMENTED YES)
set(DOXYGEN_WARN_AS_ERROR FAIL_ON_WARNINGS)
set(DOXYGEN_DISTRIBUTE_GROUP_DOC YES)
set(DOXYGEN_INPUT_FILTER "${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/doxygen_filter.py")
set(DOXYGEN_FILTER_SOURCE_FILES NO)
set(DOXYGEN_SOURCE_BROWSER NO)
set(zorv_doc_inputs ${PROJECT_SOURCE_DIR}/include/zorv)
foreach(layer IN ITEMS core data report render script ui)
  list(APPEND zorv_doc_inputs ${PROJECT_SOURCE_DIR}/src/platform/${layer})
endforeach()
if(TARGET zorvgui)
  list(APPEND zorv_doc_inputs ${PROJECT_SOURCE_DIR}/src/gui/gui.h)
endif()
doxygen_add_docs(docs ${zorv_doc_inputs} COMMENT "Making the API reference with Doxygen")
