# The word at the caret and its recording's name.
tovrin_add_test(word_at_caret_tests SOURCES word_at_caret_test.cpp LIBS tovrin_workspace_text tovrin_core)
