#pragma once
// The PLU import window: the user picks a ".PLU" file in a folder view and
// a file list, chooses whether existing PLUs are overwritten or kept, and
// starts the reading, which runs in timer ticks (ImportacionPLU) so that it
// can be stopped. Opened modally by the PLU browser.

#include "ImportacionPLU.h"

#include <QDialog>

class QFileSystemModel;
class QGroupBox;
class QLabel;
class QListView;
class QPushButton;
class QRadioButton;
class QTimer;
class QTreeView;

class ImpPLU : public QDialog
{
    Q_OBJECT
public:
    explicit ImpPLU(QWidget *parent = nullptr);
    ~ImpPLU() override;

    // Gives the browser's "Import" button its work.
    static void Registrar();

    int EstadoImportacion() const { return m_imp.Estado(); }
    // Opens a file as a double click on it in the list does.
    void ElegirFichero(const QString &ruta);
    // The folder the lists show.
    QString Carpeta() const;
    void setCarpeta(const QString &carpeta);
    // One tick of the reading timer (public so tests can step it).
    void Dispa_Timer();

    QTreeView *Dirs;
    QListView *ListaFi;
    QGroupBox *Frame1;
    QRadioButton *BorrPrevio;
    QRadioButton *Acumular;
    QPushButton *Haz;
    QPushButton *Alto;
    QPushButton *Salida;
    QLabel *mensaje;
    QLabel *Label2;
    QLabel *Conta;
    QLabel *Label3;
    QLabel *CodAct;
    QTimer *Dispa;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void PonerEstado();
    void Haz_Click();
    void Alto_Click();
    void Salida_Click();
    void ListaFi_Elegir();

    QFileSystemModel *m_carpetas;
    QFileSystemModel *m_ficheros;
    ImportacionPLU::Importacion m_imp;
};
