# The voice list's rules and the dialog's layout, without widgets.
tovrin_add_test(voice_settings_logic_tests
  SOURCES voice_list_test.cpp voice_engine_set_layout_test.cpp LIBS tovrin_speech)

# The voice settings dialog on the real engine, heard at the test sink.
tovrin_add_test(voice_settings_dialog_tests QT LOCKS pulse_sink
  SOURCES voice_engine_set_dlg_test.cpp voice_settings_fixture.cpp
  LIBS tovrin_speech_ui)
set_target_properties(voice_settings_dialog_tests PROPERTIES AUTOMOC ON)

# The same dialog on a system without voices: eSpeak NG is pointed at an empty
# folder and Flite's built-in voices are left out.
tovrin_add_test(voice_settings_no_voices_tests QT
  SOURCES voice_settings_no_voices_test.cpp voice_settings_fixture.cpp
  LIBS tovrin_speech_ui)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/no-voices)
set_tests_properties(voice_settings_no_voices_tests PROPERTIES
  ENVIRONMENT "ESPEAK_DATA_PATH=${CMAKE_CURRENT_BINARY_DIR}/no-voices;TOVRIN_WITHOUT_FLITE=1")
