# SPDX-License-Identifier: Apache-2.0
# `cpack -G DEB` in the build folder: one Debian package per install component, each with its
# copyright file and changelog, stripped, with the debug info in a -dbgsym package. Library
# dependencies come from dpkg-shlibdeps; between our own packages, the same version.
set(ZORV_MAINTAINER "ZorvMgr developers <maintainers@zorvmgr.org>")
set(CPACK_PACKAGE_NAME zorvmgr)
set(CPACK_PACKAGE_VENDOR "ZorvMgr developers")
set(CPACK_PACKAGE_CONTACT "${ZORV_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Report management for database applications")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZORV_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zorvmgr.org/")
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Our own libraries are not installed while the packages are made: shlibdeps finds them in
# the build folder and the same-version dependencies below name their package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
# A shlibs file for every package with a shared library: a program built against this version
# needs at least it.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The binaries are stripped; their debug info goes to a -dbgsym package per package, found by
# build id under /usr/lib/debug/.build-id.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
# What CPack leaves unfinished in the packages it made (see the script).
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/ZorvDebianFixup.cmake)

# Packages with a shared library in the loader's path tell ldconfig through a trigger.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(zorv_ldconfig_trigger ${PROJECT_SOURCE_DIR}/debian/triggers)

set(zorv_runtime_package libzorvmgr${ZORV_SOVERSION})
set(zorv_gui_package libzorvgui${ZORV_SOVERSION})
set(zorv_same_version "(= ${PROJECT_VERSION})")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${zorv_runtime_package})
string(CONCAT CPACK_COMPONENT_RUNTIME_DESCRIPTION
    "ZorvMgr runtime and report module\n"
    " The runtime libzorvplatform a host links and the module libZorvMgr.so it\n"
    " loads: report store, report engine, PDF and PNG output, printing through CUPS.")
# Reports name Chinese fonts; without a CJK font their text cannot be drawn.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "fonts-noto-cjk")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${zorv_ldconfig_trigger})

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libzorvmgr-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
string(CONCAT CPACK_COMPONENT_DEV_DESCRIPTION
    "ZorvMgr development files\n"
    " Headers, CMake package (find_package(ZorvMgr)) and pkg-config file (zorvmgr)\n"
    " for hosts of the ZorvMgr module.")
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${zorv_runtime_package} ${zorv_same_version}")

set(CPACK_DEBIAN_TOOL_PACKAGE_NAME zorv)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION utils)
string(CONCAT CPACK_COMPONENT_TOOL_DESCRIPTION
    "ZorvMgr command-line host\n"
    " zorv sets up report stores, imports and exports templates, previews and prints\n"
    " reports and data grids.")
set(CPACK_DEBIAN_TOOL_PACKAGE_DEPENDS "${zorv_runtime_package} ${zorv_same_version}")

if(TARGET zorvgui)
  # zorv opens its windows (and the menu entries theirs) through the GUI driver.
  set(CPACK_DEBIAN_TOOL_PACKAGE_RECOMMENDS "${zorv_gui_package} ${zorv_same_version}")
  set(CPACK_DEBIAN_GUI_PACKAGE_NAME ${zorv_gui_package})
  string(CONCAT CPACK_COMPONENT_GUI_DESCRIPTION
    "ZorvMgr Qt GUI driver\n"
    " The preview, designer, explorer, message boxes and print dialog of ZorvMgr as\n"
    " Qt windows.")
  # Qt's own catalogs word the standard buttons and dialogs in the report's language; Qt's SVG
  # icon engine draws the designer's icons of report kinds; Breeze has the icons of the
  # standard commands where the desktop's theme has none.
  set(CPACK_DEBIAN_GUI_PACKAGE_DEPENDS
    "${zorv_runtime_package} ${zorv_same_version}, qt6-translations-l10n, libqt6svg6, breeze-icon-theme")
  set(CPACK_DEBIAN_GUI_PACKAGE_CONTROL_EXTRA ${zorv_ldconfig_trigger})

  set(CPACK_DEBIAN_GUI_DEV_PACKAGE_NAME libzorvgui-dev)
  set(CPACK_DEBIAN_GUI_DEV_PACKAGE_SECTION libdevel)
  string(CONCAT CPACK_COMPONENT_GUI_DEV_DESCRIPTION
    "ZorvMgr Qt GUI driver, development files\n"
    " The header, CMake target (find_package(ZorvMgr COMPONENTS Gui)) and pkg-config\n"
    " file (zorvgui) of the ZorvMgr Qt GUI driver.")
  set(CPACK_DEBIAN_GUI_DEV_PACKAGE_DEPENDS
    "${zorv_gui_package} ${zorv_same_version}, libzorvmgr-dev ${zorv_same_version}")
endif()

# Every package's /usr/share/doc/PACKAGE: the machine-readable copyright file and the changelog
# made from CHANGELOG.md (a native package's changelog.gz).
set(zorv_changelog ${CMAKE_BINARY_DIR}/debian/changelog)
add_custom_command(OUTPUT ${zorv_changelog}.gz
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/CHANGELOG.md -DOUTPUT=${zorv_changelog}
          -DSOURCE=${CPACK_PACKAGE_NAME} -DVERSION=${PROJECT_VERSION}
          "-DMAINTAINER=${ZORV_MAINTAINER}" -P ${CMAKE_CURRENT_LIST_DIR}/ZorvDebianChangelog.cmake
  COMMAND ${ZORV_GZIP} -9nf ${zorv_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${CMAKE_CURRENT_LIST_DIR}/ZorvDebianChangelog.cmake
  COMMENT "Making the Debian changelog from CHANGELOG.md" VERBATIM)
add_custom_target(zorv_debian_changelog ALL DEPENDS ${zorv_changelog}.gz)
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} upper)
  install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright ${zorv_changelog}.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME}
    COMPONENT ${component})
endforeach()

# The module's plain name is not a development link: it is the name hosts dlopen, so it ships
# with the module (the override says why to lintian).
configure_file(${PROJECT_SOURCE_DIR}/debian/runtime.lintian-overrides.in
  ${CMAKE_BINARY_DIR}/debian/${zorv_runtime_package} @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/debian/${zorv_runtime_package}
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides COMPONENT runtime)

include(CPack)
