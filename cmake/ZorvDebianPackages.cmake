# SPDX-License-Identifier: Apache-2.0
# `cpack -G DEB` in the build folder: one Debian package per install component. Library
# dependencies come from dpkg-shlibdeps; between our own packages, the same version.
set(CPACK_PACKAGE_NAME zorvmgr)
set(CPACK_PACKAGE_VENDOR "ZorvMgr developers")
set(CPACK_PACKAGE_CONTACT "ZorvMgr developers <zorvmgr@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Report management for database applications")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Our own libraries are not installed while the packages are made: shlibdeps finds them in
# the build folder and the same-version dependencies below name their package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)

set(zorv_runtime_package libzorvmgr${ZORV_SOVERSION})
set(zorv_same_version "(= ${PROJECT_VERSION})")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${zorv_runtime_package})
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
  "ZorvMgr runtime and report module\n The runtime libzorvplatform a host links and the module libZorvMgr.so it loads: report store, report engine, PDF and PNG output, printing through CUPS.")
# Reports name Chinese fonts; without a CJK font their text cannot be drawn.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "fonts-noto-cjk")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_GENERATE_SHLIBS ON)

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libzorvmgr-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEV_DESCRIPTION
  "ZorvMgr development files\n Headers, CMake package (find_package(ZorvMgr)) and pkg-config file (zorvmgr) for hosts of the ZorvMgr module.")
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${zorv_runtime_package} ${zorv_same_version}")

set(CPACK_DEBIAN_TOOL_PACKAGE_NAME zorv)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_TOOL_DESCRIPTION
  "ZorvMgr command-line host\n zorv sets up report stores, imports and exports templates, previews and prints reports and data grids.")
set(CPACK_DEBIAN_TOOL_PACKAGE_DEPENDS "${zorv_runtime_package} ${zorv_same_version}")

set(CPACK_DEBIAN_GUI_PACKAGE_NAME libzorvgui${ZORV_SOVERSION})
set(CPACK_COMPONENT_GUI_DESCRIPTION
  "ZorvMgr Qt GUI driver\n The preview, designer, explorer, message boxes and print dialog of ZorvMgr as Qt windows, with its headers and pkg-config file (zorvgui).")
set(CPACK_DEBIAN_GUI_PACKAGE_DEPENDS "${zorv_runtime_package} ${zorv_same_version}")

include(CPack)
