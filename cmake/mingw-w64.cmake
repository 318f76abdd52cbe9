# Cross-builds for 64-bit Windows with a static runtime; what is built runs on Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)

# A project of the checkout's own, whose sources lie in it, runs its programs in the checkout's Wine prefix, and
# a host's project, from anywhere else, in the host's, where the host registers the DLL.
file(REAL_PATH "${CMAKE_CURRENT_LIST_DIR}/.." checkout)
file(REAL_PATH "${CMAKE_SOURCE_DIR}" project)
cmake_path(IS_PREFIX checkout "${project}" own)
set(CMAKE_CROSSCOMPILING_EMULATOR "${checkout}/scripts/wine.sh")
if(NOT own)
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR --host)
endif()
