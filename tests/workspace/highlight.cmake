# Sentence finding and the spoken-text highlighter on a real text box.
tovrin_add_test(sentence_finder_tests SOURCES sentence_finder_test.cpp LIBS tovrin_workspace)
tovrin_add_test(spoken_highlighter_tests QT SOURCES spoken_highlighter_test.cpp LIBS tovrin_workspace)
