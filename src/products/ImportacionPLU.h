#pragma once
// Import of PLU files (".PLU"): Windows-1252 text whose lines end with CR LF,
// LF or a lone CR (FicheroTexto's one rule), each line one PLU in fixed
// columns, 193 characters (layout A, every price) or 76 (layout B, the base
// price only). An empty line is skipped; a line of any other length stops the reading. The reading
// runs in steps (ticks) so the window stays responsive and can be stopped; each step writes its
// lines in one transaction.
//
// States: 0 waiting for a file, 1 file open and ready, 2 reading, 3 stop
// asked, 4 stopped by the user, 5 finished, 6 error (a file that cannot be
// opened, a line not recognised or not stored; the lines before it stay
// stored).

#include "FicheroTexto.h"
#include "db/BaseDatos.h"
#include "db/Recordset.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace ImportacionPLU {

inline constexpr int LargoA = 193;
inline constexpr int LargoB = 76;

// The fields of one line. Numbers are read as written (Val); section and
// code rounded to whole numbers. Storing checks that each fits its column
// (16 bits for section, unit, department and format, 32 for the rest).
struct LineaPLU
{
    bool layoutA = true;
    double seccion = 0;
    double codigo = 0;
    QString nombre;
    double cada = 0;
    double coste = 0;
    // Price p of tariff t at t + 8 p; layout B gives only element 0.
    std::array<double, 24> precios{};
    double depto = 0;
    double formato = 1;
};

// The fields of a line without its end, or nothing when its length is
// neither 193 nor 76.
std::optional<LineaPLU> LeerLinea(const QByteArray &linea);

// Writes the columns of a new PLU that no line gives into the pending
// AddNew of Rs.
void ValoresNuevos(Recordset &Rs);

// Stores one line on Rs (PLUSES on its primary key). An existing PLU is
// overwritten when sobreescribir, and then its marks are cleared so the
// new values go out; otherwise it is left as it is (the line still counts).
// The section of every PLU written is noted for sending.
// False when the line is not recognised or the table refuses it (nothing
// of it stored); a failure of the database or the disk (ErrorBD::deLaBase)
// is let out. nombre gets the name of the PLU written.
bool ImportarLinea(Recordset &Rs, const QByteArray &linea, bool sobreescribir, QString *nombre);

class Importacion
{
public:
    Importacion();

    int Estado() const { return m_estado; }
    qint64 Procesados() const { return m_procesados; }
    // Name of the PLU last written ("" after states 0, 5 and 6 begin).
    QString Actual() const { return m_actual; }
    // In state 6, the engine's text when the database or the disk stopped
    // the reading; "" when a line was not recognised.
    QString Causa() const { return m_causa; }

    // Overwrite PLUs that exist ("Sobreescribirlo"), or keep them.
    bool sobreescribir = true;
    // How long a tick reads lines, in milliseconds; 0 reads one line.
    int presupuestoMs = 20;

    // Opens a chosen file: state 1, or 6 when it cannot be opened.
    void AbrirFichero(const QString &ruta);
    // The start and stop buttons; true when the reading should tick.
    bool Haz();
    void Alto();
    // One step of the reading; true while more ticks are wanted.
    bool Tick();
    // Closes the file and the table (the window unloads).
    void Cerrar();

private:
    void PonerEstado(int s);
    void cerrarFichero();

    int m_estado = 0;
    qint64 m_procesados = 0;
    QString m_actual;
    QString m_causa;
    FicheroTexto::Lector m_lector;
    BaseDatos m_db;
    Recordset m_tabla;
};

} // namespace ImportacionPLU
