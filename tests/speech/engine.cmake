# The speech engine and the voice choice, against the real runtime.
tovrin_add_test(engine_tests SOURCES text2speech_test.cpp LIBS tovrin_speech PkgConfig::SNDFILE
                LOCKS pulse_sink)
tovrin_add_test(voice_choice_tests SOURCES voice_choice_test.cpp LIBS tovrin_speech)
