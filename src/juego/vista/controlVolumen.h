#pragma once
// Control del volumen junto a "Música" en el menú: "−", diez barras (las del volumen actual,
// llenas; un clic en una fija ese volumen) y "+". Sigue al volumen del juego, también cuando
// cambia con las teclas. Fuera del menú, las teclas − y + enseñan las mismas barras un momento
// (`IndicadorVolumen`).

#include <QWidget>

#include <cstdint>

namespace criaton {

class BotonIcono;
class PilaPantallas;
class Reloj;

class ControlVolumen : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kAncho = 186;
    static constexpr int kAlto = 48;

    explicit ControlVolumen(QWidget* padre = nullptr);

    BotonIcono* menos() const { return menos_; }
    BotonIcono* mas() const { return mas_; }
    QWidget* barras() const { return barras_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void reflejar(int paso);

    BotonIcono* menos_;
    QWidget* barras_;
    BotonIcono* mas_;
};

// Aviso pasajero del volumen sobre cualquier pantalla sin el control del menú: las diez barras
// en una pastilla arriba en el centro, durante `kDuracionMs` desde el último cambio. No recibe
// el ratón: nunca tapa un clic.
class IndicadorVolumen : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kDuracionMs = 1500;

    explicit IndicadorVolumen(PilaPantallas& pila);
    ~IndicadorVolumen() override;

    QWidget* barras() const { return barras_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void alCambiar();

    PilaPantallas& pila_;
    QWidget* barras_;
    // El aviso que lo esconde, en el reloj del juego de cuando se programó.
    Reloj* reloj_ = nullptr;
    std::uint64_t aviso_ = 0;
};

} // namespace criaton
