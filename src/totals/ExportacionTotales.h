#pragma once
// The work of the export window, without the window: writes the periods of
// a list, one section each, to one totals exchange file in the home folder.
// The work is cut into steps driven by Tick: first each total kind of the
// current period is counted, then its lines are written, then the period is
// deleted when asked and the next one is taken. The state decides what a
// tick and each command does:
//
//   0 counting, 1 counted and waiting, 2 writing, 3 held by the user,
//   4 inside one line's writing, 5 deleting the period, 6 all done.
//
// A section reaches the file whole or not at all: the file is rewritten
// into a finished copy beside it (RutaTerminada), which is renamed over it
// when the section is complete (or, for a held export that is given up, as
// far as it was written). With deletion, the period is deleted in one
// commit with a note of the file in EXPORTANDO, and the finished copy is put
// in place after it: a kill at any moment leaves the period either in the
// database and not in the file, or in the file (or in the finished copy the
// note names) and not in the database. TerminarPendientes puts a noted copy
// in place at the next start, and every export does it first. A period with
// a value that does not fit its field is neither written nor deleted; the
// message names the row.

#include "FicheroExp.h"
#include "db/BaseDatos.h"
#include "db/Recordset.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <memory>

class QFile;

class ExportacionTotales : public QObject
{
    Q_OBJECT
public:
    explicit ExportacionTotales(QObject *parent = nullptr);
    ~ExportacionTotales() override;

    // Runs a whole export unattended, back to back, with no message: the
    // periods (numbers), the "QTM" layout or the own, delete after writing,
    // the destination name. True when every period was found, written and
    // (when asked) deleted.
    static bool
    XportRemoto(const QList<qint32> &Periodos, bool Qtm, bool Borrar, const QString &Destino);

    // Takes the periods to export and shows the first; false when it does
    // not exist (or the list is empty), and nothing is taken.
    bool LinkHandle(const QList<qint32> &Periodos);

    // One step of the work: as many as fit in Milisegundos, at least one.
    void Tick(int Milisegundos = 0);

    // The commands.
    void XporYA();
    void TodosOK();
    void TodosKO();
    void Cancelar();
    // Closes a held export's file with what it holds; the window is going.
    void Cerrar();

    // The path the destination name gives, "" for a name that is not a
    // plain file of the home folder; a name without "." gets ".EXP".
    static QString RutaDestino(const QString &Nombre);
    // The finished copy of the file at Ruta before it is put in place.
    static QString RutaTerminada(const QString &Ruta);
    // Puts in place the finished copies that EXPORTANDO notes (an export
    // with deletion killed after its deletion) and clears the notes. False
    // when one could not be put in place; it stays noted.
    static bool TerminarPendientes();

    // Settings the window binds to its controls.
    bool Qtm = false;
    bool Borrar = false;
    QString Destino;
    bool Desatendido = false;

    int Estado() const { return m_estado; }
    bool Corriendo() const { return m_corriendo; }
    bool Terminado() const { return m_terminado; }
    bool Fallo() const { return m_fallo; }
    bool TodosFlag() const { return m_todos; }
    const QList<qint32> &Lista() const { return m_lista; }
    // The current period: kind name, date as shown, description.
    QString TipoTexto() const { return m_tipoTexto; }
    QString FechaTexto() const { return m_fechaTexto; }
    QString Descripcion() const { return m_descr; }
    // The panel's text, and the progress in percent (-1: no progress bar).
    QString Aviso() const { return m_aviso; }
    int Progreso() const;
    int Contar(int TipoTotal) const { return m_cuentas[TipoTotal - 16]; }
    int PorEscribir() const { return m_porEscribir; }
    int Escritas() const { return m_escritas; }
    bool FicheroAbierto() const { return m_fichero != nullptr; }

signals:
    // Anything shown changed (state, texts, progress, timer).
    void Cambio();
    // The window should give the focus to the destination.
    void EnfocarDestino();
    // The window should close.
    void Terminar();

private:
    void PonerEstado(int Estado);
    bool MostrarPeriodo();
    bool AbrirFichero();
    enum class Cierre { Hecho, FalloFichero, FalloBorrado };
    // Puts the written file in place, deleting Periodo first when it is
    // above 0. When the file failed, nothing of it was written; when the
    // deletion failed, neither the file nor the period changed.
    Cierre CerrarFichero(qint32 Periodo = 0);
    // Drops what was written of the file.
    void DescartarFichero();
    void EscribirLinea();
    void ContarTipo();
    void FinPeriodo();
    void SaltarPeriodo();
    void QuitarPrimero();
    void CerrarRecordsets();
    void PonerReloj(bool Encendido);
    // The file could not be opened or written: back to state 1, or, in a
    // run that goes on by itself, the end of the run.
    void FallaFichero(bool Seguir);
    void Cerrarse();
    void Mensaje(int Texto);

    BaseDatos m_db;
    QList<qint32> m_lista;
    int m_estado = 0;
    int m_tipo = 16;
    std::array<Recordset, 6> m_rs;
    // Per kind, the positions of GRUPO, SECCION, CODI, HORA, IMP, SCO, PES
    // and CON in its rows (-1: not there).
    std::array<std::array<int, 8>, 6> m_campos{};
    std::array<int, 6> m_cuentas{};
    std::array<bool, 6> m_contado{};
    int m_porEscribir = 0;
    int m_escritas = 0;
    bool m_todos = false;
    bool m_fallo = false;
    bool m_corriendo = false;
    bool m_terminado = false;
    std::unique_ptr<QFile> m_fichero;
    QString m_ruta; // where m_fichero goes when complete
    int m_tipoPeriodo = 0;
    QDateTime m_desde, m_hasta;
    QString m_tipoTexto, m_fechaTexto, m_descr, m_aviso;
};
