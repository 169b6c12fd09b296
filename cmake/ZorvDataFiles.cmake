# SPDX-License-Identifier: Apache-2.0
# zorv's manual page and shell completion, installed where man and the shells look for them.
find_program(ZORV_GZIP gzip REQUIRED)

# The page carries the project's version; installed compressed, as man pages are.
configure_file(${PROJECT_SOURCE_DIR}/docs/zorv.1 ${CMAKE_BINARY_DIR}/man/zorv.1 @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/zorv.1.gz
  COMMAND ${ZORV_GZIP} -9nkf ${CMAKE_BINARY_DIR}/man/zorv.1
  DEPENDS ${CMAKE_BINARY_DIR}/man/zorv.1
  COMMENT "Compressing the manual page zorv(1)" VERBATIM)
add_custom_target(zorv_man ALL DEPENDS ${CMAKE_BINARY_DIR}/man/zorv.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/man/zorv.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
  COMPONENT tool)

set(ZORV_BASH_COMPLETION_DIR ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions
  CACHE STRING "Where bash-completion loads completions from, below the prefix")
# Debian's zsh looks in vendor-completions; a zsh of its own build in site-functions.
set(ZORV_ZSH_COMPLETION_DIR ${CMAKE_INSTALL_DATAROOTDIR}/zsh/vendor-completions
  CACHE STRING "Where zsh finds completion functions, below the prefix")
install(FILES ${PROJECT_SOURCE_DIR}/data/completion/zorv.bash
  DESTINATION ${ZORV_BASH_COMPLETION_DIR} RENAME zorv COMPONENT tool)
install(FILES ${PROJECT_SOURCE_DIR}/data/completion/zorv.zsh
  DESTINATION ${ZORV_ZSH_COMPLETION_DIR} RENAME _zorv COMPONENT tool)

# With the GUI: menu entries for the report explorer and the designer, their icon in the hicolor
# theme (the SVG and its PNG sizes, rendered by scripts/render-icons), and the MIME type of
# template files, which opens them in the designer.
if(TARGET zorvgui)
  install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/zorvmgr-explorer.desktop
                ${PROJECT_SOURCE_DIR}/data/desktop/zorvmgr-designer.desktop
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications COMPONENT tool)
  install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/zorvmgr.xml
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mime/packages COMPONENT tool)
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/zorvmgr.svg
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps COMPONENT tool)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/icons/hicolor/
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor COMPONENT tool)
endif()
