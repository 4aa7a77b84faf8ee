#pragma once
// The work of the import window, without the window: reads a totals
// exchange file section by section into periods. The state decides what a
// tick and each command does:
//
//   0 choose a file, 1 a header read and waiting, 2 importing, 3 stop
//   asked, 4 stopped, 5 end of file, 6 a line or header not recognised
//   or a value past its limit (FicheroExp::Cabe; the message names its line),
//   7 the period could not be deleted or created, 8 deleting the period.
//
// Each section is one transaction, with the deletion or creation of its
// period and, for a period that already existed, the taking back of its
// accumulations and stock before its lines and their redoing after: it is
// committed at the next header or at the end of the file, and rolled back
// by a bad line or a stop, so a section is never half stored. While a
// section is open it is marked as a TransaccionLarga, so that the rollback
// of a stop takes nothing another component wrote.

#include "FicheroExp.h"
#include "FicheroTexto.h"
#include "db/BaseDatos.h"
#include "db/DBEngine.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>

class ImportacionTotales : public QObject
{
    Q_OBJECT
public:
    explicit ImportacionTotales(QObject *parent = nullptr);
    ~ImportacionTotales() override;

    // Opens the file and reads its first header: state 1, or 6 when it has
    // none; a file that cannot be opened gives message 10428 and state 0.
    void AbrirFichero(const QString &Ruta);
    // Imports the period of the header read (state 1 only; any other state
    // goes back to 0); with the import-all flag, every following one too.
    void Haz();
    void hazTodos();
    // Stops: in state 2 the next tick stops; otherwise back to state 0.
    void Alto();
    // Reads lines for Milisegundos, at least one.
    void Tick(int Milisegundos = 0);
    // Ends the work: a section under way is rolled back, the file closed.
    void Cerrar();

    // Chosen by the window: delete an existing period first ("Borrarlo")
    // rather than add to it ("Acumularlo").
    bool BorrPrevio = true;

    int Estado() const { return m_estado; }
    bool Corriendo() const { return m_corriendo; }
    bool FicheroAbierto() const { return m_fichero.Abierto(); }
    // The header read: description, limits, period kind, the existing
    // period's number (-1 when there is none).
    QString Descripcion() const { return m_cab.Descr; }
    QDateTime Desde() const { return m_cab.Desde; }
    QDateTime Hasta() const { return m_cab.Hasta; }
    int TipoPeriodo() const { return m_tipoPeriodo; }
    qint32 Periodo() const { return m_periodo; }
    bool Existe() const { return m_existe; }
    // Totals lines stored since the file was opened; the kind and code of
    // the last one, the code zero-filled to its shown width.
    qint32 Lineas() const { return m_lineas; }
    int TipoActual() const { return m_tipoActual; }
    QString CodigoActual() const { return m_codigoActual; }
    QString Mensaje() const;

signals:
    void Cambio();

private:
    void PonerEstado(int Estado);
    void PonerReloj(bool Encendido);
    bool LeerSiguiente(QString &Linea);
    bool LeerCabecera(QString &Linea);
    bool GuardarLinea(const QString &Linea);
    // Ends the section under way: committed or rolled back. False when it
    // was to be kept and could not be (it is then rolled back).
    bool CerrarSeccion(bool Guardar);
    void CerrarFichero();

    BaseDatos m_db;
    FicheroTexto::Lector m_fichero;
    int m_estado = 0;
    // In state 6, the number of the line (from 1) whose value, or its sum
    // with the stored one, does not fit; 0 for a line not recognised.
    qint64 m_lineaNoCabe = 0;
    bool m_corriendo = false;
    bool m_todos = false;
    FicheroExp::Cabecera m_cab;
    int m_tipoPeriodo = 0;
    qint32 m_periodo = -1;
    bool m_existe = false;
    qint32 m_lineas = 0;
    int m_tipoActual = 0;
    QString m_codigoActual;
    // A section's transaction is open; what the existing period had
    // accumulated, to redo at the end of the section.
    bool m_seccion = false;
    // The section's transaction lives across ticks, with events running in
    // between: the other writers wait while it is open.
    std::optional<TransaccionLarga> m_larga;
    bool m_reacumular = false;
    bool m_semana = false, m_mes = false, m_anno = false;
    int m_stock = 0;
};
