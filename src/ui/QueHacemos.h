#pragma once
// The question asked after master data has changed: send the changes to the
// devices now? It also offers to stop asking. Every call goes through the
// dialog service, so a script can answer it in tests: the answer's button is
// vbYes or vbNo, and its value is kMarcado when "do not ask again" was ticked.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

namespace Dialogos {
struct Peticion;
struct Contestacion;
} // namespace Dialogos

class QueHacemos : public QDialog
{
    Q_OBJECT
public:
    static const QString kPregunta;
    // Answer value for a ticked check box.
    static const QString kMarcado;

    // Origen is the asking window: the dialog takes its caption, and shows
    // the text about changed articles when Origen is the PLU browser, the
    // text about the group's configuration otherwise. NoPreguntar receives
    // the state of the check box. True for yes; false for no or any other way
    // out.
    static bool Pregunta(bool &NoPreguntar, QWidget *Origen);

    // Makes the service answer kPregunta with this dialog (done on first use).
    static void registrar();

    explicit QueHacemos(QWidget *parent = nullptr);

    // Fills the dialog for one question (steps 2 and 3 of Pregunta).
    void preparar(const QString &Titulo, bool DeArticulos);
    bool respuesta() const { return m_respuesta; }

    QLabel *lbPLU;
    QLabel *lbGpo;
    QLabel *Label2;
    QCheckBox *NoMas;
    QPushButton *QueSi;
    QPushButton *QueNo;
    QLabel *img1;
    QLabel *img2;
    QTimer *tim;

private:
    static Dialogos::Contestacion mostrar(const Dialogos::Peticion &p);

    bool m_respuesta = false;
};
