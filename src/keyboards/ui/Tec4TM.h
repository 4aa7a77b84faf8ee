#pragma once
// Keyboard editor of scale model 7: 28 keys in two rows, each holding a
// kind (P direct PLU, T tare, N nothing) and a number. It edits only the
// key-assignment text, in the model-7 form of Teclado4TM; the direct lists
// are left as they came. A key is edited in the small panel `PanelEdi`
// (kind box `tpotec`, number box `EntNum`); a stored key's number label can
// be dragged onto another key or onto the trash.

#include "TextosTeclado.h"
#include "VentanaTeclado.h"

#include <QDialog>
#include <QEvent>
#include <QList>
#include <QPointF>

#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class Tec4TM : public VentanaTeclado
{
public:
    Tec4TM();
    ~Tec4TM() override;

    static void Registrar();

    using VentanaTeclado::Editarlo;
    bool Editarlo(QString &vtec,
                  QString &vhp,
                  QString &vta,
                  PadreOpciones &dad,
                  std::optional<qint16> ix) override;

    // State of the session, as the window shows it.
    Teclado4TM::Asignacion tecla(int k) const;
    int ColSel() const { return m_colSel; }
    bool PanelAbierto() const;
    // The window point (pixels) of a keyboard point in twips.
    QPoint PuntoImagen(double xTw, double yTw) const;
    int AnchoCelda() const { return m_ancho; }
    int AltoCelda() const { return m_alto; }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void mouseMoveEvent(QMouseEvent *ev) override;

private:
    struct Marca
    {
        QLabel *Etiqueta = nullptr;
        bool arrastrable = false;
    };

    void Cargar();
    void Descargar();

    void DibujarTecla(int k);
    void SeguirRaton(double x, double y);
    void MostrarInfo();
    void LimpiarInfo();
    QString Descripcion(int k) const;
    void imagen_Click();
    void tecdn_Raton(QEvent::Type tipo, QPointF pos);
    void SeleccionarTecla(int c, int r, bool mantenerTipo);
    void AbrirPanel(int k, bool mantenerTipo);
    void tpotec_Click();
    void mostrarNumero(bool visible);
    void GuardarTecla();
    void Siguiente();
    void Escape();
    void cerrarSinGuardar();
    void FinOK_Click();
    void Soltar(QPointF global);

    QList<Teclado4TM::Asignacion> m_teclas;
    QList<Marca> m_marcas;
    int m_ancho = 525;
    int m_alto = 525;
    int m_colRaton = -1, m_filaRaton = -1;
    bool m_sobreTecla = false;
    int m_colSel = -1, m_filaSel = -1;
    bool m_aceptado = false;
    bool m_fijandoTipo = false;
    int m_arrastre = 0; // key whose label is being dragged

    QFrame *SSPanel1 = nullptr;
    QLabel *basura = nullptr;
    QPushButton *FinOK = nullptr;
    QPushButton *cancelo = nullptr;
    QLabel *imagen = nullptr;
    QLabel *tecdn = nullptr;
    QFrame *PanelEdi = nullptr;
    QLabel *lblTecla = nullptr;
    QLabel *NmTE = nullptr;
    QComboBox *tpotec = nullptr;
    QLabel *ttlo = nullptr;
    QLabel *KHard = nullptr;
    QLabel *KTara = nullptr;
    QLineEdit *EntNum = nullptr;
};
