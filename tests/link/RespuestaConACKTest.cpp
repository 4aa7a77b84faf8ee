// A device's first record may reach the link in the same read as its ACK.
// How the line split the bytes must not change which callback the owner gets.

#include "BancoEnlace.h"

using namespace Qt::StringLiterals;

TEST_F(BancoEnlace, RecordArrivingWithTheAckGoesToTheCallbackOfTheRequest)
{
    const QByteArray ack(1, TramaKLD::ACK);
    abierto(TipoEnlace::GestorKLD);

    // After Pedir: one of the records asked for.
    enlace->Pedir(1, 150, "TOTALES");
    sock->llegan(ack + kld(7, 1, 151, "UNO"));
    EXPECT_EQ(gestor.log, QStringList{u"ReciboKLD 0 bz=1 tk=151 'UNO' 0"_s});
    EXPECT_EQ(sock->acks(), 1);
    EXPECT_EQ(enlace->estado(), EstadoEnlace::Libre);

    // After Enviar: the answer to the record sent.
    gestor.log.clear();
    enlace->Enviar(1, 100, "PLU");
    sock->llegan(ack + kld(8, 1, 100, "OK"));
    EXPECT_EQ(gestor.log, QStringList{u"EnvioKLD 0 bz=1 tk=100 'OK' 0"_s});
}
