#pragma once
// What a scale (Balanza) and a cash register (Registradora) share: the
// fields of a BZAS row that both hold, and the members the group and the
// option windows reach on a device of either kind (Numero, tipo, Texto,
// LetValues, GetValues).

#include "obPublici.h"
#include "obTeclado.h"

#include <QString>
#include <QVariant>

class Recordset;
namespace TextoDispositivo {
class Escritor;
class Lector;
} // namespace TextoDispositivo

class Dispositivo
{
public:
    virtual ~Dispositivo() = default;

    // Device number within the group (NMBZA), the key in LasBalanzas; may be empty.
    QVariant Numero;
    obTeclado Teclado;
    obPublici Publici;
    QString RazonSo = RazonSocialDefecto(); // ticket header lines
    bool CB_Habil = true;                   // barcode printed on the ticket
    qint16 CB_tpEAN = 2;                    // 0 none, 1 EAN-8, 2 EAN-13
    qint32 CB_pFija = 0;                    // fixed part of the barcode
    QString CB_Fmato = QStringLiteral("CCCCCCKIIIII");
    bool FG_PrLib = true;  // free price
    bool FG_PrEsp = true;  // special price
    bool FG_Devol = true;  // returns
    bool FG_Abono = true;  // refunds
    bool FG_DcSbt = true;  // subtotal discount
    bool FG_HabDp = false; // departments
    qint16 PL_digEn = 7;   // digits of a PLU code keyed in
    QVariant PL_pFija;     // fixed part of the PLU code; empty for none

    // The model. Setting it loads that model's default keyboard texts.
    qint32 tipo() const { return m_tipo; }
    void setTipo(qint32 m);

    // The clipboard text. Taking one over returns false and changes nothing
    // when the text is not this kind's (silently) or cannot be taken over
    // (after a message).
    virtual QString Texto() const = 0;
    virtual bool setTexto(const QString &texto) = 0;

    // Reads the current row of a BZAS recordset without moving it.
    virtual void LetValues(const Recordset &rs) = 0;
    // Writes into the current row of a BZAS recordset being added or edited;
    // neither moves nor updates it and leaves SUGPO to the group.
    virtual void GetValues(Recordset &rs) const = 0;

    // Six empty ticket header lines "C:0:", each ended by CR LF.
    static QString RazonSocialDefecto();

protected:
    Dispositivo() = default;
    Dispositivo(const Dispositivo &) = default;
    Dispositivo &operator=(const Dispositivo &) = default;

    // The model opens both kinds' clipboard texts. It is stored as it stands:
    // the keyboard texts come from the text, not from the model's defaults.
    void LeerModelo(TextoDispositivo::Lector &l);
    // Both kinds' clipboard texts end alike, from the keyboard block on.
    void EscribirTextoComun(TextoDispositivo::Escritor &e) const;
    void LeerTextoComun(TextoDispositivo::Lector &l);
    // Both kinds' BZAS rows hold the same columns from Teclado on.
    void LeerColumnasComunes(const Recordset &rs);
    void EscribirColumnasComunes(Recordset &rs) const;

    qint32 m_tipo = 0;
};
