# SPDX-License-Identifier: Apache-2.0
# Run by CPack once it has made the Debian packages (CPACK_POST_BUILD_SCRIPTS), on each of
# CPACK_PACKAGE_FILES and the -dbgsym packages beside them. It finishes what CPack 3.25 leaves
# as a packager would not:
#   - a -dbgsym package (.ddeb) lists its files in md5sums by their place in the package (CPack
#     writes its own staging paths), and its doc folder is a link to the doc folder of the
#     package it belongs to, which holds the copyright file and the changelog;
#   - a library package runs ldconfig through its trigger alone: the postinst and postrm CPack
#     adds that only call ldconfig are dropped.
find_program(ZORV_DPKG_DEB dpkg-deb REQUIRED)

set(zorv_packages ${CPACK_PACKAGE_FILES})
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(folder ${package} DIRECTORY)
  file(GLOB dbgsym ${folder}/*.ddeb)
  list(APPEND zorv_packages ${dbgsym})
endforeach()
list(REMOVE_DUPLICATES zorv_packages)

function(zorv_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "ZorvDebianFixup: '${ARGN}' failed: ${error}")
  endif()
endfunction()

foreach(package IN LISTS zorv_packages)
  get_filename_component(folder ${package} DIRECTORY)
  set(root ${folder}/_zorv_fixup)
  file(REMOVE_RECURSE ${root})
  zorv_run(${ZORV_DPKG_DEB} --raw-extract ${package} ${root})
  file(STRINGS ${root}/DEBIAN/control name REGEX "^Package: ")
  string(REPLACE "Package: " "" name "${name}")
  set(changed FALSE)

  if(package MATCHES "\\.ddeb$")
    string(REGEX REPLACE "-dbgsym$" "" owner "${name}")
    file(MAKE_DIRECTORY ${root}/usr/share/doc)
    file(CREATE_LINK ${owner} ${root}/usr/share/doc/${name} SYMBOLIC)
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/usr/*)
    list(SORT files)
    set(sums "")
    foreach(f IN LISTS files)
      if(NOT IS_SYMLINK ${root}/${f})
        file(MD5 ${root}/${f} sum)
        string(APPEND sums "${sum}  ${f}\n")
      endif()
    endforeach()
    file(WRITE ${root}/DEBIAN/md5sums "${sums}")
    set(changed TRUE)
  elseif(EXISTS ${root}/DEBIAN/triggers)
    file(READ ${root}/DEBIAN/triggers triggers)
    if(triggers MATCHES "ldconfig")
      foreach(script IN ITEMS postinst postrm)
        if(EXISTS ${root}/DEBIAN/${script})
          file(STRINGS ${root}/DEBIAN/${script} lines REGEX "[^ \t]")
          list(FILTER lines EXCLUDE REGEX "^(#!/bin/sh|set -e|if \\[ \"\\$1\" = \"(configure|remove)\" \\]; then|[ \t]*ldconfig|fi)$")
          if(lines STREQUAL "")
            file(REMOVE ${root}/DEBIAN/${script})
            set(changed TRUE)
          endif()
        endif()
      endforeach()
    endif()
  endif()

  if(changed)
    zorv_run(${ZORV_DPKG_DEB} --root-owner-group --build ${root} ${package})
  endif()
  file(REMOVE_RECURSE ${root})
endforeach()
