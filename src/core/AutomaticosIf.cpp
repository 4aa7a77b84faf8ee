/*
 * Gives the do-nothing answers that an implementation overrides piece by piece, and keeps the one
 * registered pointer, which Registrar sets and Actual returns without owning it.
 */
#include "AutomaticosIf.h"

namespace {
AutomaticosIf *&actual()
{
    // A local static is ready at the first call, even one made while other static objects are
    // being set up.
    static AutomaticosIf *a = nullptr;
    return a;
}
} // namespace

bool AutomaticosIf::CargarMacro(const QString &, QVariant &, QVariant &)
{
    return false;
}

void AutomaticosIf::PROCESO(const QVariant &, const QString &, const QString &) {}

void AutomaticosIf::MostrarAutomat(QWidget *) {}

bool AutomaticosIf::ActivarCron(const QString &)
{
    return false;
}

bool AutomaticosIf::EditarCron(QString &, QString &)
{
    return false;
}

bool AutomaticosIf::HayElemPerso() const
{
    return false;
}

bool AutomaticosIf::Nuevo(QString &, QString &, int &)
{
    return false;
}

bool AutomaticosIf::editar(QString &, QString &, int &)
{
    return false;
}

void AutomaticosIf::Registrar(AutomaticosIf *automaticos)
{
    actual() = automaticos;
}

AutomaticosIf *AutomaticosIf::Actual()
{
    return actual();
}
