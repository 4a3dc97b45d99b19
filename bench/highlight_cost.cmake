# Cost of one word event's colouring on a 1 MB article (prints figures).
add_executable(highlight_cost highlight_cost.cpp)
target_link_libraries(highlight_cost PRIVATE tovrin_workspace Qt6::Widgets)
