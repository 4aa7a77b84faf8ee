#pragma once
// The communication set-up wizard: it explores the serial ports 1 to 4 (the
// exploration lives in ExploracionPuertos), draws what it finds in the area
// frmTot while it works, sums it up, and on request turns it into a first
// set-up. Phases: 0 preparation (frmfasePre), 1 exploring and 2 finished
// (frmFasePoll), 3 results (frmfaseRes). It deletes itself when it closes.
//
// What the drawing, the summary and the creation do is supplied through
// HallazgosAsistente, made by the factory registered with
// RegistrarHallazgos (with none, an exploration handed in keeps its own);
// without one nothing is drawn and the set-up cannot go on.

#include "ExploracionPuertos.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;

class WizInicio : public QDialog
{
    Q_OBJECT
public:
    using FabricaHallazgos = std::function<std::unique_ptr<HallazgosAsistente>(WizInicio *)>;
    static void RegistrarHallazgos(FabricaHallazgos fabrica);

    // exploracion: the exploration to run (tests give one on their own line
    // and clock); a new one on the real ports when none.
    explicit WizInicio(std::unique_ptr<ExploracionPuertos> exploracion = {},
                       QWidget *parent = nullptr);
    ~WizInicio() override;

    ExploracionPuertos &Exploracion() { return *m_exploracion; }

    void FijarFase(int f);
    int Fase() const { return m_exploracion->Fase(); }

    void StartPoll_Click();
    void Cancelar_Click();
    void Configurar_Click();

    QFrame *frmfasePre;
    QFrame *frmFasePoll;
    QFrame *frmfaseRes;
    // The drawing area inside frmFasePoll, within its visible part vistaTot.
    QWidget *vistaTot;
    QFrame *frmTot;
    std::array<QLabel *, 3> FaseDescr{};
    QLabel *label3;
    QLabel *Label2;
    QLabel *lbResumen;
    QLabel *lbConsecuen;
    QPushButton *StartPoll;
    QPushButton *Cancelar;
    QPushButton *Configurar;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void faseFijada(int f);
    void resumida(const QString &resumen, const QString &consecuencia, bool resultado);

    std::unique_ptr<ExploracionPuertos> m_exploracion;
    std::unique_ptr<HallazgosAsistente> m_hallazgos; // made by the registered factory
    std::array<QString, 3> TextosFase;
};
