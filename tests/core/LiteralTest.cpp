/*
 * Checks the tables that turn numeric codes into verbs and names, and the way back from a transfer
 * verb to its task kind. The first case walks through all the kinds and reads each verb back, so
 * two kinds sharing a verb would be noticed. The second picks codes at the edges and gaps of the
 * tables, where an empty text is the answer for a code without an entry.
 */
#include "Literal.h"

#include <gtest/gtest.h>

namespace {

TEST(Literal, EveryTransferVerbReadsBackToItsKind)
{
    int verbos = 0;
    // Runs past both ends, so codes below 1 and above 23 are tried as well as the gap from 12 to
    // 15.
    for (int tipo = -1; tipo <= 30; ++tipo) {
        const QString verbo = LITERAL::VerboTarea(tipo);
        const bool existe = (tipo >= 1 && tipo <= 11) || (tipo >= 16 && tipo <= 23);
        EXPECT_EQ(!verbo.isEmpty(), existe) << tipo;
        if (existe) {
            EXPECT_EQ(LITERAL::TareaDeVerbo(verbo), tipo) << verbo.toStdString();
            ++verbos;
        }
    }
    // 11 kinds from 1 to 11 and 8 from 16 to 23.
    EXPECT_EQ(verbos, 19);
    EXPECT_EQ(LITERAL::VerboTarea(8), QStringLiteral("TX_ETIQ"));
    EXPECT_EQ(LITERAL::TareaDeVerbo(QStringLiteral("TX_ETIQ")), 8);
    EXPECT_EQ(LITERAL::TareaDeVerbo(QStringLiteral("TX_CERR")), 9);
    // The match is exact: lower case or a stray space is enough to be refused. 0 can stand for "no
    // such verb" because no kind has that number.
    for (const char *otro : {"txplus", " TXPLUS", "TXPLUS ", "", "TAREA"})
        EXPECT_EQ(LITERAL::TareaDeVerbo(QString::fromLatin1(otro)), 0) << otro;
}

TEST(Literal, TablesAndTheirGaps)
{
    struct Caso
    {
        // The tables share one signature, so a plain function pointer lets a single loop check
        // them all.
        QString (*tabla)(int);
        int codigo;
        const char16_t *texto;
    };
    // Many rows come in pairs around a boundary: state 8 has a text and 9 has none, while error 3
    // is a hole between 2 and 4. The tables do not all end at the same code: kind 24 has a short
    // name but neither a long name nor a verb.
    for (const Caso &c : {
             Caso{LITERAL::EstadoTarea, 0, u"En espera de ser procesado"},
             Caso{LITERAL::EstadoTarea, 2, u"Estableciendo conexión"},
             Caso{LITERAL::EstadoTarea, 8, u"Interrumpido voluntariamente por el usuario"},
             Caso{LITERAL::EstadoTarea, 9, u""},
             Caso{LITERAL::EstadoTarea, -1, u""},
             Caso{
                 LITERAL::ErrorProceso, 2, u"Grupo de destino no existe o destino mal configurado"},
             Caso{LITERAL::ErrorProceso, 3, u""},
             Caso{LITERAL::ErrorProceso, 4, u"La sesión está ya abierta"},
             Caso{LITERAL::ErrorProceso, 14, u"No había intervalos, o no se pudo abrir el fichero"},
             Caso{LITERAL::ErrorProceso, 15, u""},
             Caso{LITERAL::VerboOrden, 2, u"SESIÓN"},
             Caso{LITERAL::VerboOrden, 4, u"PERIODOS"},
             Caso{LITERAL::VerboOrden, 6, u"NOPER"},
             Caso{LITERAL::VerboOrden, 7, u""},
             Caso{LITERAL::VerboSesion, 2, u"OLVIDAR"},
             Caso{LITERAL::VerboSesion, 4, u""},
             Caso{LITERAL::VerboControl, 1, u"ESPERA"},
             Caso{LITERAL::VerboControl, 2, u""},
             Caso{LITERAL::VerboPeriodo, 5, u"SEL. ULTIMO"},
             Caso{LITERAL::VerboPeriodo, 8, u"SUMAR"},
             Caso{LITERAL::VerboPeriodo, 9, u"DESACUMULAR"},
             Caso{LITERAL::VerboPeriodo, 10, u""},
             Caso{LITERAL::VerboExportar, 1, u"TOTALIZA"},
             Caso{LITERAL::VerboTarea, 12, u""},
             Caso{LITERAL::VerboTarea, 24, u""},
             Caso{LITERAL::NombreCortoTarea, 8, u"Etiquetas"},
             Caso{LITERAL::NombreCortoTarea, 9, u"Cerrandio Tickets"},
             Caso{LITERAL::NombreCortoTarea, 24, u"Rx Dat PLU"},
             Caso{LITERAL::NombreCortoTarea, 15, u""},
             Caso{LITERAL::NombreLargoTarea, 8, u"Formatos de etiqueta"},
             Caso{LITERAL::NombreLargoTarea, 9, u"Cerrar tickets abiertos"},
             Caso{LITERAL::NombreLargoTarea, 23, u"Inventarios"},
             Caso{LITERAL::NombreLargoTarea, 24, u""},
             Caso{LITERAL::NombreTotal, 15, u""},
             Caso{LITERAL::NombreTotal, 16, u"Artículos"},
             Caso{LITERAL::NombreTotal, 21, u"Opers/Hora"},
             Caso{LITERAL::NombreTotal, 22, u""},
             Caso{LITERAL::NombreCampo, 0, u""},
             Caso{LITERAL::NombreCampo, 1, u"PESO"},
             Caso{LITERAL::NombreCampo, 18, u"IMPORTE ALTERNATIVO"},
             Caso{LITERAL::NombreCampo, 19, u""},
         })
        EXPECT_EQ(c.tabla(c.codigo), QString::fromUtf16(c.texto)) << c.codigo;
}

} // namespace
