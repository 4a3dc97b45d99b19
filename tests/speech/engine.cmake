# The speech engine and the voice choice, against the real runtime.
tovrin_add_test(engine_tests SOURCES text2speech_test.cpp LIBS tovrin_speech PkgConfig::SNDFILE
                LOCKS pulse_sink)
tovrin_add_test(voice_choice_tests SOURCES voice_choice_test.cpp LIBS tovrin_speech)
# The choice again as a build without Flite makes it: eSpeak NG English (America).
add_test(NAME voice_choice_without_flite_tests COMMAND voice_choice_tests)
set_tests_properties(voice_choice_without_flite_tests PROPERTIES ENVIRONMENT "TOVRIN_WITHOUT_FLITE=1")
