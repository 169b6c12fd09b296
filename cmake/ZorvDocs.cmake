# SPDX-License-Identifier: Apache-2.0
# `cmake --build --preset default --target docs`: the API reference of the installed headers,
# made by Doxygen into build/default/docs/html (when Doxygen is installed; not part of ALL).
# The headers' comments are plain `//` lines that state each contract; the input filter reads
# them as documentation of what follows. Every declaration is in the reference, with a comment
# or without: about 3,100 members of the installed headers (accessors mostly) have no comment of
# their own, so undocumented members are not warned about, let alone failed on. Doxygen's other
# warnings go to build/default/docs/warnings.txt.
find_package(Doxygen QUIET)
if(NOT DOXYGEN_FOUND)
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
set(DOXYGEN_EXTRACT_ALL YES)
set(DOXYGEN_EXTRACT_PRIVATE NO)
set(DOXYGEN_ENABLE_PREPROCESSING YES)
set(DOXYGEN_MACRO_EXPANSION YES)
set(DOXYGEN_QUIET YES)
set(DOXYGEN_WARN_IF_UNDOCUMENTED NO)
set(DOXYGEN_WARN_LOGFILE ${CMAKE_BINARY_DIR}/docs/warnings.txt)
set(DOXYGEN_INPUT_FILTER "sed -e '/SPDX-License-Identifier/d' -e 's|^\\( *\\)// |\\1/// |'")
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
