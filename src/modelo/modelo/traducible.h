#pragma once
// Marca de los textos que ve el jugador, donde el modelo los define: al compilar es el texto
// tal cual; las herramientas de traducción la leen como QT_TRANSLATE_NOOP (CRIATON_TEXTO) y
// QT_TRANSLATE_NOOP3 (CRIATON_TEXTO3, con desambiguación) gracias a sus alias en
// cmake/traducciones.cmake. Las pantallas y el simulador los traducen con el mismo contexto.

#define CRIATON_TEXTO(contexto, texto) texto
#define CRIATON_TEXTO3(contexto, texto, desambiguacion) texto
