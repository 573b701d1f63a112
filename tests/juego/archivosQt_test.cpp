// El archivo de niveles sobre el disco real, en una carpeta de caché temporal.

#include "modelo/archivos.h"
#include "plataforma/sistemaArchivosQt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include <gtest/gtest.h>

namespace criaton {
namespace {

QByteArray contenido(const std::string& ruta) {
    QFile f(QString::fromStdString(ruta));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se pudo leer>");
}

class ArchivosEnDisco : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        qputenv("XDG_CACHE_HOME", tmp.path().toUtf8());
        fijarSistemaArchivos(&fs);
        niveles.clear();
        archivo.clear();
    }
    void TearDown() override {
        fijarSistemaArchivos(nullptr);
        QFile::setPermissions(tmp.path() + "/criaton", QFile::ReadOwner | QFile::WriteOwner |
                                                           QFile::ExeOwner);
    }
    void arrancar() {
        crearArchivo().ejecutarSincrona();
        leerArchivo().ejecutarSincrona();
    }
    QTemporaryDir tmp;
    SistemaArchivosQt fs;
};

TEST_F(ArchivosEnDisco, PrimeraEjecucionCreaElArchivoYLaSegundaNoLoToca) {
    arrancar();
    EXPECT_TRUE(QString::fromStdString(archivo).startsWith(tmp.path()));
    EXPECT_TRUE(QString::fromStdString(archivo).endsWith("/niveles.txt"));
    QByteArray esperado;
    for (int i = 0; i < 18; ++i) esperado += "1 \n";
    EXPECT_EQ(contenido(archivo), esperado);
    EXPECT_EQ(niveles, std::vector<std::int64_t>(18, 1));

    QFile f(QString::fromStdString(archivo));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("4\n5");
    f.close();
    arrancar();
    EXPECT_EQ(contenido(archivo), QByteArray("4\n5"));
    EXPECT_EQ(niveles, (std::vector<std::int64_t>{4, 5}));
}

TEST_F(ArchivosEnDisco, ReescribirEsAtomicoYBorraRestosDeGuardadosInterrumpidos) {
    arrancar();
    const QString dir = QFileInfo(QString::fromStdString(archivo)).path();
    // Un temporal como el que deja un guardado matado a medias.
    QFile resto(dir + "/niveles.txt.Ab12Cd");
    ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
    resto.write("3\n");
    resto.close();
    niveles[2] = 4;
    sobreEscribir();
    EXPECT_EQ(contenido(archivo).split('\n').at(2), QByteArray("4"));
    arrancar();
    EXPECT_FALSE(QFileInfo::exists(dir + "/niveles.txt.Ab12Cd"));
    EXPECT_EQ(niveles[2], 4);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"niveles.txt"});
}

TEST_F(ArchivosEnDisco, UnDirectorioEnLugarDelArchivoNoRompeNadaYGuardarFalla) {
    QDir().mkpath(tmp.path() + "/criaton/niveles.txt");
    niveles = {7};
    arrancar();
    EXPECT_EQ(niveles, std::vector<std::int64_t>{7});
    EXPECT_THROW(sobreEscribir(), ErrorGuardado);
}

TEST_F(ArchivosEnDisco, EnUnaCarpetaDeSoloLecturaGuardarFallaConUnError) {
    if (geteuid() == 0) GTEST_SKIP() << "root escribe en cualquier carpeta";
    arrancar();
    QFile::setPermissions(tmp.path() + "/criaton", QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_THROW(sobreEscribir(), ErrorGuardado);
    EXPECT_EQ(niveles, std::vector<std::int64_t>(18, 1));
}

} // namespace
} // namespace criaton
