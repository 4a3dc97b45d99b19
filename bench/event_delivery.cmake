# When word events reach the program, against when their audio reaches the test sink's monitor.
add_executable(event_delivery event_delivery.cpp)
target_link_libraries(event_delivery PRIVATE tovrin_speech_runtime tovrin_test_support Threads::Threads)
