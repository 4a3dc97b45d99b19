# Manual pages, made at build time from one source each so they cannot drift
# from the programs: tovrin(1) from its scdoc text, tovrin-say(1) by help2man
# from the program's own --help and --version. Without the tools the build
# goes on without the pages (make deb installs them).
find_program(SCDOC_PROGRAM scdoc)
find_program(HELP2MAN_PROGRAM help2man)
find_program(GZIP_PROGRAM gzip)

set(TOVRIN_MAN_DIR ${PROJECT_BINARY_DIR}/man)
set(_tovrin_man_pages)

if(SCDOC_PROGRAM AND GZIP_PROGRAM)
  add_custom_command(
    OUTPUT ${TOVRIN_MAN_DIR}/tovrin.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TOVRIN_MAN_DIR}
    COMMAND sh -c "'${SCDOC_PROGRAM}' < '${PROJECT_SOURCE_DIR}/res/man/tovrin.1.scd' | '${GZIP_PROGRAM}' -9n > '${TOVRIN_MAN_DIR}/tovrin.1.gz'"
    DEPENDS ${PROJECT_SOURCE_DIR}/res/man/tovrin.1.scd
    VERBATIM)
  list(APPEND _tovrin_man_pages ${TOVRIN_MAN_DIR}/tovrin.1.gz)
endif()

if(HELP2MAN_PROGRAM AND GZIP_PROGRAM)
  add_custom_command(
    OUTPUT ${TOVRIN_MAN_DIR}/tovrin-say.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TOVRIN_MAN_DIR}
    COMMAND sh -c "'${HELP2MAN_PROGRAM}' --no-info --no-discard-stderr --section=1 --include='${PROJECT_SOURCE_DIR}/res/man/tovrin-say.h2m' '$<TARGET_FILE:tovrin-say>' | '${GZIP_PROGRAM}' -9n > '${TOVRIN_MAN_DIR}/tovrin-say.1.gz'"
    DEPENDS tovrin-say ${PROJECT_SOURCE_DIR}/res/man/tovrin-say.h2m
    VERBATIM)
  list(APPEND _tovrin_man_pages ${TOVRIN_MAN_DIR}/tovrin-say.1.gz)
endif()

if(_tovrin_man_pages)
  add_custom_target(tovrin_man_pages ALL DEPENDS ${_tovrin_man_pages})
  install(FILES ${_tovrin_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
