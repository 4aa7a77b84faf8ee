/*
 * Fills a keyboard's three texts; only the key assignments depend on the model.
 */
#include "obTeclado.h"

#include "TecladosDefault.h"

void obTeclado::setTipo(qint32 m)
{
    m_tipo = m;
    TeclasStr = TecladosDefault::TecladoModelo(m);
    HardPLUsStr = TecladosDefault::HardPluDefecto();
    HardTaraStr = TecladosDefault::TarasDefecto();
}
