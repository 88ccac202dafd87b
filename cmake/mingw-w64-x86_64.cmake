# Cross-compiling for 64-bit Windows with Debian's mingw-w64, in its POSIX
# threads flavour (the C++ library's threads and mutexes need it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZORVIK_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZORVIK_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZORVIK_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZORVIK_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${ZORVIK_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The compiler's own run-time libraries go into each program, so it runs
# with nothing but the system's DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
