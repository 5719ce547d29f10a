# Read by freeglut's own build (scripts/windows_freeglut.sh): once its targets exist, the DLL is
# named freeglut.dll, the name Windows programs load it by, rather than libfreeglut.dll.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR}
               CALL set_target_properties freeglut PROPERTIES PREFIX "")
