# Sentence cues and their SRT and LRC text; the audio file render's helpers.
tovrin_add_test(subtitle_tests SOURCES subtitles_test.cpp LIBS tovrin_speech)
