#pragma once
// The skeleton the two stock-document runs share (inventories into stock,
// orders served): a title, the progress frame with the document being
// processed and its bar, a picture, and the buttons. States: 0 waiting,
// 1 working, 2 cancel asked or run cancelled, 3 done. Acepto starts a run in
// states 0 and 2; cancelo closes the window in 0, 2 and 3 and in state 1
// only asks the run to stop at its next check point, where pending window
// events run.

#include "AplicarDocumentos.h"

#include <QDialog>
#include <QVariant>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

class ProcesoDocumentos : public QDialog
{
public:
    QFrame *SSPanel1;
    QLabel *lbTtlo;
    QFrame *frmProcesando;
    QLabel *Label3;
    QLabel *lbPro;
    QProgressBar *termo;
    QLabel *Img[2];
    QPushButton *Acepto;
    QPushButton *cancelo;

    qint16 estado() const { return EstadoDialogo; }

    // The numbers of an array of documents; false when v holds no array.
    static bool Numeros(const QVariant &v, QList<qint32> &numeros);

protected:
    explicit ProcesoDocumentos(QWidget *parent);
    // Lays the window out with the controls of the derived window between
    // the title and the progress frame.
    void Montar(QWidget *centro);
    // Shows the title with "#N" as the number of documents, then the window
    // modally; true when the run finished.
    bool Ejecutar(int textoTitulo);
    // The run itself; throws engine errors, which roll it back.
    virtual AplicarDocumentos::Resultado Procesar() = 0;
    virtual bool PuedeEmpezar() const { return true; }
    // The window's own controls enabled or not while a run works.
    virtual void Trabajando(bool) {}
    AplicarDocumentos::Seguimiento Seguimiento();

    void reject() override;
    void closeEvent(QCloseEvent *e) override;

    QList<qint32> Documentos;
    qint16 EstadoDialogo = 0;

private:
    void Acepto_Click();
    void cancelo_Click();
};
