# SPDX-License-Identifier: Apache-2.0
# Warning set and sanitizer switches shared by every target.
add_library(zorv_flags INTERFACE)
target_compile_options(zorv_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wconversion -Wsign-conversion -Wdouble-promotion
  -Wformat=2 -Wimplicit-fallthrough)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 reports false -Wrestrict hits inside std::string concatenation at -O3.
  target_compile_options(zorv_flags INTERFACE -Wno-restrict)
endif()
if(ZORV_WERROR)
  target_compile_options(zorv_flags INTERFACE -Werror)
endif()
if(ZORV_SANITIZE)
  target_compile_options(zorv_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=all)
  target_link_options(zorv_flags INTERFACE -fsanitize=address,undefined)
endif()
if(ZORV_TSAN)
  if(ZORV_SANITIZE)
    message(FATAL_ERROR "ZORV_TSAN and ZORV_SANITIZE cannot be combined")
  endif()
  target_compile_options(zorv_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(zorv_flags INTERFACE -fsanitize=thread)
endif()
if(ZORV_FUZZ)
  target_compile_options(zorv_flags INTERFACE -fsanitize=fuzzer-no-link)
endif()
