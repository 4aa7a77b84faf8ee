/*
 * Checks that BaseFact gives a file its billing tables, links and list queries. The fixture starts
 * from a database without tables, and CrearTablasNuevas then meets nothing, tables of an older
 * shape, or half of a header and detail pair. The results are read through the fixture's own
 * handle, which stays open while BaseFact works on the same file. Two tests repeat the call and
 * compare dumps, since a second run must change nothing; others check the totals worked out by the
 * queries and the cascades between documents.
 */
#include "schema/BaseFact.h"
#include "BaseNueva.h"

namespace {

class Facturacion : public BaseNueva
{
protected:
    void SetUp() override
    {
        BaseNueva::SetUp();
        // Makes the file without calling crear(), so BaseFact finds none of its tables unless a
        // test adds them.
        db = DBEngine::CreateDatabase(GLOB740::RutaBD);
    }
    void crearTablas()
    {
        // Opens the default file and lets go of it on return, so each call acts like a new start.
        BaseFact f;
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(f.abierta());
        f.CrearTablasNuevas();
    }
    // The :: is needed because this member hides the free function of the same name.
    QStringList filas(const QString &sql) { return ::filas(db, sql); }
    // Gives the declared type, a space and the default. A field with no default leaves the space
    // at the end, as in "BOOLEAN ", and a missing field gives a null string.
    QString tipo(const QString &tabla, const QString &campo)
    {
        Recordset rs = db.OpenRecordset(
            u"SELECT type, dflt_value FROM pragma_table_info(?) WHERE name=?"_s, {tabla, campo});
        return rs.Eof() ? QString() : rs[u"type"].toString() + u' ' + rs[u"dflt_value"].toString();
    }
    BaseDatos db;
};

TEST_F(Facturacion, UnFicheroSinFacturacionLaRecibeEntera)
{
    crearTablas();
    for (const char16_t *t : {u"Cliente",
                              u"AlbaranVentaCabecera",
                              u"AlbaranVentaDetalle",
                              u"FacturaVentaCabecera",
                              u"FacturaVentaDetalle"})
        EXPECT_TRUE(db.ExisteTabla(QString::fromUtf16(t)));
    // Each link is looked up in the table that holds the foreign key: details point to their
    // header, headers to the client.
    for (const auto &[t, r] : {std::pair{u"AlbaranVentaDetalle", u"relAlbaran"},
                               std::pair{u"FacturaVentaDetalle", u"relFactura"},
                               std::pair{u"AlbaranVentaCabecera", u"relCliAlb"},
                               std::pair{u"FacturaVentaCabecera", u"relCliFac"}})
        EXPECT_TRUE(Esquema::existeRelacion(db, QString::fromUtf16(t), QString::fromUtf16(r)));
    EXPECT_EQ(Esquema::sqlConsulta(db, u"ListaFacturas"_s), BaseFact::SqlListaFacturas());
    EXPECT_EQ(Esquema::sqlConsulta(db, u"ListaBasesImponibles"_s), BaseFact::SqlBasesImponibles());
    EXPECT_EQ(Esquema::sqlConsulta(db, u"ListaAlbaranes"_s), BaseFact::SqlListaAlbaranes());
    // In a table made from nothing Serie is SMALLINT; added to an older table it becomes INTEGER,
    // as the upgrade test below expects.
    EXPECT_EQ(tipo(u"FacturaVentaCabecera"_s, u"Serie"_s), u"SMALLINT 0"_s);
    EXPECT_EQ(tipo(u"AlbaranVentaCabecera"_s, u"sFac"_s), u"SMALLINT 0"_s);
    EXPECT_EQ(tipo(u"Cliente"_s, u"UsaREq"_s), u"BOOLEAN "_s);
    // The index is called Numero but covers three fields, so the same number can occur in several
    // series.
    EXPECT_EQ(db.CamposIndice(u"FacturaVentaDetalle"_s, u"Numero"_s),
              (QStringList{u"Serie"_s, u"Numero"_s, u"Linea"_s}));
}

TEST_F(Facturacion, UnaSegundaLlamadaNoCambiaNada)
{
    crearTablas();
    // Rows go in between the two calls, so that the second one has data it could spoil. The client
    // comes before the note and the note before its line, as the links require.
    db.Execute(u"INSERT INTO Cliente (Codigo, Nombre) VALUES (1, 'Bar Pepe')"_s);
    db.Execute(u"INSERT INTO AlbaranVentaCabecera (Numero, Cliente) VALUES (1, 1)"_s);
    db.Execute(u"INSERT INTO AlbaranVentaDetalle (Numero, Linea, Cantidad) VALUES (1, 1, 5)"_s);
    const QStringList antes = volcado(db);
    crearTablas();
    EXPECT_EQ(volcado(db), antes);
    EXPECT_EQ(filas(u"SELECT Numero, Linea, Cantidad, Bultos FROM AlbaranVentaDetalle"_s),
              QStringList{u"1|1|5|0"_s})
        << "empty containers become 0";
}

TEST_F(Facturacion, TablasAntiguasSeTraenAlDiaConSusFilas)
{
    // Builds tables without series and without links to the client. Note 1 is billed on invoice 44
    // and note 2 is still pending, which the upgrade has to tell apart.
    ejecutar(
        db,
        {
            "CREATE TABLE Cliente (Codigo INTEGER NOT NULL, Nombre VARCHAR(50))",
            "CREATE UNIQUE INDEX \"Cliente:Codigo\" ON Cliente (Codigo)",
            "CREATE TABLE AlbaranVentaCabecera (Numero INTEGER NOT NULL, Fecha DATETIME, "
            "Cliente INTEGER, Factura INTEGER, Observaciones TEXT)",
            "CREATE UNIQUE INDEX \"AlbaranVentaCabecera:Numero\" ON AlbaranVentaCabecera (Numero)",
            "CREATE TABLE AlbaranVentaDetalle (Numero INTEGER NOT NULL, Linea SMALLINT NOT NULL, "
            "Cantidad INTEGER, CanStock INTEGER, Precio INTEGER, Cada SMALLINT, CONSTRAINT "
            "\"relAlbaran\" FOREIGN KEY (\"Numero\") REFERENCES \"AlbaranVentaCabecera\" "
            "(\"Numero\") ON UPDATE CASCADE ON DELETE CASCADE)",
            "CREATE TABLE FacturaVentaCabecera (Numero INTEGER NOT NULL, Fecha DATETIME, "
            "Cliente INTEGER, Pagado DOUBLE)",
            "CREATE UNIQUE INDEX \"FacturaVentaCabecera:Numero\" ON FacturaVentaCabecera (Numero)",
            "CREATE TABLE FacturaVentaDetalle (Numero INTEGER NOT NULL, Linea SMALLINT NOT NULL, "
            "Importe DOUBLE, pIVA REAL, CONSTRAINT \"relFactura\" FOREIGN KEY (\"Numero\") "
            "REFERENCES \"FacturaVentaCabecera\" (\"Numero\") ON UPDATE CASCADE ON DELETE "
            "CASCADE)",
            "CREATE UNIQUE INDEX \"FacturaVentaDetalle:Numero\" ON FacturaVentaDetalle (Numero, "
            "Linea)",
            "INSERT INTO Cliente VALUES (1, 'Bar Pepe')",
            "INSERT INTO AlbaranVentaCabecera VALUES (1, NULL, 1, 44, 'facturado')",
            "INSERT INTO AlbaranVentaCabecera VALUES (2, NULL, 1, NULL, 'pendiente')",
            "INSERT INTO FacturaVentaCabecera VALUES (44, NULL, 1, 10)",
            "INSERT INTO FacturaVentaDetalle VALUES (44, 1, 100, 21)",
            "INSERT INTO FacturaVentaDetalle VALUES (44, 2, 50, 10)",
        });
    crearTablas();
    EXPECT_EQ(tipo(u"Cliente"_s, u"UsaREq"_s), u"INTEGER "_s)
        << "added to an older table: a number";
    EXPECT_EQ(filas(u"SELECT Codigo, UsaREq, Descuento FROM Cliente"_s), QStringList{u"1|0|0"_s});
    // A billed note gets series 0, the one its invoice moves into. The pending note keeps NULL, so
    // it does not look billed.
    EXPECT_EQ(filas(u"SELECT Numero, sFac FROM AlbaranVentaCabecera ORDER BY Numero"_s),
              (QStringList{u"1|0"_s, u"2|"_s}));
    EXPECT_EQ(tipo(u"FacturaVentaCabecera"_s, u"Serie"_s), u"INTEGER 0"_s);
    // Invoice 44 keeps its number and joins series 0; the new amounts start at 0.
    EXPECT_EQ(filas(u"SELECT Serie, Numero, Descuento, ImporteEnvases FROM FacturaVentaCabecera"_s),
              QStringList{u"0|44|0|0"_s});
    // The old unique index was on Numero alone and would refuse the same number in a second
    // series, so it has to be rebuilt with Serie in front.
    EXPECT_EQ(db.CamposIndice(u"FacturaVentaCabecera"_s, u"Numero"_s),
              (QStringList{u"Serie"_s, u"Numero"_s}));
    EXPECT_EQ(db.CamposIndice(u"FacturaVentaDetalle"_s, u"Numero"_s),
              (QStringList{u"Serie"_s, u"Numero"_s, u"Linea"_s}));
    EXPECT_TRUE(Esquema::existeRelacion(db, u"AlbaranVentaCabecera"_s, u"relCliAlb"_s));
    // relFactura now joins both fields: a line of another series has no header.
    EXPECT_EQ(
        numeroDeError([&] {
            // Invoice 44 exists in series 0 only. The old link on Numero alone would have taken
            // this line.
            db.Execute(
                u"INSERT INTO FacturaVentaDetalle (Serie, Numero, Linea) VALUES (1, 44, 3)"_s);
        }),
        3201);
    // The invoice: base 150; net 150; VAT 21 + 5; no surcharge.
    EXPECT_EQ(filas(u"SELECT Serie, Numero, Nombre, Neto, IVA, REq FROM ListaFacturas"_s),
              QStringList{u"0|44|Bar Pepe|150|26|0"_s});
    // The upgraded file must count as up to date too, not only one made from nothing.
    const QStringList antes = volcado(db);
    crearTablas();
    EXPECT_EQ(volcado(db), antes);
}

TEST_F(Facturacion, ConsultasDeTotales)
{
    crearTablas();
    // The client's discount is 5 and the invoice's is 10, so the result shows which one each query
    // takes.
    ejecutar(
        db,
        {
            "INSERT INTO Cliente (Codigo, Nombre, UsaREq, Descuento) VALUES (1, 'Bar Pepe', 1, 5)",
            "INSERT INTO FacturaVentaCabecera (Serie, Numero, Cliente, Pagado, Descuento, "
            "DesctoPP) "
            "VALUES (0, 1, 1, 0, 10, 0)",
            "INSERT INTO FacturaVentaDetalle (Serie, Numero, Linea, Importe, pIVA, pREq, Bultos, "
            "Envase) "
            "VALUES (0, 1, 1, 33.33, 21, 5.2, 2, 150)",
            "INSERT INTO AlbaranVentaCabecera (Numero, Cliente, DesctoPP) VALUES (7, 1, 0)",
            // 1500 g at 8.00 per kg, 10 % off; 3 units at 1.20, one of them not yet in stock
            "INSERT INTO AlbaranVentaDetalle (Numero, Linea, Precio, Cada, Cantidad, CanStock, "
            "Descuento, Bultos, Envase) VALUES (7, 1, 800, 0, 1500, 1500, 10, 1, 30)",
            "INSERT INTO AlbaranVentaDetalle (Numero, Linea, Precio, Cada, Cantidad, CanStock, "
            "Descuento, Bultos, Envase) VALUES (7, 2, 120, 2, 3, 2, 0, 0, 0)",
        });
    // Net = int(33.33 * 90 + 0.5) / 100 = 30; VAT = int(30 * 21 + 0.5) / 100 = 6.3;
    // surcharge = int(30 * 5.2 + 0.5) / 100 = 1.56; containers 300 / 100.
    Recordset f = db.OpenRecordset(u"SELECT sEnvases, Neto, IVA, REq FROM ListaFacturas"_s);
    // 2 containers at 150 make 300, which the invoice list gives as 3.00.
    EXPECT_DOUBLE_EQ(f[u"sEnvases"].toDouble(), 3.0);
    // 33.33 * 90 is 2999.7; adding 0.5 and cutting gives 3000, so 30.00. This uses the invoice's
    // discount of 10, not the client's 5.
    EXPECT_DOUBLE_EQ(f[u"Neto"].toDouble(), 30.0);
    EXPECT_DOUBLE_EQ(f[u"IVA"].toDouble(), 6.3);
    EXPECT_DOUBLE_EQ(f[u"REq"].toDouble(), 1.56);
    // Goods: 1500 * 800 / 1000 * 0.9 + 3 * 120 = 1080 + 360.
    Recordset a = db.OpenRecordset(
        u"SELECT Numero, Descuento, ImpEnvases, Importe, stock, nlin FROM ListaAlbaranes"_s);
    // The insert gives the note no discount, so the 5 can only be the client's.
    EXPECT_EQ(a[u"Descuento"].toInt(), 5);
    // 1 container at 30. Unlike the invoice list, this one does not divide by 100.
    EXPECT_EQ(a[u"ImpEnvases"].toInt(), 30);
    EXPECT_DOUBLE_EQ(a[u"Importe"].toDouble(), 1440.0);
    EXPECT_EQ(a[u"stock"].toInt(), 1);
    EXPECT_EQ(a[u"nlin"].toInt(), 2);
}

TEST_F(Facturacion, CascadasDeLosDocumentos)
{
    crearTablas();
    ejecutar(db,
             {
                 "INSERT INTO Cliente (Codigo) VALUES (1)",
                 "INSERT INTO AlbaranVentaCabecera (Numero, Cliente) VALUES (1, 1)",
                 "INSERT INTO AlbaranVentaDetalle (Numero, Linea) VALUES (1, 1)",
                 "INSERT INTO FacturaVentaCabecera (Serie, Numero, Cliente) VALUES (0, 1, 1)",
                 "INSERT INTO FacturaVentaDetalle (Serie, Numero, Linea) VALUES (0, 1, 1)",
             });
    // A client with documents cannot be deleted: this link refuses with 3200 and does not cascade.
    EXPECT_EQ(numeroDeError([&] { db.Execute(u"DELETE FROM Cliente"_s); }), 3200);
    // A change of code does cascade, so both headers follow the client to 2.
    db.Execute(u"UPDATE Cliente SET Codigo=2"_s);
    EXPECT_EQ(
        filas(
            u"SELECT Cliente FROM AlbaranVentaCabecera UNION ALL SELECT Cliente FROM FacturaVentaCabecera"_s),
        (QStringList{u"2"_s, u"2"_s}));
    // Deleting the headers must take their lines along, as the counts below show.
    db.Execute(u"DELETE FROM AlbaranVentaCabecera"_s);
    db.Execute(u"DELETE FROM FacturaVentaCabecera"_s);
    EXPECT_EQ(filas(u"SELECT count(*) FROM AlbaranVentaDetalle"_s), QStringList{u"0"_s});
    EXPECT_EQ(filas(u"SELECT count(*) FROM FacturaVentaDetalle"_s), QStringList{u"0"_s});
    // Nothing points to the client any more, so the delete refused above now goes through.
    db.Execute(u"DELETE FROM Cliente"_s);
}

TEST_F(Facturacion, SinFicheroNoHaceNadaYLaMitadDeUnParFalla)
{
    // A null path and the path of a missing file both leave the object closed. CrearTablasNuevas
    // must then return without an error and without making the file.
    for (const QString &ruta : {QString(), carpeta.ruta(u"NOHAY.MDB"_s)}) {
        BaseFact f(ruta);
        EXPECT_FALSE(f.abierta());
        f.CrearTablasNuevas();
    }
    EXPECT_FALSE(QFile::exists(carpeta.ruta(u"NOHAY.MDB"_s)));
    // Makes a header table without its detail table, a state that is neither new nor old.
    db.Execute(
        u"CREATE TABLE AlbaranVentaCabecera (Numero INTEGER, Fecha DATETIME, Cliente INTEGER)"_s);
    BaseFact f;
    EXPECT_EQ(numeroDeError([&] { f.CrearTablasNuevas(); }), 3078);
    // The call must stop before it adds the missing half.
    EXPECT_FALSE(db.ExisteTabla(u"AlbaranVentaDetalle"_s));
}

} // namespace
