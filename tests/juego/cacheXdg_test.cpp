// La carpeta de caché del sistema real según XDG_CACHE_HOME: una ruta relativa no vale y se
// ignora, nunca crea carpetas junto a donde se arrancó el juego.

#include "adaptadores/sistemaArchivosQt.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace criaton {
namespace {

// HOME y la carpeta actual en temporales; el entorno y la carpeta de antes al acabar.
class CacheXdg : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(casa.isValid() && arranque.isValid());
        ASSERT_TRUE(QDir::setCurrent(arranque.path()));
    }
    void TearDown() override {
        QDir::setCurrent(carpetaAntes);
        qputenv("HOME", homeAntes);
        qputenv("XDG_CACHE_HOME", xdgAntes);
    }
    const QString carpetaAntes = QDir::currentPath();
    const QByteArray homeAntes = qgetenv("HOME");
    const QByteArray xdgAntes = qgetenv("XDG_CACHE_HOME");
    QTemporaryDir casa, arranque, otra;
    SistemaArchivosQt fs;
};

TEST_F(CacheXdg, UnaRutaRelativaSeIgnoraYUnaAbsolutaSeUsa) {
    qputenv("HOME", casa.path().toUtf8());
    const QString enCasa = casa.path() + "/.cache/criaton";
    struct Caso {
        QByteArray xdg;
        QString esperada;
    };
    const Caso casos[] = {
        {"cache", enCasa},    {"./cache", enCasa},
        {"../cache", enCasa}, {"~/.cache", enCasa}, // sin shell nadie expande la virgulilla
        {"", enCasa},         {otra.path().toUtf8(), otra.path() + "/criaton"}};
    for (const auto& c : casos) {
        qputenv("XDG_CACHE_HOME", c.xdg);
        EXPECT_EQ(QString::fromStdString(fs.directorioCache()), c.esperada) << c.xdg.data();
        EXPECT_TRUE(QDir(c.esperada).exists()) << c.xdg.data();
    }
    // Nada apareció donde se arrancó ni en la carpeta de encima.
    EXPECT_TRUE(
        QDir(arranque.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_FALSE(QDir(arranque.path() + "/../cache").exists());
}

} // namespace
} // namespace criaton
