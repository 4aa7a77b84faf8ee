#pragma once
// What the article listings' windows share: the department list of a
// section ("NN  Name", then the all-departments entry unless the section
// has exactly one), the section navigator's caption, and the code and name
// range boxes (codes typed as digits, left as seven digits).

#include <QString>
#include <QVariant>

#include <optional>

class BaseDatos;
class NavegadorRegistros;
class QComboBox;
class QEvent;
class QLineEdit;
class Recordset;

namespace RangoArticulos {

// Opens the window's own connection, its PLUSES table in code order and the
// section navigator's SECCS in section order; a database error is shown.
void AbrirTablas(BaseDatos &db, Recordset &plus, NavegadorRegistros *secciones);
// The number before an entry's first two blanks, when it is one.
std::optional<qint64> NumeroEntrada(const QString &entrada);
// Fills lista with the departments of section sec and todos (unless the
// section has exactly one); selects the entry of department dep, or the
// last entry without dep. Database errors are shown; the list keeps what
// was read.
void LlenarDepartamentos(
    BaseDatos &db, QComboBox *lista, int sec, const QString &todos, const QVariant &dep = {});
// "NNN   Name" of the SECCS row the recordset stands on.
QString TextoSeccion(Recordset &secciones);
// In code order the code boxes take the focus and can be typed, the name
// boxes not; in name order the other way round. All four are emptied.
void AplicarOrden(
    bool porCodigo, QLineEdit *des, QLineEdit *has, QLineEdit *desdeStr, QLineEdit *hastaStr);
// A code box left: its number as seven digits, anything else emptied.
void CodigoDejado(QLineEdit *caja);
// The whole number a box holds (blanks around it allowed), when it is one.
std::optional<qint64> NumeroCaja(const QLineEdit *caja);
// Whether e is a key press of one character that a code box refuses.
bool TeclaRechazada(QEvent *e);
// The section the navigator stands on, 0 when it stands on none.
int SeccionActual(NavegadorRegistros *secciones);
// Shows section ss in the navigator (the current one stays when it is
// missing); a database error is shown.
void IrASeccion(NavegadorRegistros *secciones, int ss);
// The navigator moved: its caption follows the section and the code boxes
// are emptied. The section it stands on, or nothing (empty caption) when
// it stands on none.
std::optional<int> SeccionMovida(NavegadorRegistros *secciones, QLineEdit *des, QLineEdit *has);

} // namespace RangoArticulos
