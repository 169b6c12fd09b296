# SPDX-License-Identifier: Apache-2.0
# The message catalogs: po/LANG.po (GNU gettext, the runtime's, the module's and zorv's messages)
# compiled by msgfmt into bin/locale/LANG/LC_MESSAGES/zorvmgr.mo, where the runtime finds them
# beside itself in the build tree, and installed under share/locale. The GUI's Qt catalogs are
# made in src/gui. docs/translating.md says how a language is added.
find_program(ZORV_MSGFMT msgfmt REQUIRED)
find_program(ZORV_XGETTEXT xgettext REQUIRED)
find_program(ZORV_MSGMERGE msgmerge REQUIRED)
find_program(ZORV_MSGATTRIB msgattrib REQUIRED)
find_program(ZORV_MSGCMP msgcmp REQUIRED)

# Installed, the runtime finds share/locale from its own folder.
file(RELATIVE_PATH zorv_lib_to_locale /${CMAKE_INSTALL_LIBDIR} /${CMAKE_INSTALL_LOCALEDIR})
string(REGEX REPLACE "/$" "" zorv_lib_to_locale "${zorv_lib_to_locale}")
target_compile_definitions(zorvplatform PRIVATE ZORV_LOCALE_DIR_FROM_LIB="${zorv_lib_to_locale}")

file(GLOB ZORV_PO_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
set(zorv_mo_files)
foreach(po IN LISTS ZORV_PO_FILES)
  get_filename_component(lang ${po} NAME_WE)
  set(folder ${CMAKE_BINARY_DIR}/bin/locale/${lang}/LC_MESSAGES)
  add_custom_command(OUTPUT ${folder}/zorvmgr.mo
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${ZORV_MSGFMT} --check -o ${folder}/zorvmgr.mo ${po}
    DEPENDS ${po}
    COMMENT "Compiling the message catalog ${lang}" VERBATIM)
  list(APPEND zorv_mo_files ${folder}/zorvmgr.mo)
  install(FILES ${folder}/zorvmgr.mo DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES
    COMPONENT runtime)
endforeach()
add_custom_target(zorv_catalogs ALL DEPENDS ${zorv_mo_files})
add_dependencies(zorvplatform zorv_catalogs)

# `cmake --build --preset default --target update_translations` refreshes po/zorvmgr.pot from the
# sources (the English texts marked N_, and zorv's Summary and Detail formats), merges it into
# every po/LANG.po, and refreshes the GUI's .ts files. New texts then wait, untranslated, for a
# translator; the translations check fails until they have one. zorv's help texts are the
# descriptions given to the command-line parser's add_option, add_flag and add_subcommand (and
# the report commands' AddCommand), collected where they are declared.
set(ZORV_XGETTEXT_ARGS --language=C++ --from-code=UTF-8 --keyword=N_ --keyword=Summary:2
  --keyword=Detail:1 --keyword=add_option:3 --keyword=add_flag:3 --keyword=add_subcommand:2
  --keyword=AddCommand:5 --keyword=set_help_all_flag:2 --keyword=set_version_flag:3
  --add-comments=TRANSLATORS: --sort-by-file --add-location=file --no-wrap
  --package-name=ZorvMgr --package-version=${PROJECT_VERSION}
  --msgid-bugs-address=maintainers@zorvmgr.org)
# The arguments travel to the script as one, joined by '|': a command line splits lists.
list(JOIN ZORV_XGETTEXT_ARGS "|" zorv_xgettext_joined)
set(ZORV_PO_SCRIPT_ARGS -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DXGETTEXT=${ZORV_XGETTEXT}
  -DMSGMERGE=${ZORV_MSGMERGE} -DMSGATTRIB=${ZORV_MSGATTRIB} -DMSGCMP=${ZORV_MSGCMP}
  -DMSGFMT=${ZORV_MSGFMT} "-DXGETTEXT_ARGS=${zorv_xgettext_joined}")
add_custom_target(update_po
  COMMAND ${CMAKE_COMMAND} ${ZORV_PO_SCRIPT_ARGS} -P ${PROJECT_SOURCE_DIR}/cmake/ZorvUpdatePo.cmake
  COMMENT "Extracting the messages into po/zorvmgr.pot and merging them into po/*.po" VERBATIM)

# The test that every shipped catalog is complete: each message of the sources translated in
# each po/LANG.po, and each .ts up to date with the sources and finished.
if(ZORV_TESTS)
  set(zorv_ts_check_args)
  if(TARGET zorvgui)
    set(zorv_ts_check_args -DLUPDATE=${ZORV_LUPDATE})
  endif()
  add_test(NAME translations.CatalogsAreComplete
    COMMAND ${CMAKE_COMMAND} ${ZORV_PO_SCRIPT_ARGS} -DCHECK=ON -DBINARY_DIR=${CMAKE_BINARY_DIR}
            ${zorv_ts_check_args} -P ${PROJECT_SOURCE_DIR}/cmake/ZorvUpdatePo.cmake)
endif()

# Both kinds of catalog at once.
add_custom_target(update_translations DEPENDS update_po)
if(TARGET update_ts)
  add_dependencies(update_translations update_ts)
endif()
