/*
 * Runs the viewers' hooks, testing each first because calling an empty std::function throws.
 */
#include "VisoresCaptura.h"

namespace VisoresCaptura {

std::function<void()> RefrescoAbiertas;
std::function<void()> RefrescoCerrados;

void RefrescarAbiertas()
{
    if (RefrescoAbiertas)
        RefrescoAbiertas();
}

void RefrescarCerrados()
{
    if (RefrescoCerrados)
        RefrescoCerrados();
}

} // namespace VisoresCaptura
