#pragma once
// Sistema de archivos en memoria para las pruebas del núcleo: sigue cada paso de las
// operaciones del archivo de niveles y deja provocar fallos (disco lleno, EIO al leer, archivo
// sin permiso de lectura, uno enorme, una carpeta en lugar del archivo), y una consola que
// guarda sus líneas.

#include "plataforma/consola.h"
#include "plataforma/sistemaArchivos.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace criaton::prueba {

class SistemaEnMemoria : public SistemaArchivos {
  public:
    std::map<std::string, std::string> archivos;
    std::set<std::string> ilegibles; // existen pero no se dejan leer (viajan con el archivo)
    std::set<std::string> carpetas;  // ni se leen, ni se apartan, ni se sustituyen
    std::set<std::string> enormes;   // dicen ocupar 1 GB (viajan con el archivo)
    bool sinCache = false;
    std::string cache = "/cache";
    // Fallo inyectado: se pregunta en cada "leer", "crear", "anexar", "reemplazar" y "apartar".
    std::function<bool(std::string_view operacion, const std::string& ruta)> fallo;
    int fallosDeEscritura = 0; // los que hicieron fallar "reemplazar" o "apartar"
    int apartados = 0;
    // Cada contenido que "reemplazar" dejó con éxito, por ruta.
    std::map<std::string, std::vector<std::string>> escritos;

    std::string directorioCache() override {
        if (sinCache) throw std::runtime_error("sin caché");
        return cache;
    }
    void limpiarTemporales(const std::string&) override {}
    bool crearExclusivo(const std::string& r) override {
        if (falla("crear", r) || existe(r)) return false;
        archivos[r];
        return true;
    }
    bool anexar(const std::string& r, std::string_view b) override {
        if (carpetas.count(r)) return false;
        if (falla("anexar", r)) { // el disco se llena a mitad
            archivos[r] += b.substr(0, b.size() / 2);
            return false;
        }
        archivos[r] += b;
        return true;
    }
    std::optional<std::string> leer(const std::string& r) override {
        auto it = archivos.find(r);
        if (it == archivos.end() || ilegibles.count(r) || falla("leer", r)) return std::nullopt;
        return it->second;
    }
    bool existe(const std::string& r) override {
        return archivos.count(r) > 0 || carpetas.count(r) > 0;
    }
    std::optional<std::uint64_t> tamanoArchivo(const std::string& r) override {
        auto it = archivos.find(r);
        if (it == archivos.end() || carpetas.count(r)) return std::nullopt;
        return enormes.count(r) ? std::uint64_t{1} << 30 : it->second.size();
    }
    void reemplazar(const std::string& r, std::string_view c) override {
        if (carpetas.count(r)) throw ErrorGuardado(r + " es una carpeta");
        if (falla("reemplazar", r)) {
            ++fallosDeEscritura;
            throw ErrorGuardado("disco lleno");
        }
        archivos[r] = std::string(c);
        escritos[r].emplace_back(c);
    }
    bool apartar(const std::string& o, const std::string& d) override {
        if (!archivos.count(o) || existe(d)) return false;
        if (falla("apartar", o)) {
            ++fallosDeEscritura;
            return false;
        }
        archivos[d] = std::move(archivos[o]);
        archivos.erase(o);
        if (ilegibles.erase(o)) ilegibles.insert(d);
        if (enormes.erase(o)) enormes.insert(d);
        ++apartados;
        return true;
    }

  private:
    bool falla(std::string_view operacion, const std::string& ruta) {
        return fallo && fallo(operacion, ruta);
    }
};

// La consola del proceso mientras vive: guarda cada línea.
class ConsolaEnMemoria : public Consola {
  public:
    std::vector<std::string> lineas;

    ConsolaEnMemoria() { fijarConsola(this); }
    ~ConsolaEnMemoria() override { fijarConsola(nullptr); }
    ConsolaEnMemoria(const ConsolaEnMemoria&) = delete;
    ConsolaEnMemoria& operator=(const ConsolaEnMemoria&) = delete;
    void escribir(std::string_view l) override { lineas.emplace_back(l); }
};

} // namespace criaton::prueba
