#pragma once
// EdiPubli: the advertising message of one device, with a preview strip that
// scrolls it as the device would, in its mode and at its speed.

#include "DialogoDispositivo.h"

#include <QPixmap>

#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSlider;
class QTimer;
class QWidget;

class EdiPubli : public DialogoDispositivo
{
    Q_OBJECT
public:
    explicit EdiPubli(QWidget *parent = nullptr);

    // The message as it is stored: the one-line text in modes 0 and 1, the
    // lines padded to the display width in mode 2.
    QString TextoMensaje() const;
    // Moves the text between the two boxes and rebuilds the preview.
    void CambiarModo(int m);
    // One step of the scrolling timer.
    void Tim_Timer();

    int Modo() const { return m_modo; }
    int Tiempo() const { return m_tiempo; }

    // The character pictures: 20 x 5 cells of 25 x 30 pixels, cell code - 32.
    static QPixmap Clip();
    static constexpr int AnchoCelda = 25;
    static constexpr int AltoCelda = 30;

protected:
    void cargar(Dispositivo &d) override;
    void guardar(Dispositivo &d) const override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Previsualizar();
    void Velo_Change();
    // The lines box's text with CR LF line ends, and back.
    QString lineas() const;
    void ponerLineas(const QString &crlf);

    QLineEdit *txAnch;
    QPlainTextEdit *txLins;
    QRadioButton *OpIzq;
    QRadioButton *OpDch;
    QRadioButton *OpLin;
    QSlider *Velo;
    QWidget *Picture1;
    QLabel *letra0;              // the anchor that gives the strip's left edge
    std::vector<QLabel *> letra; // pictures 1 to n
    QTimer *Tim;
    QPixmap m_clip;

    int m_modo = 1;
    int m_tiempo = 0;
};
