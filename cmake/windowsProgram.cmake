# The Windows program: a desktop program (no console window of its own; programHost.h attaches to
# a parent's terminal), with the game's icon for Explorer, the Start menu and the taskbar, and its
# version and publisher in the file's properties.
find_program(VP_ICOTOOL icotool REQUIRED)
set(VP_WINDOWS_ICON ${PROJECT_BINARY_DIR}/windows/vesperine.ico)
add_custom_command(OUTPUT ${VP_WINDOWS_ICON}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/windows
    COMMAND ${VP_ICOTOOL} -c -o ${VP_WINDOWS_ICON} ${PROJECT_SOURCE_DIR}/data/vesperine.png
    DEPENDS data/vesperine.png
    COMMENT "Making the program's icon")
set(VP_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
if(DEFINED PROJECT_VERSION_PATCH AND NOT PROJECT_VERSION_PATCH STREQUAL "")
    set(VP_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
endif()
configure_file(${PROJECT_SOURCE_DIR}/data/vesperine.rc.in ${PROJECT_BINARY_DIR}/windows/vesperine.rc @ONLY)
set_source_files_properties(${PROJECT_BINARY_DIR}/windows/vesperine.rc PROPERTIES OBJECT_DEPENDS ${VP_WINDOWS_ICON})
target_sources(vesperine PRIVATE ${PROJECT_BINARY_DIR}/windows/vesperine.rc)
set_target_properties(vesperine PROPERTIES WIN32_EXECUTABLE ON)
