#pragma once
// The prompt an automatic process shows while it runs, asking for the value
// of a run-time mark: a whole number, a text or a date range. Each prompt
// loads the window, shows the panel of its kind modally, returns the answer
// and unloads the window. The three prompts are also the window's request
// kinds of the dialog service (Registrar), so the runner asks through that
// service and tests answer with a script.
//
// The date range is picked on a month calendar whose selection the window
// keeps: with "the whole month" the month of the clicked day; with "the
// selected days" a click picks a day and a shift-click extends the range
// to the day clicked; the days of the range are marked. "Other dates" takes
// the two date pickers as they are.

#include <QDate>
#include <QDateTime>
#include <QDialog>

class QCalendarWidget;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class EnParMac : public QDialog
{
    Q_OBJECT
public:
    explicit EnParMac(QWidget *parent = nullptr);

    // The prompts. The result is whether the user confirmed; the answer is
    // set only then.
    static bool PromptNum(const QString &Pregunta, qint32 &Valor);
    static bool PromptStr(const QString &Pregunta, QString &Texto);
    static bool PromptFch(const QString &Pregunta, QDateTime &Desde, QDateTime &Hasta);

    // Registers the three prompts with the dialog service.
    static void Registrar();

    // Shows the calendar or the pickers for the chosen option and sets the
    // calendar's range: the whole month of its date, or the first day alone.
    void AjustarFechas();

    // The calendar's range.
    QDate SelStart() const { return m_inicio; }
    QDate SelEnd() const { return m_fin; }

    bool Confirmado = false;
    int TipoPrompt = 0; // 1 number, 2 text, 3 date range

    QFrame *frmNum;
    QLabel *PmptNum;
    QLineEdit *EntNum;
    QFrame *frmAlf;
    QLabel *pmptAlf;
    QLineEdit *EntAlf;
    QFrame *frmFch;
    QLabel *PmptFch;
    QRadioButton *opMes;
    QRadioButton *opSel;
    QRadioButton *opOtr;
    QCalendarWidget *ElMes;
    QFrame *DesdeHasta;
    QLabel *lblDesde;
    QDateEdit *otr1;
    QLabel *lblHasta;
    QDateEdit *otr2;
    QPushButton *EnOK;
    QPushButton *Abandon;

public slots:
    // The close box and Escape act as Abandon.
    void reject() override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // Shows the panel of the kind with the question, modally.
    void Preparar(int Tipo, const QString &Pregunta);
    void EnOK_Click();
    void Abandon_Click();
    void ElMes_SelectionChanged();
    void MarcarSeleccion();
    // The number typed, rounded; false when it is none or does not fit the
    // 16 bits the runner keeps it in.
    bool ValorNumero(qint32 &Valor) const;

    QDate m_inicio;
    QDate m_fin;
    QDate m_ancla;           // where a shift-click extends from
    bool m_extender = false; // the last click or key on the calendar held Shift
    bool m_cargando = false;
};
