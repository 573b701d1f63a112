#pragma once
// Base de las pruebas de pantallas: una pila real de 1280 × 720 con el foco del teclado, sus
// guardados (el archivo de niveles recién creado en una caché temporal), un reloj virtual, la
// música grabada y el menú principal abajo.

#include "adaptadores/relojQt.h"
#include "adaptadores/sistemaArchivosQt.h"
#include "controllador/guardados.h"
#include "marco/imagenesQt.h"
#include "marco/pilaPantallasQt.h"
#include "modelo/archivos.h"
#include "plataforma/azar.h"
#include "plataforma/relojVirtual.h"
#include "soporte/musicaGrabada.h"
#include "vista/flujo.h"
#include "vista/menuPrincipal.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace criaton::prueba {

class ConPantallas : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        qputenv("XDG_CACHE_HOME", tmp.path().toUtf8());
        fijarRelojJuego(&reloj);
        niveles.clear();
        guardados = std::make_unique<Guardados>(sistema(), consola());
        archivoNiveles().crearArchivo().ejecutarSincrona();
        archivoNiveles().leerArchivo().ejecutarSincrona();
        flujo::fijarGuardados(pila, *guardados);
        pila.resize(1280, 720);
        pila.show();
        pila.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pila));
        menu = flujo::abrirMenu(&pila);
    }
    void TearDown() override {
        fijarFabricaAzar(nullptr);
        fijarRelojJuego(nullptr);
    }

    // El sistema de archivos de la prueba (una prueba puede dar uno que falle).
    virtual SistemaArchivos& sistema() { return fs; }
    ArchivoNiveles& archivoNiveles() { return guardados->archivoNiveles(); }

    void pulsar(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

    // Espera a que las animaciones a la vista estén decodificadas y pinta lo pendiente.
    void listo() {
        for (int i = 0; i < 2000; ++i) {
            bool completas = true;
            for (auto* a : pila.findChildren<ImagenAnimada*>())
                if (a->isVisible() && a->animacion() && !a->animacion()->completa())
                    completas = false;
            if (completas) break;
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    }

    QTemporaryDir tmp;
    SistemaArchivosQt fs;
    RelojVirtual reloj;
    MusicaGrabada musica;
    std::unique_ptr<Guardados> guardados; // los de la pila, sobre `sistema()`
    PilaPantallas pila; // la última: se destruye antes que lo que sus pantallas usan
    MenuPrincipal* menu = nullptr;
};

} // namespace criaton::prueba
