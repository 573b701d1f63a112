# El juego para Windows: el icono y la información de versión del ejecutable, todo lo que
# necesita a su lado al instalar (lo que pondría windeployqt: Qt y sus plugins, SDL2 y
# SDL2_mixer, el runtime del compilador) y el paquete: un zip portátil y un instalador NSIS.
# La carpeta instalada es plana: criaton.exe, sus DLL, platforms/, imageformats/, styles/ y
# assets/ juntos.

enable_language(RC)
set(CRIATON_ICONO_WINDOWS ${CMAKE_SOURCE_DIR}/recursos/criaton.ico)
configure_file(${CMAKE_SOURCE_DIR}/recursos/windows/criaton.rc.in
               ${CMAKE_BINARY_DIR}/windows/criaton.rc @ONLY)
target_sources(criaton PRIVATE ${CMAKE_BINARY_DIR}/windows/criaton.rc)
set_property(SOURCE ${CMAKE_BINARY_DIR}/windows/criaton.rc APPEND PROPERTY OBJECT_DEPENDS
             ${CRIATON_ICONO_WINDOWS})

# Qt: las tres bibliotecas y los plugins que usa el juego. PNG va dentro de QtGui; GIF es un
# plugin. El estilo del juego es Fusion (dentro de QtWidgets); el de Windows va como lo pondría
# windeployqt.
foreach(modulo Core Gui Widgets)
    install(FILES $<TARGET_FILE:Qt6::${modulo}> DESTINATION .)
endforeach()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QGifPlugin> DESTINATION imageformats)
if(TARGET Qt6::QWindowsVistaStylePlugin)
    install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
endif()

# SDL2 y SDL2_mixer: el juego las abre en marcha (adaptadores/bibliotecaSdl) con estos nombres.
foreach(dll SDL2 SDL2_mixer)
    find_file(CRIATON_DLL_${dll} ${dll}.dll
              HINTS ${SDL2MIXER_PREFIX}/bin ${SDL2MIXER_PREFIX}/lib NO_CMAKE_FIND_ROOT_PATH)
    if(CRIATON_DLL_${dll})
        install(FILES ${CRIATON_DLL_${dll}} DESTINATION .)
    else()
        message(WARNING "No se encuentra ${dll}.dll: el juego instalado sonará sin música")
    endif()
endforeach()

# El runtime de mingw-w64 (libstdc++, libgcc, winpthreads), que comparten el juego y Qt.
if(MINGW)
    foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                        OUTPUT_VARIABLE ruta OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${ruta}" OR NOT EXISTS "${ruta}")
            message(FATAL_ERROR "El compilador no trae ${dll}")
        endif()
        install(FILES ${ruta} DESTINATION .)
    endforeach()
endif()

# Licencias: la del juego, las de las dos fuentes incrustadas y las de lo que va a su lado (las
# bibliotecas compiladas dejan la suya en share/licencias de su carpeta).
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION licencias RENAME Criaton.txt)
install(FILES ${CRIATON_FUENTES}/OFL.txt DESTINATION licencias RENAME PressStart2P-OFL.txt)
if(EXISTS ${CRIATON_FUENTES}/MaterialIcons-LICENSE.txt)
    install(FILES ${CRIATON_FUENTES}/MaterialIcons-LICENSE.txt DESTINATION licencias)
endif()
foreach(prefijo ${CRIATON_WINDOWS_PREFIJOS})
    file(GLOB licencias ${prefijo}/share/licencias/*)
    if(licencias)
        install(FILES ${licencias} DESTINATION licencias)
    endif()
endforeach()
if(MINGW AND EXISTS /usr/share/doc/gcc-mingw-w64-base/copyright)
    install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licencias
            RENAME runtime-mingw-w64.txt)
endif()

# Paquetes: zip portátil e instalador NSIS con entrada en el menú Inicio y desinstalador.
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME criaton)
set(CPACK_PACKAGE_VENDOR "Criaton")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Combates por turnos entre dieciocho criaturas elementales")
set(CPACK_PACKAGE_FILE_NAME criaton-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Criaton)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Criaton)
set(CPACK_PACKAGE_EXECUTABLES criaton Criaton)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Criaton)
set(CPACK_NSIS_DISPLAY_NAME Criaton)
set(CPACK_NSIS_MUI_ICON ${CRIATON_ICONO_WINDOWS})
set(CPACK_NSIS_MUI_UNIICON ${CRIATON_ICONO_WINDOWS})
set(CPACK_NSIS_INSTALLED_ICON_NAME criaton.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# Las imágenes del instalador, del cielo del menú con su luna y sin suavizar, en los BMP que pide
# NSIS (con ImageMagick; sin él, las de NSIS): la franja de las páginas de bienvenida y final,
# 164 × 314 a ×2, y la cabecera de las demás, 150 × 57 a ×1.
find_program(CRIATON_CONVERT convert)
if(CRIATON_CONVERT)
    set(fondo "${CMAKE_SOURCE_DIR}/assets/Gifs/fondoPrincipal.gif[0]")
    set(franja ${CMAKE_BINARY_DIR}/nsis/franja.bmp)
    set(cabecera ${CMAKE_BINARY_DIR}/nsis/cabecera.bmp)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/nsis)
    execute_process(COMMAND ${CRIATON_CONVERT} ${fondo} -scale 200% -crop 164x314+20+22 +repage
                            -type TrueColor BMP3:${franja}
                    RESULT_VARIABLE r_franja)
    execute_process(COMMAND ${CRIATON_CONVERT} ${fondo} -crop 150x57+0+2 +repage
                            -type TrueColor BMP3:${cabecera}
                    RESULT_VARIABLE r_cabecera)
    if(r_franja EQUAL 0 AND r_cabecera EQUAL 0)
        set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP ${franja})
        set(CPACK_NSIS_MUI_UNWELCOMEFINISHPAGE_BITMAP ${franja})
        set(CPACK_PACKAGE_ICON ${cabecera})
    endif()
else()
    message(STATUS "Sin ImageMagick: el instalador lleva las imágenes de NSIS")
endif()
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_UNINSTALL_NAME Desinstalar)
# La plantilla NSIS de CPack, con tres cambios:
# - instalador de 64 bits, como el juego (y el Wine de 64 bits de Debian lo ejecuta):
#   `Target amd64-unicode` al principio;
# - en español, como todo lo que ve el jugador, sea cual sea el idioma de Windows: sólo ese idioma
#   y los textos propios de la plantilla traducidos (las letras con tilde, con ${U+...} de NSIS,
#   que no dependen de la codificación del archivo);
# - el acceso al desinstalador del menú Inicio, "Desinstalar Criaton".
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in plantilla)
string(FIND "${plantilla}" "\n" fin_primera)
string(SUBSTRING "${plantilla}" 0 ${fin_primera} primera)
math(EXPR resto_ini "${fin_primera} + 1")
string(SUBSTRING "${plantilla}" ${resto_ini} -1 resto)
set(plantilla "${primera}\n  Target amd64-unicode\n${resto}")
function(cambiar_en_plantilla viejo nuevo)
    string(FIND "${plantilla}" "${viejo}" donde)
    if(donde EQUAL -1)
        message(FATAL_ERROR "La plantilla NSIS de CPack ya no tiene «${viejo}»")
    endif()
    string(REPLACE "${viejo}" "${nuevo}" cambiada "${plantilla}")
    set(plantilla "${cambiada}" PARENT_SCOPE)
endfunction()
string(REGEX REPLACE
       "  !insertmacro MUI_LANGUAGE \"English\"[^\n]*\n(  !insertmacro MUI_LANGUAGE \"[A-Za-z]+\"\n)+"
       "  !insertmacro MUI_LANGUAGE \"Spanish\"\n" plantilla "${plantilla}")
string(FIND "${plantilla}" "MUI_LANGUAGE \"English\"" ingles)
if(NOT ingles EQUAL -1)
    message(FATAL_ERROR "La plantilla NSIS de CPack ya no lista sus idiomas como se esperaba")
endif()
cambiar_en_plantilla("is already installed. $\\n$\\nDo you want to uninstall the old version before installing the new one?"
                     "ya est\${U+00E1} instalado.$\\n$\\n\${U+00BF}Quieres desinstalar la versi\${U+00F3}n anterior antes de instalar la nueva?")
cambiar_en_plantilla("\"Uninstall failed.\"" "\"No se pudo desinstalar la versi\${U+00F3}n anterior.\"")
cambiar_en_plantilla("\\Uninstall.lnk\"" "\\Desinstalar Criaton.lnk\"")
file(WRITE ${CMAKE_BINARY_DIR}/nsis/NSIS.template.in "${plantilla}")
list(APPEND CMAKE_MODULE_PATH ${CMAKE_BINARY_DIR}/nsis)
include(CPack)
