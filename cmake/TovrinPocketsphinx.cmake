# pocketsphinx and sphinxbase, the speech recogniser, as Pocketsphinx::Pocketsphinx.
# Debian's pocketsphinx.pc names /usr/include/sphinxbase, which the multiarch
# packages do not have (the headers are in /usr/include/<triplet>/sphinxbase,
# on the compiler's own path), and CMake refuses an imported target with a
# missing folder: only the folders that exist are kept.
pkg_check_modules(POCKETSPHINX REQUIRED pocketsphinx)
set(_tovrin_pocketsphinx_dirs)
foreach(_dir IN LISTS POCKETSPHINX_INCLUDE_DIRS)
  if(EXISTS "${_dir}")
    list(APPEND _tovrin_pocketsphinx_dirs "${_dir}")
  endif()
endforeach()
add_library(Pocketsphinx::Pocketsphinx INTERFACE IMPORTED)
target_include_directories(Pocketsphinx::Pocketsphinx INTERFACE ${_tovrin_pocketsphinx_dirs})
target_link_libraries(Pocketsphinx::Pocketsphinx INTERFACE ${POCKETSPHINX_LINK_LIBRARIES})
