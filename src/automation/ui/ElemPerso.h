#pragma once
// The dialog of one personal-menu entry: its title, its automatic-process
// (".AUT") or schedule (".CRO") file of the home folder, and its position
// among the menu's entries. Each member loads the dialog, shows it modally
// and unloads it before returning.

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class ElemPerso : public QDialog
{
    Q_OBJECT
public:
    explicit ElemPerso(QWidget *parent = nullptr);

    // A new entry. True when accepted: Titulo and Fichero hold it, and
    // Posicion the row it goes to (0 to the number of entries).
    static bool Nuevo(QString &Titulo, QString &Fichero, int &Posicion);
    // An existing entry at row Posicion; true when accepted, with the
    // changed values and the row it moves to.
    static bool editar(QString &Titulo, QString &Fichero, int &Posicion);

    // The position of the entry in LstMnu.
    int Posicion = 0;
    bool Resultado = false;

    QLabel *Label1;
    QLineEdit *titulo;
    QLabel *Label2;
    QComboBox *LstMacros;
    QLabel *Label3;
    QComboBox *LstCronos;
    QGroupBox *Frame1;
    QListWidget *LstMnu;
    QToolButton *up;
    QToolButton *down;
    QPushButton *Acepto;
    QPushButton *cancelo;

private:
    void cargar();
    void leerResultado(QString &Titulo, QString &Fichero, int &Posicion) const;
    void mover(int Paso);
    void Acepto_Click();
};
