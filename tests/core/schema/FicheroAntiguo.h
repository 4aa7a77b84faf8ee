#pragma once
// Turning a current file back into files of older schemas: each helper
// takes away what one upgrade step adds, and esquemaAntiguo takes away all
// of it at once (the schema before every step).

#include "BaseNueva.h"

inline void quitarColumnas(BaseDatos &db,
                           const QString &tabla,
                           const QStringList &columnas,
                           const QString &relacion = {})
{
    Esquema::DefTabla t = Esquema::leerTabla(db, tabla);
    for (const QString &c : columnas)
        t.quitar(c);
    if (!relacion.isEmpty())
        t.restricciones.removeIf([&](const QString &r) { return r.contains(relacion); });
    Esquema::reconstruir(db, t);
}

inline void
definir(BaseDatos &db, const QString &tabla, const QString &columna, const QString &definicion)
{
    Esquema::DefTabla t = Esquema::leerTabla(db, tabla);
    t.columna(columna)->definicion = definicion;
    Esquema::reconstruir(db, t);
}

// Puts old fields in place of new ones, at the same position.
inline void sustituir(BaseDatos &db,
                      const QString &tabla,
                      const QStringList &nuevas,
                      const std::vector<Esquema::Columna> &viejas)
{
    Esquema::DefTabla t = Esquema::leerTabla(db, tabla);
    const int p = t.posicion(nuevas.first());
    for (const QString &c : nuevas)
        t.quitar(c);
    int i = p;
    for (const auto &c : viejas)
        t.insertar(i++, c);
    Esquema::reconstruir(db, t);
}

// A file before the warehouses: no stock tables, no warehouse fields, and
// (as their later steps come after) no origin of delivery notes and no
// receiving warehouse of orders.
inline void sinStock(BaseDatos &db)
{
    quitarColumnas(db, u"ALBA_CAB"_s, {u"Origen"_s});
    quitarColumnas(db, u"PEDI_CAB"_s, {u"AlmDestino"_s}, u"AlmPedDst"_s);
    db.Execute(u"DROP TABLE MovsAlm"_s);
    quitarColumnas(db, u"GRUPOS"_s, {u"Almacen"_s}, u"AlmGpo"_s);
    quitarColumnas(db, u"ALBA_CAB"_s, {u"Almacen"_s}, u"AlmAlb"_s);
    quitarColumnas(db, u"PEDI_CAB"_s, {u"Almacen"_s}, u"AlmPed"_s);
    db.Execute(u"DROP TABLE ALMACEN"_s);
}

inline void sinReglaMESS_R(BaseDatos &db)
{
    db.Execute(u"DROP TRIGGER \"BZAS:MESS_R:alta\""_s);
    db.Execute(u"DROP TRIGGER \"BZAS:MESS_R:cambio\""_s);
}

// The ticket flags before TK_FLAGS: five yes/no fields in its place.
inline void banderasSueltas(BaseDatos &db)
{
    std::vector<Esquema::Columna> viejas;
    for (const char16_t *c : {u"TK_FCHA", u"TK_HORA", u"TK_DESC", u"TK_CAMB", u"TK_IVAS"})
        viejas.push_back({QString::fromUtf16(c), u"BOOLEAN"_s});
    sustituir(db, u"GRUPOS"_s, {u"TK_FLAGS"_s}, viejas);
}

// Label text sets numbered, as files were before sets were named by text.
inline void juegosDeTextosNumerados(BaseDatos &db)
{
    definir(db, u"ETIQUETAS"_s, u"SETTXT"_s, u"SMALLINT"_s);
    definir(db, u"TEXTOSETQ"_s, u"CODSET"_s, u"SMALLINT NOT NULL"_s);
}

// The schema before every upgrade step, the stock still in PLUSES, the
// line queries with their row key first and no relation from the notes to
// their lines.
inline void esquemaAntiguo(BaseDatos &db)
{
    db.Execute(u"DELETE FROM PLUSES WHERE CODPLU IN (1, 2)"_s);
    quitarColumnas(db, u"OFERTAS"_s, {u"borrado"_s});
    quitarColumnas(db, u"GRUPOS"_s, {u"EnLinea"_s});
    sinStock(db);
    db.Execute(u"DROP VIEW STOCKPLU"_s);
    for (const char16_t *c : {u"STK_INI", u"ENTRADA", u"SALIDA"})
        db.Execute(u"ALTER TABLE PLUSES ADD COLUMN %1 INTEGER"_s.arg(QString::fromUtf16(c)));
    for (const char16_t *c : {u"CON", u"PES", u"IMP", u"SCO"})
        definir(db, u"TOTOPHOR"_s, QString::fromUtf16(c), u"INTEGER"_s);
    Esquema::ponerSqlConsulta(
        db,
        u"QLININV"_s,
        u"SELECT NUMINV, INVE_LIN.SECCION, CODIGO, NOMPLU, UNIDS, PESO, COSTE, 0 AS IMPORTE, "
        "CADA FROM INVE_LIN LEFT JOIN PLUSES ON (INVE_LIN.CODIGO = PLUSES.CODPLU) AND "
        "(INVE_LIN.SECCION = PLUSES.SECCION)"_s);
    sustituir(db, u"GRUPOS"_s, {u"TIPO"_s, u"ADDR"_s}, {{u"ZU4RI"_s, u"SMALLINT"_s}});
    quitarColumnas(db, u"BZAS"_s, {u"ADDR"_s});
    db.Execute(u"DROP INDEX \"PLUSES:CodBarExt\""_s);
    quitarColumnas(db, u"PLUSES"_s, {u"CodBarExt"_s});
    quitarColumnas(db, u"SECCS"_s, {u"IVAs"_s});
    quitarColumnas(db, u"DEPTS"_s, {u"IVA"_s});
    definir(db, u"GRUPOS"_s, u"TELEF"_s, u"VARCHAR(15)"_s);
    sinReglaMESS_R(db);
    banderasSueltas(db);
    QStringList ivd;
    for (int n = 11; n <= 20; ++n)
        ivd << u"IVD%1"_s.arg(n);
    quitarColumnas(db, u"GRUPOS"_s, ivd);
    definir(db, u"BZAS"_s, u"RZSOCIAL"_s, u"VARCHAR(255)"_s);
    quitarColumnas(db, u"ALBA_LIN"_s, {}, u"AlbLin"_s);
    juegosDeTextosNumerados(db);
    for (const auto &[vista, lineas, numero, propias] :
         {std::tuple{
              u"QLINPED"_s, u"PEDI_LIN"_s, u"NUMPED"_s, u"UNIDS, PESO, SERV_UNI, SERV_PES"_s},
          std::tuple{u"QLINALB"_s, u"ALBA_LIN"_s, u"NUMALB"_s, u"UNIDS, PESO, ALBA_LIN.COSTE"_s}})
        Esquema::ponerSqlConsulta(
            db,
            vista,
            u"SELECT %1._rowid_ AS __fila__, %2, %1.SECCION AS SECCION, %1.CODIGO AS CODIGO, "
            "NOMPLU, %3, 0 AS IMPORTE, CADA FROM %1 LEFT JOIN PLUSES ON (%1.CODIGO = "
            "PLUSES.CODPLU) AND (%1.SECCION = PLUSES.SECCION)"_s.arg(lineas, numero, propias));
}
