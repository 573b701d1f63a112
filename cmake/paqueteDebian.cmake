# El juego en Linux: entrada del escritorio e icono, documentación de Debian y el paquete .deb.

install(FILES recursos/criaton.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# La ficha de AppStream, con el nombre de su identificador.
install(FILES recursos/criaton.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME example.c_seed_367c91dd.criaton.metainfo.xml)
install(FILES recursos/criaton.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
# Paquete .deb: documentación de Debian (copyright legible por máquina con las licencias de las
# dos fuentes incrustadas, changelog), páginas de manual y binarios sin símbolos.
set(CRIATON_MANTENEDOR "Criaton <maintainers@users.noreply.c-seed-367c91dd.example>")
set(CRIATON_DOC ${CMAKE_INSTALL_DATADIR}/doc/criaton)
# El texto de la OFL como párrafo de licencia: cada línea sangrada, las vacías con " .".
file(READ ${CRIATON_FUENTES}/OFL.txt CRIATON_TEXTO_OFL)
string(REPLACE "\r" "" CRIATON_TEXTO_OFL "${CRIATON_TEXTO_OFL}")
string(REGEX REPLACE "[ \t]+\n" "\n" CRIATON_TEXTO_OFL "${CRIATON_TEXTO_OFL}")
string(STRIP "${CRIATON_TEXTO_OFL}" CRIATON_TEXTO_OFL)
while(CRIATON_TEXTO_OFL MATCHES "\n\n")
    string(REPLACE "\n\n" "\n.\n" CRIATON_TEXTO_OFL "${CRIATON_TEXTO_OFL}")
endwhile()
string(REPLACE "\n" "\n " CRIATON_TEXTO_OFL " ${CRIATON_TEXTO_OFL}")
configure_file(recursos/paquete/copyright.in ${CMAKE_BINARY_DIR}/paquete/copyright @ONLY)
configure_file(recursos/paquete/changelog.in ${CMAKE_BINARY_DIR}/paquete/changelog @ONLY)
# gzip -9n: sin nombre ni fecha dentro, el mismo archivo en cada compilación.
find_program(CRIATON_GZIP gzip)
if(CRIATON_GZIP)
    set(CRIATON_COMPRIMIDOS ${CMAKE_BINARY_DIR}/paquete/changelog.gz)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/paquete/changelog.gz
        COMMAND ${CRIATON_GZIP} -9nc ${CMAKE_BINARY_DIR}/paquete/changelog
                > ${CMAKE_BINARY_DIR}/paquete/changelog.gz
        DEPENDS ${CMAKE_BINARY_DIR}/paquete/changelog VERBATIM)
    foreach(pagina criaton.6 criaton-sim.6 criaton.en.6 criaton-sim.en.6)
        add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/paquete/${pagina}.gz
            COMMAND ${CRIATON_GZIP} -9nc ${CMAKE_SOURCE_DIR}/recursos/paquete/${pagina}
                    > ${CMAKE_BINARY_DIR}/paquete/${pagina}.gz
            DEPENDS ${CMAKE_SOURCE_DIR}/recursos/paquete/${pagina} VERBATIM)
        list(APPEND CRIATON_COMPRIMIDOS ${CMAKE_BINARY_DIR}/paquete/${pagina}.gz)
    endforeach()
    add_custom_target(criaton_paquete_doc ALL DEPENDS ${CRIATON_COMPRIMIDOS})
    install(FILES ${CMAKE_BINARY_DIR}/paquete/changelog.gz DESTINATION ${CRIATON_DOC})
    install(FILES ${CMAKE_BINARY_DIR}/paquete/criaton.6.gz
                  ${CMAKE_BINARY_DIR}/paquete/criaton-sim.6.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    # Las páginas en inglés, en su carpeta de idioma (man -L en criaton).
    install(FILES ${CMAKE_BINARY_DIR}/paquete/criaton.en.6.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/en/man6 RENAME criaton.6.gz)
    install(FILES ${CMAKE_BINARY_DIR}/paquete/criaton-sim.en.6.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/en/man6 RENAME criaton-sim.6.gz)
endif()
install(FILES ${CMAKE_BINARY_DIR}/paquete/copyright DESTINATION ${CRIATON_DOC})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME criaton)
set(CPACK_PACKAGE_VENDOR "Criaton")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn-based battles between eighteen elemental creatures")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Criaton is a single-player, turn-based creature battle game, in Spanish and
English. Pick one of eighteen creatures, one per elemental type, and fight
a rival of another type drawn at a level close to yours.
.
Each turn you choose one of four moves or an item from a bag of three. Move
priority and speed decide who acts first, an 18 x 18 type chart sets the
multiplier of every hit, and moves can change speed, burn, freeze, paralyse,
poison, put to sleep or drain HP. Every win raises your creature one level,
and the eighteen levels are kept between games. A table lists every move,
and the background music can be switched off.
.
The package also ships criaton-sim, a terminal battle simulator on the same
engine: reproducible battle transcripts in JSON Lines and a win-rate matrix
between all types.")
set(CPACK_PACKAGE_CONTACT "${CRIATON_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CRIATON_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Se cargan en marcha, así que dpkg-shlibdeps no las ve.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
