# SPDX-License-Identifier: Apache-2.0
# What `cmake --install` puts under the prefix, and the Debian packages CPack makes of it
# (LIBDIR is lib/<multiarch>, such as lib/x86_64-linux-gnu, where the system has one):
#
#   LIBDIR/libzorvplatform.so.N, LIBDIR/libZorvMgr.so(.N)    runtime -> libzorvmgrN
#   LIBDIR/zorvmgr/libzorvoutput.so, libzorvpostgres.so      runtime (its private back ends)
#   include/zorvmgr/..., LIBDIR/libzorvplatform.so,          dev     -> libzorvmgr-dev
#     LIBDIR/cmake/ZorvMgr, LIBDIR/pkgconfig/zorvmgr.pc
#   bin/zorv, its manual page and shell completion,          tool    -> zorv
#     the desktop entries, icons and MIME type (with the GUI)
#   LIBDIR/libzorvgui.so.N                                   gui     -> libzorvguiN
#   LIBDIR/libzorvgui.so, include/zorvmgr/gui, zorvgui.pc    gui_dev -> libzorvgui-dev
#
# Included last by the top-level list, so every target (the GUI driver's too) exists here.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ZORV_SOVERSION ${PROJECT_VERSION_MAJOR})
set(ZORV_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/zorvmgr)
set(ZORV_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/ZorvMgr)
set(ZORV_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
# The runtime's back ends: private plugins, out of the loader's search path, which the runtime
# finds below its own folder (src/platform/private/backend/backend_library.cpp).
set(ZORV_INSTALL_PLUGINDIR ${CMAKE_INSTALL_LIBDIR}/zorvmgr)

# The libraries carry their ABI in the SONAME. The module keeps its plain name beside it (the
# name hosts dlopen), so that link goes with the runtime, not with the headers.
set_target_properties(zorvplatform ZorvMgr PROPERTIES
  VERSION ${PROJECT_VERSION} SOVERSION ${ZORV_SOVERSION})
set_target_properties(zorvplatform PROPERTIES EXPORT_NAME Platform)
set_target_properties(ZorvMgr PROPERTIES EXPORT_NAME Module)
# Installed, each finds the runtime in its own lib folder, wherever the prefix is.
file(RELATIVE_PATH zorv_bin_to_lib /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
set_target_properties(ZorvMgr PROPERTIES INSTALL_RPATH "$ORIGIN")
# The back ends are loaded by their plain names from the plugin folder, and the table each
# returns carries its version; they link the runtime in the folder above.
set_target_properties(zorvoutput zorvpostgres PROPERTIES INSTALL_RPATH "$ORIGIN/..")
set_target_properties(zorvoutput PROPERTIES EXPORT_NAME Output)

set_target_properties(zorv PROPERTIES INSTALL_RPATH "$ORIGIN/${zorv_bin_to_lib}")
target_compile_definitions(zorv PRIVATE ZORV_MODULE_DIR_FROM_BIN="${zorv_bin_to_lib}")

install(TARGETS zorvplatform EXPORT ZorvMgrTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev)
install(TARGETS ZorvMgr EXPORT ZorvMgrTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime)
install(TARGETS zorvoutput EXPORT ZorvMgrTargets
  LIBRARY DESTINATION ${ZORV_INSTALL_PLUGINDIR} COMPONENT runtime)
install(TARGETS zorvpostgres LIBRARY DESTINATION ${ZORV_INSTALL_PLUGINDIR} COMPONENT runtime)
install(TARGETS zorv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tool)

# The public headers: the host interface and the runtime's layers. The drivers and the other
# internals live under src/platform/private (never installed); "_p.h" files are the renderer's
# plumbing.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/zorv
  DESTINATION ${ZORV_INSTALL_INCLUDEDIR} COMPONENT dev)
foreach(layer IN ITEMS core data report render script ui)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/platform/${layer}
    DESTINATION ${ZORV_INSTALL_INCLUDEDIR} COMPONENT dev
    FILES_MATCHING PATTERN "*.h" PATTERN "*_p.h" EXCLUDE)
endforeach()

install(EXPORT ZorvMgrTargets NAMESPACE ZorvMgr:: FILE ZorvMgrTargets.cmake
  DESTINATION ${ZORV_INSTALL_CMAKEDIR} COMPONENT dev)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/ZorvMgrConfig.cmake.in
  ${CMAKE_BINARY_DIR}/ZorvMgrConfig.cmake INSTALL_DESTINATION ${ZORV_INSTALL_CMAKEDIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/ZorvMgrConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/ZorvMgrConfig.cmake ${CMAKE_BINARY_DIR}/ZorvMgrConfigVersion.cmake
  DESTINATION ${ZORV_INSTALL_CMAKEDIR} COMPONENT dev)

# pkg-config files find their prefix from where they lie, so any --prefix works.
file(RELATIVE_PATH ZORV_PC_TO_PREFIX /${ZORV_INSTALL_PKGCONFIGDIR} /)
string(REGEX REPLACE "/$" "" ZORV_PC_TO_PREFIX "${ZORV_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/zorvmgr.pc.in ${CMAKE_BINARY_DIR}/zorvmgr.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/zorvmgr.pc DESTINATION ${ZORV_INSTALL_PKGCONFIGDIR}
  COMPONENT dev)

set(CPACK_COMPONENTS_ALL runtime dev tool)

# The Qt GUI driver, when this build has it: its library in one package, and its link, header,
# pkg-config file and the imported target the package config adds when the file is there in
# another, so the runtime's headers never need Qt.
if(TARGET zorvgui)
  # It draws with the output back end, which it links from the plugin folder.
  set_target_properties(zorvgui PROPERTIES
    VERSION ${PROJECT_VERSION} SOVERSION ${ZORV_SOVERSION} INSTALL_RPATH "$ORIGIN;$ORIGIN/zorvmgr")
  install(TARGETS zorvgui
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT gui NAMELINK_COMPONENT gui_dev)
  # gui.h is the driver's whole public face; the windows' headers include Qt and stay inside.
  install(FILES ${PROJECT_SOURCE_DIR}/src/gui/gui.h DESTINATION ${ZORV_INSTALL_INCLUDEDIR}/gui
    COMPONENT gui_dev)
  file(RELATIVE_PATH ZORV_CMAKE_TO_PREFIX /${ZORV_INSTALL_CMAKEDIR} /)
  set(ZORV_GUI_FILE libzorvgui.so.${PROJECT_VERSION})
  set(ZORV_GUI_SONAME libzorvgui.so.${ZORV_SOVERSION})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/ZorvMgrGuiTargets.cmake.in
    ${CMAKE_BINARY_DIR}/ZorvMgrGuiTargets.cmake @ONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/zorvgui.pc.in ${CMAKE_BINARY_DIR}/zorvgui.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/ZorvMgrGuiTargets.cmake
    DESTINATION ${ZORV_INSTALL_CMAKEDIR} COMPONENT gui_dev)
  install(FILES ${CMAKE_BINARY_DIR}/zorvgui.pc DESTINATION ${ZORV_INSTALL_PKGCONFIGDIR}
    COMPONENT gui_dev)
  list(APPEND CPACK_COMPONENTS_ALL gui gui_dev)
endif()

# zorv's manual page and shell completion; with the GUI, the desktop entries.
include(ZorvDataFiles)
include(ZorvDebianPackages)
