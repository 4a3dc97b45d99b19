# Word error rate of a speech recogniser on each English voice (a script; needs pocketsphinx).
set(TOVRIN_SAY $<TARGET_FILE:tovrin-say>)
set(TOVRIN_SENTENCES ${CMAKE_CURRENT_LIST_DIR}/data/everyday_sentences.txt)
configure_file(${CMAKE_CURRENT_LIST_DIR}/recognised_words.sh.in ${CMAKE_CURRENT_BINARY_DIR}/recognised_words.sh.tmp @ONLY)
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/recognised_words INPUT ${CMAKE_CURRENT_BINARY_DIR}/recognised_words.sh.tmp
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
