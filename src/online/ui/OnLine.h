#pragma once
// OnLine: the capture of one scale group on line. One hidden window per
// captured group finds a link to the group's scales (sharing one the
// communication manager holds open for KLD frames on the same access), opens
// it, stores every transaction record (code 995) the scales report through
// the capture store, and shows its state and counters. It retries every
// three seconds while no link is free or the opening failed, also after a
// link dropped without being asked to close (the drop is shown and traced),
// and then shows the portal with itself when the portal is not loaded; it
// ends when a close it asked for is done, or at once when it has no link.
//
// A record is acknowledged to the scales only once it is stored. One the
// store refused is not kept here: the scale sends it again. The window
// flashes red from a refusal until a record is stored again.

#include "AmoEnlace.h"
#include "OnLineIf.h"

#include <QByteArray>
#include <QCheckBox>
#include <QLabel>
#include <QList>
#include <QTimer>
#include <QVariant>
#include <QWidget>

class OnLine : public QWidget, public AmoEnlace, public OnLineIf
{
    Q_OBJECT
public:
    explicit OnLine(QWidget *parent = nullptr);
    ~OnLine() override;

    // How often states 1 and 5 retry (3000 ms); tests make it shorter.
    static int IntervaloReintento;
    // How long one colour of the flashing lasts (500 ms).
    static int IntervaloAlarma;

    void IniciarCaptura();
    void SuspenderCaptura(bool parasiempre) override;
    void Abrir_Evento(int c, int res) override;
    void Cerrar_Evento(int c, int res) override;
    qint16 CodigoGrupo() const { return codigoGrupo; }
    void DatosGrupo(const QString &nombre, qint16 codigo);
    void SetAcceso(qint16 modo, const QVariant &acceso);
    QVariant Acceso() const { return accesoValor; }
    void BauPrf(qint32 v) { parametro = v; }
    void ReciboKLD_Evento(int c,
                          std::optional<int> bz,
                          std::optional<int> tk,
                          std::optional<QByteArray> dat,
                          int res) override;
    // The link hands a record over; true once it is stored.
    bool CapturaKLD_Evento(int c, int bz, const QByteArray &dat) override;

    // For the portal, diagnosis and tests.
    int EstadoCaptura() const { return estado; }
    int IndiceEnlace() const { return indiceEnlace; }
    bool AlarmaActiva() const { return alarmaActiva; }
    bool UsoTomado() const { return usoTomado; }
    // The store refused the last record it was given.
    bool Rechazo() const { return rechazo; }
    // The background colour shown now (0xBBGGRR; -1 the button-face colour).
    qint32 Fondo() const { return fondo; }

    QLabel *lbGrupo;
    QLabel *Label1;
    QLabel *lbCanal;
    QLabel *lbTelf;
    QLabel *imgTel;
    QLabel *imgDir;
    QLabel *ImgActv;
    QLabel *lbEstado;
    QLabel *Label2;
    QLabel *lbAbier;
    QLabel *Label4;
    QLabel *lbTrans;
    QLabel *Label5;
    QLabel *lbTicks;
    QCheckBox *suspender;
    QTimer *tim;
    QTimer *Alarma;

    // Colours, as the platform's 0xBBGGRR numbers.
    static constexpr qint32 Verde = 0x8000;
    static constexpr qint32 Rojo = 255;
    static constexpr qint32 Azul = 0xFF0000;
    static constexpr qint32 CaraBoton = -1;

private:
    void PonerEstado(int nuevo);
    void MarcarRecepcion();
    void MostrarEnPortal();
    bool EnlaceCompartible(int indice) const;
    int elegirEnlace(QString &tel);
    void tomarUso();
    void soltarUso();
    void terminar();
    bool guardar(const QByteArray &dat);
    void ponerFondo(qint32 color);
    void alTim();
    void alAlarma();
    void alSuspender(bool marcado);

    qint16 codigoGrupo = 0;
    qint16 modoAcceso = 0;
    QVariant accesoValor;
    qint32 parametro = 0;
    int indiceEnlace = -1;
    int estado = 0;
    bool alarmaActiva = false;
    // The capture holds one use of the store from its first opening to its
    // end, whatever the retries in between.
    bool usoTomado = false;
    bool terminado = false;
    qint32 fondo = CaraBoton;
    bool rechazo = false;
};
