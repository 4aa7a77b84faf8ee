#pragma once
// Backup and restore of the database: the user chooses the database file the
// program works on and the file that receives its backup, makes the backup
// and restores it. The configuration portal opens it, modeless and owned by
// the portal.

#include <QPointer>
#include <QWidget>

#include <functional>

class BaseDatos;
class QFrame;
class QLabel;
class QPushButton;

class gesBackup : public QWidget
{
    Q_OBJECT
public:
    // The loaded window, or nullptr.
    static gesBackup *Existente();
    // Makes the portal's backup button open the window.
    static void Registrar();
    // What starts the on-line captures again from the database in use (the
    // start-up's capture service); a restore calls it for the captures it
    // suspended, whatever its outcome.
    static void setArrancarCapturas(std::function<void()> arrancar);

    explicit gesBackup(QWidget *parent = nullptr);

    QLabel *lbBase;
    QLabel *PanDb;
    QPushButton *CambiarBase;
    QLabel *lbBack;
    QLabel *PanBack;
    QPushButton *CambiarBack;
    QPushButton *backup;
    QPushButton *Restore;
    QLabel *rotulo1;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool ElegirBaseDatos();
    bool ElegirCopia();
    QString filtro() const;
    void backup_Click();
    void Restore_Click();
    void restaurar();
    // Runs a copy on the database shown in PanDb under the hourglass; on an
    // error its text in a critical message box, and false.
    bool copiar(const std::function<void(BaseDatos &db)> &copia);

    bool m_colocada = false;
    static QPointer<gesBackup> s_instancia;
};
