#pragma once
// What the three ticket header editors share (EdRzSoc, EdRzVrn, EdRzS4TM):
// the header lines LinTk as printer-font lines on a drawing of the ticket,
// with a fixed sample body between the top and the bottom lines, a sample
// panel per line size, the buttons that move the boundary between top and
// bottom lines, and the glide of lines and body to their places on a 50 ms
// timer. A family says how a size is drawn, which sample shows it, the space
// below a line and how the block is placed.

#include "CabeceraTicket.h"
#include "DialogoDispositivo.h"

#include <QColor>

#include <vector>

class ImprTerm;
class QFrame;
class QPushButton;
class QTimer;

class EdRzBase : public DialogoDispositivo
{
    Q_OBJECT
public:
    ~EdRzBase() override;

    // The header text built from the lines.
    QString TextoCabecera() const;
    // Reads a header text into the lines (and places them).
    void LeerCabecera(const QString &texto);
    // Computes where lines and body go; the timer takes them there.
    void Recolocar();
    // One step of the glide: every line and the body cover 60 % of the way
    // left to their places.
    void Tim_Timer();

    int LineasArriba() const { return m_lineasArriba; }
    int LineaActual() const { return m_lineaActual; }
    // Where line i and the body are going, in pixels within the window.
    QPoint destinoLinea(int i) const;
    int destinoCuerpo() const { return int(m_cuerpoDestino); }

    static constexpr int Intervalo = 50; // milliseconds between two glide steps

    struct Diseno
    {
        CabeceraTicket::Familia familia;
        int izquierda;  // left edge of the lines
        int anchoLinea; // dots: the width that gives the characters per line
        int shapeTop;   // the ticket outline
        int shapeAlto;
        int cuerpoAlto; // the sample body
        int cuerpoAncho;
        int muestras;          // sample panels
        int hueco;             // pixels between the body and the lines on either side
        bool centrarEnVentana; // the block centred on the window, not on the outline
    };

protected:
    EdRzBase(const QString &caption, const Diseno &diseno, QWidget *parent);

    // How a line of size tam is drawn.
    virtual void ponerTam(ImprTerm *l, qint16 tam) const = 0;
    // The size a line is drawn in.
    virtual qint16 tamDe(const ImprTerm *l) const = 0;
    // Which sample shows a size, and the size of sample k.
    virtual int muestraDe(qint16 tam) const { return tam; }
    virtual qint16 tamDeMuestra(int k) const { return qint16(k); }
    // Pixels below a line of that size.
    virtual int espacio(qint16 tam) const = 0;
    // Pixels a line of that size stands to the right of the others.
    virtual int sangria(qint16) const { return 0; }

    // The sample body's lines, top to bottom: font, effect, text.
    struct LineaCuerpo
    {
        int fuente;
        int efecto;
        QString texto;
        QString nombre;
        bool derecha = false; // flush right in the body
    };
    void ponerCuerpo(const std::vector<LineaCuerpo> &lineas);
    // The sample body's first line: the current date and time, upper case.
    static QString fechaMuestra();
    // Finishes the window once the family has set it up: samples, colours,
    // texts, first places.
    void terminar();

    void cargar(Dispositivo &d) override;
    void guardar(Dispositivo &d) const override;
    bool eventFilter(QObject *o, QEvent *e) override;

    const Diseno m_diseno;
    std::vector<ImprTerm *> LinTk;
    std::vector<QFrame *> panMues;
    std::vector<ImprTerm *> Mues;
    QFrame *cuerpo;
    QFrame *Shape1;
    QPushButton *LinArba;
    QPushButton *LinAbjo;
    QTimer *Tim;

private:
    void enfocar(int i);
    void focoEn(int i);
    void focoFuera(int i);
    void tecla(int i, int codigo, int shift);
    void muestraElegida(int k);
    void masArriba();
    void menosArriba();

    int m_lineasArriba;
    int m_lineaActual = 0;
    QColor m_colorNormal;
    const QColor m_colorResalte = QColor(0xFF, 0xFF, 0x00);
    std::vector<double> m_top;
    std::vector<double> m_left;
    std::vector<double> m_destTop;
    std::vector<double> m_destLeft;
    double m_cuerpoTop = 0;
    double m_cuerpoDestino = 0;
};
