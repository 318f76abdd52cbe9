# Lumaveil::px    the image library and px.h, for C and C++
# Lumaveil::host  lumaveil.h and the platform's DirectShow and COM libraries, on Windows only; a host finds the
#                 DLL through the registry and does not link to it
include(${CMAKE_CURRENT_LIST_DIR}/LumaveilTargets.cmake)
