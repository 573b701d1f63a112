# Compilación cruzada para Windows x86-64 con mingw-w64 (hilos POSIX) y el runtime de mingw en
# DLL: la usan Qt, SDL2, SDL2_mixer y el juego entero, que reparten libstdc++ entre sus DLL.
# Las carpetas de CRIATON_WINDOWS_PREFIJOS (Qt y SDL compiladas para Windows) se buscan como
# raíces además de la de mingw.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CRIATON_WINDOWS_PREFIJOS)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${CRIATON_WINDOWS_PREFIJOS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
