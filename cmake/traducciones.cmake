# Qué lee lupdate y cómo, en un solo sitio: el objetivo update_translations (src/juego) y la
# prueba traducciones (scripts/traducciones.cmake) lo incluyen. Carpetas desde la raíz.
# traducir() es el tr() del motor (controllador/textos.h), frase() el de su narración, y
# CRIATON_TEXTO/CRIATON_TEXTO3 marcan los nombres donde el modelo los define
# (modelo/traducible.h).
set(CRIATON_LUPDATE_CARPETAS
    src/juego/vista src/marco/marco src/modelo/modelo src/motor/controllador src/sim/sim)
set(CRIATON_LUPDATE_OPCIONES
    -no-obsolete -locations none
    -tr-function-alias
    "translate+=traducir,tr+=frase,QT_TRANSLATE_NOOP+=CRIATON_TEXTO,QT_TRANSLATE_NOOP3+=CRIATON_TEXTO3")
