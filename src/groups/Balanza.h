#pragma once
// One weighing scale of a scale group (group types 1, 2 and 4): one BZAS row.

#include "Dispositivo.h"

#include <array>

class Balanza : public Dispositivo
{
public:
    Balanza();

    // Label format held in position i, 11 to 20; empty for none.
    // Any other position throws the subscript-out-of-range error.
    QString Formato(int i) const;
    void setFormato(int i, const QString &f);
    // Mode (0 to 4) and operation of cassette i, 1 to 3; any other i throws.
    qint16 CassModo(int i) const;
    void setCassModo(int i, qint16 v);
    qint16 CassOper(int i) const;
    void setCassOper(int i, qint16 v);

    // The group type the model belongs to: models 1-6 type 1, 7 type 2,
    // 8 type 4, anything else 0.
    qint16 TipoDeGrupo() const;
    static qint16 TipoDeGrupo(qint32 modelo);

    QString Texto() const override;
    bool setTexto(const QString &texto) override;
    void LetValues(const Recordset &rs) override;
    void GetValues(Recordset &rs) const override;

    static inline const QString Cabecera = QStringLiteral("[THIS IS A SCALE]");
    static constexpr int PrimerFormato = 11;
    static constexpr int UltimoFormato = 20;
    static constexpr int NumCassettes = 3;

private:
    struct Cassette
    {
        qint16 modo = 2;
        qint16 oper = 1;
    };

    // Array positions; an index outside the range throws.
    static std::size_t posFormato(int i);
    static std::size_t posCassette(int i);

    std::array<QString, UltimoFormato - PrimerFormato + 1> m_formatos;
    std::array<Cassette, NumCassettes> m_cass;
};
