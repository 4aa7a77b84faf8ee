#pragma once
// The schedule file editor: the schedule lines of a ".CRO" text in a list,
// one line edited at a time (time, the seven days, the macro's name), lines
// inserted and deleted; the text is handed in and taken back by the caller,
// which writes the file. For a new schedule (an empty caption) it first asks
// for the schedule's name. Lines from a task block's start marker on are
// not schedule lines: they are kept as they came and handed back after the
// edited lines.

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimeEdit;

class EdiCron : public QDialog
{
    Q_OBJECT
public:
    explicit EdiCron(QWidget *parent = nullptr);

    // Replaces the schedule text; each line is written again as a schedule
    // line.
    void ElTexto(const QString &Texto);
    // The text as edited (every line ended by CR LF, the last schedule line
    // empty, then the kept block), and whether the user saved.
    bool EdicionOK(QString &Texto) const;

    // A line in the form this editor writes ("" stays "").
    static QString NormalizarLinea(const QString &Linea);

    QFrame *PanelNombre;
    QLabel *Label3;
    QLineEdit *txNombre;
    QPushButton *AceptoNom;
    QPushButton *CanceloNom;
    QFrame *PanelEditar;
    QListWidget *ListaBat;
    QLabel *Label1;
    QTimeEdit *Hora;
    QList<QLabel *> LbDia;
    QList<QCheckBox *> dia;
    QLabel *Label2;
    QComboBox *NomMacro;
    QPushButton *Aplicar;
    QPushButton *Desapli;
    QPushButton *Save;
    QPushButton *Abandon;
    QPushButton *insertlin;
    QPushButton *deletelin;

    bool Editando() const { return m_editando; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void MostrarLinea(const QString &Linea);
    bool ComponerLinea(int Indice);
    void RellenarLista();
    void ModoEdicion(bool Si);
    bool AplicarLinea();
    void InsertarLinea();
    void BorrarLinea();
    void Cambio();
    void AceptoNom_Click();
    void CanceloNom_Click();
    void Save_Click();
    void Abandon_Click();
    void Desapli_Click();
    int seleccion() const;

    QStringList m_lineas;
    QString m_bloque;
    bool m_aceptado = false;
    bool m_cargando = false;
    bool m_editando = false;
};
