// The group model against a database: loading and saving every field, the
// devices of each group type, and saves that fail without leaving anything
// half-written.

#include "Balanza.h"
#include "BaseGrupos.h"
#include "Registradora.h"
#include "TecladosDefault.h"
#include "Utiles.h"
#include "db/ErrorBD.h"

namespace {

GESTTOT::Horario HorarioDePrueba()
{
    GESTTOT::Horario h;
    // The closing minute is the day's index, 20:00 to 20:05, so two days swapped by a save or load
    // would show.
    for (std::size_t d = 0; d < 6; ++d)
        h[d] = GESTTOT::Franja{QTime(8, 30), QTime(20, int(d))};
    return h; // the seventh day closed
}

// A device of the group type with every field away from its default.
std::unique_ptr<Dispositivo> DispositivoDePrueba(int tipoGrupo, int n)
{
    std::unique_ptr<Dispositivo> d;
    // The class follows the group type as it does on loading: cash registers for type 3, scales
    // for the rest.
    if (tipoGrupo == 3) {
        auto r = std::make_unique<Registradora>();
        r->Direccion = 3 + n;
        d = std::move(r);
    } else {
        auto b = std::make_unique<Balanza>();
        // Odd formats get a number and even ones stay empty, so both forms go through a save. For
        // device 1, format 11 holds "12" and format 12 is empty.
        for (int f = 11; f <= 20; ++f)
            b->setFormato(f, f % 2 ? Utiles::IntTexto(f + n) : QString());
        for (int c = 1; c <= 3; ++c) {
            // The modes stay between 0 and 4 and differ between devices: 1, 2, 3 for device 0 and
            // 2, 3, 4 for device 1.
            b->setCassModo(c, qint16((c + n) % 5));
            b->setCassOper(c, qint16(c + 10));
        }
        d = std::move(b);
    }
    // Type 2 needs model 7 and type 4 model 8; the others take 1 + n. This has to come before the
    // keyboard texts are set, because setTipo replaces them with the model's defaults.
    d->setTipo(tipoGrupo == 2 ? 7 : tipoGrupo == 4 ? 8 : 1 + n);
    d->Numero = n;
    d->Teclado.TeclasStr = QStringLiteral("001:%1\r\n").arg(100 + n);
    // The tare list is emptied while the PLU list keeps the model's default, so an empty and a
    // full list are both saved.
    d->Teclado.HardTaraStr.clear();
    d->Publici = obPublici{QStringLiteral("OFERTA %1|").arg(n), 1, qint16(20 + n)};
    d->RazonSo = QStringLiteral("C:1:TIENDA %1\r\nP:0:\r\n").arg(n);
    d->CB_Habil = false;
    d->CB_tpEAN = 1;
    d->CB_pFija = 20 + n;
    d->CB_Fmato.clear();
    d->FG_PrLib = false;
    d->FG_DcSbt = false;
    d->FG_HabDp = true;
    // Five digits leave room for the fixed part set next; with seven, the fixed part would load
    // back as empty.
    d->PL_digEn = 5;
    d->PL_pFija = 12 + n;
    return d;
}

void LlenarGrupo(Grupo &g, qint16 tipoGrupo)
{
    // The type goes first because the setters for operators and departments depend on it: type 2,
    // for one, has ten operator slots.
    g.tipo = tipoGrupo;
    g.seccion = 1;
    g.tarifa = 3;
    g.Almacen = 2;
    // Each group type gets a different access mode, so the four types together cover modes 1 to 4.
    // Mode 2 holds a number and the others text.
    switch (tipoGrupo) {
    case 1:
        g.ModoAcc = 2;
        g.Acceso = 3;
        break;
    case 2:
        g.ModoAcc = 1;
        g.Acceso = QStringLiteral("912345678");
        break;
    case 3:
        g.ModoAcc = 3;
        g.Acceso = QStringLiteral("192.168.1.20:4001");
        break;
    default:
        g.ModoAcc = 4;
        g.Acceso = QStringLiteral("ENLACE|1");
    }
    g.Baudios = 19200;
    g.NumGpo = 7;
    g.EnLinea = true;
    g.TkFch = false;
    g.TkDes = false;
    g.TkEur = true;
    g.TkLog = true;
    // The copy has to be on for the barcode mark below to be kept by a save.
    g.TkCop = true;
    g.TkBCR = true;
    g.TkTpo = 4;
    g.e13pe = QStringLiteral("CCCCCKKIIIII");
    g.e08pe = QStringLiteral("CCKIIII");
    g.e13cu = QStringLiteral("CCCCCCIIIIIK");
    g.e08cu = QStringLiteral("CIIIIIK");
    g.tte = 9;
    g.tco = 11;
    g.bip = false;
    g.sat = false;
    g.prl = false;
    g.HoraComer = HorarioDePrueba();
    // Operator names are looked up only between this call and CierraOperadores.
    g.AbreOperadores();
    g.setCodOperador(1, 5);
    g.setCodOperador(2, 7);
    g.setCodOperador(3, 99); // no such operator
    g.setTraining(2, true);
    g.CierraOperadores();
    // 7.15 checks that the decimals survive; rates 3 and 4 are left as a new group has them.
    g.setTipoIVA(1, 21.0f);
    g.setTipoIVA(2, 7.15f);
    g.setTipoIVA(5, 4.0f);
    // The values stay within VAT types 1 to 5: department 1 gets 2, department 4 gets 5 and
    // department 5 gets 1.
    for (int d = 1; d <= 10; ++d)
        g.setIVADepartam(d, qint16(1 + d % 5));
    // The key is the device's number as text, "0" and "1", the same key that loading uses.
    // Ownership of the device passes to the group.
    for (int n = 0; n < 2; ++n)
        ASSERT_TRUE(g.LasBalanzas.Add(DispositivoDePrueba(tipoGrupo, n), Utiles::IntTexto(n)));
}

void ExpectGruposIguales(const Grupo &a, const Grupo &b)
{
    EXPECT_EQ(a.seccion, b.seccion);
    EXPECT_EQ(a.tarifa, b.tarifa);
    EXPECT_EQ(a.Almacen, b.Almacen);
    // Access is compared as text, so this does not notice a number that comes back as a string;
    // the access test checks the type.
    EXPECT_EQ(a.Acceso.toString(), b.Acceso.toString());
    EXPECT_EQ(a.ModoAcc, b.ModoAcc);
    EXPECT_EQ(a.Baudios, b.Baudios);
    EXPECT_EQ(a.NumGpo, b.NumGpo);
    EXPECT_EQ(a.tipo, b.tipo);
    EXPECT_EQ(a.EnLinea, b.EnLinea);
    // Pointers to members let one loop compare the thirteen flags of both groups.
    const bool Grupo::*tk[] = {&Grupo::TkFch,
                               &Grupo::TkHor,
                               &Grupo::TkDes,
                               &Grupo::TkCam,
                               &Grupo::TkIVA,
                               &Grupo::TkEur,
                               &Grupo::TkIng,
                               &Grupo::TkLog,
                               &Grupo::TkCop,
                               &Grupo::TkBCR,
                               &Grupo::bip,
                               &Grupo::sat,
                               &Grupo::prl};
    for (const auto m : tk)
        EXPECT_EQ(a.*m, b.*m);
    EXPECT_EQ(a.TkTpo, b.TkTpo);
    EXPECT_EQ(a.e13pe, b.e13pe);
    EXPECT_EQ(a.e08pe, b.e08pe);
    EXPECT_EQ(a.e13cu, b.e13cu);
    EXPECT_EQ(a.e08cu, b.e08cu);
    EXPECT_EQ(a.tte, b.tte);
    EXPECT_EQ(a.tco, b.tco);
    EXPECT_EQ(a.HoraComer, b.HoraComer);
    // The loop goes one place past each end of the twenty slots, so the neutral values read
    // outside them are compared too.
    for (int i = 0; i <= 21; ++i) {
        EXPECT_EQ(a.CodOperador(i), b.CodOperador(i)) << i;
        EXPECT_EQ(a.Training(i), b.Training(i)) << i;
    }
    // Rates exist for 1 to 5; 0 and 6 are the neutral readings.
    for (int k = 0; k <= 6; ++k)
        EXPECT_FLOAT_EQ(a.TipoIVA(k), b.TipoIVA(k)) << k;
    // Departments beyond the twenty IVD columns load as 0 and stay out of the comparison.
    for (int d = 0; d <= 20; ++d)
        EXPECT_EQ(a.IVADepartam(d), b.IVADepartam(d)) << d;
    // With equal counts, finding each device of a in b by its key is enough to show that b has no
    // others.
    ASSERT_EQ(a.LasBalanzas.Count(), b.LasBalanzas.Count());
    for (const Dispositivo &d : a.LasBalanzas) {
        const Dispositivo *e = b.LasBalanzas.Item(Utiles::IntTexto(d.Numero.toInt()));
        ASSERT_NE(e, nullptr);
        // typeid on the references gives the real class, so a scale loaded where a register was
        // saved is caught.
        EXPECT_EQ(typeid(*e), typeid(d));
        EXPECT_EQ(e->Numero.toInt(), d.Numero.toInt());
        EXPECT_EQ(e->Texto(), d.Texto());
    }
}

// The tests below start with no groups, but with the warehouse, operators and departments that
// LlenarGrupo refers to. Operator 99 is left out on purpose, so one code has no name.
class Grupos : public BaseGrupos
{
protected:
    void SetUp() override
    {
        BaseGrupos::SetUp();
        // Start from no groups at all.
        for (const char *tabla : {"BZAS", "Sesiones", "GRUPOS"})
            db.Execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
        db.Execute(QStringLiteral("INSERT INTO ALMACEN (CODALM, NOMALM) VALUES (2, 'DOS')"));
        db.Execute(
            QStringLiteral("INSERT INTO OPERS (CODOPE, NOMOPE) VALUES (5, 'ANA'), (7, 'LUIS')"));
        // 22 departments are two more than the IVD columns, so some have a name but nowhere to
        // store a VAT type.
        for (int d = 1; d <= 22; ++d)
            db.Execute(
                QStringLiteral("INSERT INTO DEPTS (SECCION, NUMDEP, NomDep) VALUES (1, ?, ?)"),
                {d, QStringLiteral("DEP %1").arg(d)});
    }

    // Groups 1 to 4, one of each type.
    void CrearCuatroTipos()
    {
        // The type doubles as the group's code, which is why later tests use group 3 for the cash
        // registers.
        for (qint16 t = 1; t <= 4; ++t) {
            Grupo g;
            LlenarGrupo(g, t);
            g.SaveAs(t, QStringLiteral("GRUPO %1").arg(t));
        }
    }
};

} // namespace

TEST_F(BaseGrupos, LaBaseNuevaTraeElGrupoPorDefecto)
{
    Grupo g;
    cargar(g, 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMGPO FROM GRUPOS WHERE CODGPO = 1")),
              QVariant(QStringLiteral("GRUPO")));
    EXPECT_EQ(g.tipo, 1);
    EXPECT_EQ(g.seccion, 1);
    // The first warehouse of a new database has code 0.
    EXPECT_EQ(g.Almacen, 0);
    ASSERT_EQ(g.LasBalanzas.Count(), 1);
    const auto *b = dynamic_cast<const Balanza *>(g.LasBalanzas.Item(QStringLiteral("0")));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->tipo(), 3);
    EXPECT_EQ(b->Numero.toInt(), 0);
    EXPECT_EQ(b->Teclado.TeclasStr, TecladosDefault::TecladoModelo(3));
    // A group comes with one row in Sesiones, and the default group is no exception.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Sesiones WHERE CODGPO = 1")), QVariant(1));
}

TEST_F(Grupos, GuardarYCargarConservaCadaCampoDeLosCuatroTipos)
{
    for (qint16 t = 1; t <= 4; ++t) {
        SCOPED_TRACE(t);
        Grupo a;
        LlenarGrupo(a, t);
        // Codes 11 to 14 differ from the types 1 to 4, so a code stored in place of a type would
        // show.
        a.SaveAs(qint16(10 + t), QStringLiteral("GRUPO %1").arg(t));
        Grupo b;
        cargar(b, 10 + t);
        ExpectGruposIguales(a, b);
        // Loading looks the names up again from the saved codes. Slot 3 has code 99, which no
        // operator has, so its name is empty.
        EXPECT_EQ(b.Operador(1), QStringLiteral("ANA"));
        EXPECT_EQ(b.Operador(2), QStringLiteral("LUIS"));
        EXPECT_EQ(b.Operador(3), QString());
        EXPECT_EQ(b.NombreDepartamento(1), QStringLiteral("DEP 1"));
        // Saving what was loaded stores the same group and the same device rows.
        const QStringList bzAntes = volcar(QStringLiteral("BZAS"), QStringLiteral("SUGPO, NMBZA"));
        // The group saved here came from the database and not from LlenarGrupo, so anything that
        // loading changes would alter the rows compared next.
        b.SaveAs(qint16(10 + t), QStringLiteral("GRUPO %1").arg(t));
        EXPECT_EQ(volcar(QStringLiteral("BZAS"), QStringLiteral("SUGPO, NMBZA")), bzAntes);
        Grupo c;
        cargar(c, 10 + t);
        ExpectGruposIguales(b, c);
    }
}

TEST_F(Grupos, LasCajasSonRegistradorasYLoDemasBalanzasEnOrdenDeNumero)
{
    CrearCuatroTipos();
    // Stored out of order: they load in the order of NMBZA.
    db.Execute(QStringLiteral("UPDATE BZAS SET NMBZA = 2 WHERE NMBZA = 0"));
    for (int t = 1; t <= 4; ++t) {
        Grupo g;
        // Each group now has devices 1 and 2, and the row added first is the one with number 2.
        cargar(g, t);
        QStringList claves;
        // The loop uses the iterator itself because the key is read from it with clave().
        for (auto it = g.LasBalanzas.begin(); it != g.LasBalanzas.end(); ++it) {
            claves << it.clave();
            if (t == 3)
                EXPECT_NE(dynamic_cast<Registradora *>(&*it), nullptr);
            else
                EXPECT_NE(dynamic_cast<Balanza *>(&*it), nullptr);
        }
        EXPECT_EQ(claves, QStringList({QStringLiteral("1"), QStringLiteral("2")})) << t;
    }
}

TEST_F(Grupos, UnGuardadoQueFallaEnElSegundoDispositivoNoCambiaNada)
{
    CrearCuatroTipos();
    // The three tables a save writes, each with the columns that put its rows in a fixed order.
    const QString tablas[][2] = {{QStringLiteral("GRUPOS"), QStringLiteral("CODGPO")},
                                 {QStringLiteral("BZAS"), QStringLiteral("SUGPO, NMBZA")},
                                 {QStringLiteral("Sesiones"), QStringLiteral("CODGPO")}};
    QList<QStringList> antes;
    for (const auto &t : tablas)
        antes << volcar(t[0], t[1]);

    // 2 and 3 are loaded and saved over their own rows, while 9 is a new group, so both editing
    // and adding are made to fail.
    for (const int codigo : {2, 3, 9}) {
        SCOPED_TRACE(codigo);
        Grupo g;
        if (codigo != 9) {
            cargar(g, codigo);
        } else {
            LlenarGrupo(g, 1);
        }
        // The group's own row changes as well, so a save that stopped without undoing it would
        // show in GRUPOS.
        g.NumGpo = 99;
        // The validation rule refuses 250. It is set on the second device, so the failure comes
        // after the group and the first device have been written.
        g.LasBalanzas.Item(QStringLiteral("1"))->Publici.setTiempo(250);
        try {
            g.SaveAs(qint16(codigo), QStringLiteral("NUEVO"));
            ADD_FAILURE() << "saved";
        } catch (const ErrorBD &e) {
            EXPECT_EQ(e.numero(), ErrorBD::ReglaValidacion);
        }
        for (qsizetype k = 0; k < antes.size(); ++k)
            EXPECT_EQ(volcar(tablas[k][0], tablas[k][1]), antes[k]) << tablas[k][0].toStdString();
        // A failed save must close its transaction, or later work would stay inside it.
        EXPECT_EQ(DBEngine::NivelTransaccion(), 0);
        // Still tied to the row it was loaded from: a mended save edits it.
        g.LasBalanzas.Item(QStringLiteral("1"))->Publici.setTiempo(100);
        g.SaveAs(qint16(codigo), QStringLiteral("NUEVO"));
        // One row shows that the mended save neither added a second one nor lost the first; for
        // code 9 it is the row now added.
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM GRUPOS WHERE CODGPO = ?"), {codigo}),
                  QVariant(1));
        // The mended save changed the tables, so the pictures are taken again before the next code
        // is tried.
        for (auto &a : antes)
            a.clear();
        for (qsizetype k = 0; k < antes.size(); ++k)
            antes[k] = volcar(tablas[k][0], tablas[k][1]);
    }
}

TEST_F(Grupos, GrupoNuevoAnadeFilaYSesionYGuardarDeNuevoEditaLaMisma)
{
    Grupo g;
    g.tipo = 1;
    // After the first save the object is tied to its row, so the second save edits it and adds
    // neither a group nor a session.
    g.SaveAs(5, QStringLiteral("CINCO"));
    g.SaveAs(5, QStringLiteral("CINCO BIS"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM GRUPOS")), QVariant(1));
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMGPO FROM GRUPOS")),
              QVariant(QStringLiteral("CINCO BIS")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Sesiones WHERE CODGPO = 5")), QVariant(1));
    // A fresh group saves the five ticket options on and the three others off.
    EXPECT_EQ(valor(QStringLiteral("SELECT TK_FLAGS FROM GRUPOS")),
              QVariant(QStringLiteral("11111000")));
    // Warehouse 0 is stored as Null and comes back as 0.
    EXPECT_TRUE(valor(QStringLiteral("SELECT Almacen FROM GRUPOS")).isNull());
    Grupo h;
    cargar(h, 5);
    EXPECT_EQ(h.Almacen, 0);
    EXPECT_FALSE(h.Acceso.isValid() && !h.Acceso.isNull()) << "mode 0 loads an empty access";
}

TEST_F(Grupos, GuardarConOtroCodigoRenumeraLaFilaCargada)
{
    CrearCuatroTipos();
    db.Execute(QStringLiteral("INSERT INTO BZAS (SUGPO, NMBZA, TIPO) VALUES (12, 5, 1)"));
    Grupo g;
    cargar(g, 1);
    // The group was loaded as 1, so saving it as 12 moves that row and does not add another.
    g.SaveAs(12, QStringLiteral("DOCE"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM GRUPOS WHERE CODGPO = 1")), QVariant(0));
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMGPO FROM GRUPOS WHERE CODGPO = 12")),
              QVariant(QStringLiteral("DOCE")));
    // Device 5, which already stood under 12, is gone: a save replaces the devices of the code it
    // writes to.
    EXPECT_EQ(valor(QStringLiteral("SELECT GROUP_CONCAT(NMBZA) FROM BZAS WHERE SUGPO = 12")),
              QVariant(QStringLiteral("0,1")));
    // The devices of the old code are not the group's business any more.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM BZAS WHERE SUGPO = 1")), QVariant(2));
}

TEST_F(Grupos, OpcionesDeTicketYCopiaSeLeenDeSusColumnas)
{
    CrearCuatroTipos();
    struct Caso
    {
        QVariant flags;
        int copia;
        std::array<bool, 8> tk;
        bool cop, bcr;
    };
    // Each character stands for one option in the order of the array, and just "1" turns it on.
    // Missing characters, an empty text and Null read as off, and a ninth is ignored. For the
    // copy, 0 is none, 1 the copy alone, and 2 or more also the barcode mark, as 7 shows.
    const Caso casos[] = {
        {QStringLiteral("1101"),
         0,
         {true, true, false, true, false, false, false, false},
         false,
         false},
        {QVariant(), 1, {}, true, false},
        {QStringLiteral(""), 2, {}, true, true},
        {QStringLiteral("00000001x"),
         7,
         {false, false, false, false, false, false, false, true},
         true,
         true},
    };
    for (const Caso &c : casos) {
        db.Execute(QStringLiteral("UPDATE GRUPOS SET TK_FLAGS = ?, TK_CPIA = ? WHERE CODGPO = 1"),
                   {c.flags, c.copia});
        Grupo g;
        cargar(g, 1);
        // The order must be that of the characters in TK_FLAGS, since the arrays are compared
        // position by position.
        const std::array<bool, 8> tk = {
            g.TkFch, g.TkHor, g.TkDes, g.TkCam, g.TkIVA, g.TkEur, g.TkIng, g.TkLog};
        EXPECT_EQ(tk, c.tk) << c.flags.toString().toStdString();
        EXPECT_EQ(g.TkCop, c.cop) << c.copia;
        EXPECT_EQ(g.TkBCR, c.bcr) << c.copia;
    }
    // The barcode mark does not survive without the copy.
    Grupo g;
    // TkCop is off in a new group, so the mark alone has to be saved as 0.
    g.tipo = 1;
    g.TkBCR = true;
    g.SaveAs(20, QStringLiteral("VEINTE"));
    EXPECT_EQ(valor(QStringLiteral("SELECT TK_CPIA FROM GRUPOS WHERE CODGPO = 20")), QVariant(0));
}

TEST_F(Grupos, AccesoSegunElModo)
{
    // What is set, what the TELEF and CANAL columns must then hold, and what a load must give
    // back.
    struct Caso
    {
        qint16 modo;
        QVariant acceso;
        QVariant telef, canal, cargado;
    };
    // Mode 0 drops the access it was given. Mode 2 stores its number in CANAL and leaves TELEF
    // Null; the text modes fill TELEF and leave CANAL at 1. The telephone's leading zeros must
    // survive, so it has to stay text.
    const Caso casos[] = {
        {0, QStringLiteral("x"), QVariant(), 1, QVariant()},
        {1, QStringLiteral("0034912"), QStringLiteral("0034912"), 1, QStringLiteral("0034912")},
        {2, 3, QVariant(), 3, 3},
        {3, QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.1"), 1, QStringLiteral("10.0.0.1")},
        {4, QStringLiteral("LINK"), QStringLiteral("LINK"), 1, QStringLiteral("LINK")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modo);
        Grupo g;
        g.tipo = 1;
        g.ModoAcc = c.modo;
        g.Acceso = c.acceso;
        const int codigo = 30 + c.modo;
        g.SaveAs(qint16(codigo), QStringLiteral("ACCESO"));
        const QVariant telef =
            valor(QStringLiteral("SELECT TELEF FROM GRUPOS WHERE CODGPO = ?"), {codigo});
        EXPECT_EQ(telef.isNull() ? QString() : telef.toString(), c.telef.toString());
        // Checked apart from the text because a Null and an empty string give the same text above.
        EXPECT_EQ(telef.isNull(), c.telef.isNull());
        EXPECT_EQ(
            valor(QStringLiteral("SELECT CANAL FROM GRUPOS WHERE CODGPO = ?"), {codigo}).toInt(),
            c.canal.toInt());
        Grupo h;
        cargar(h, codigo);
        EXPECT_EQ(h.Acceso.isNull(), c.cargado.isNull());
        EXPECT_EQ(h.Acceso.toString(), c.cargado.toString());
        if (c.modo == 2) {
            // The text comparison would also accept the string "3", so the type is checked too.
            EXPECT_EQ(h.Acceso.typeId(), QMetaType::Int);
        }
    }
}

TEST_F(Grupos, IndicesFueraDeRangoSeIgnoranYLeenNeutro)
{
    Grupo g;
    g.tipo = 1;
    // 100 is the highest rate accepted. The 100.5 set next is ignored and leaves the 100 in place.
    g.setTipoIVA(1, 100.0f);
    EXPECT_FLOAT_EQ(g.TipoIVA(1), 100.0f);
    g.setTipoIVA(1, 100.5f);
    EXPECT_FLOAT_EQ(g.TipoIVA(1), 100.0f);
    g.setTipoIVA(0, 5.0f);
    g.setTipoIVA(6, 5.0f);
    EXPECT_EQ(g.TipoIVA(0), 0.0f);
    EXPECT_EQ(g.TipoIVA(6), 0.0f);

    g.setIVADepartam(1, 3);
    // VAT types run from 1 to 5, so 0 and 6 leave the 3 as it was.
    g.setIVADepartam(1, 0);
    g.setIVADepartam(1, 6);
    EXPECT_EQ(g.IVADepartam(1), 3);
    // A department outside the table reads as VAT type 1, not 0. Before a load the table ends at
    // 10, so 11 reads the same way.
    EXPECT_EQ(g.IVADepartam(0), 1);
    EXPECT_EQ(g.IVADepartam(11), 1);

    g.setCodOperador(3, 25); // operator table not open: the name stays
    g.setTraining(3, true);
    EXPECT_EQ(g.CodOperador(3), 25);
    // Code 0 empties the slot, and the training mark goes with it.
    g.setCodOperador(3, 0);
    EXPECT_EQ(g.CodOperador(3), 0);
    EXPECT_FALSE(g.Training(3));
    EXPECT_EQ(g.Operador(3), QString());

    g.tipo = 2; // ten operator slots
    // Slot 15 exists for other types but not for this one, so both settings are ignored.
    g.setCodOperador(15, 5);
    g.setTraining(15, true);
    EXPECT_EQ(g.CodOperador(15), 0);
    EXPECT_FALSE(g.Training(15));
    EXPECT_EQ(g.Operador(15), QString());

    g.tipo = 5; // no such type: no operators, no departments
    g.setCodOperador(1, 5);
    EXPECT_EQ(g.CodOperador(1), 0);
    EXPECT_EQ(g.IVADepartam(1), 1);
    EXPECT_TRUE(g.SonKez() == false);
}

TEST_F(Grupos, ElNombreDelOperadorSeBuscaConLaTablaAbierta)
{
    Grupo g;
    g.tipo = 1;
    g.AbreOperadores();
    // With the table open the name is found as the code is set.
    g.setCodOperador(1, 7);
    EXPECT_EQ(g.Operador(1), QStringLiteral("LUIS"));
    // No operator has code 25, so the name found before must be cleared and not left as LUIS.
    g.setCodOperador(1, 25);
    EXPECT_EQ(g.Operador(1), QString());
    g.CierraOperadores();
    // Code 5 is ANA, but with the table closed no lookup is made and the name stays empty.
    g.setCodOperador(1, 5);
    EXPECT_EQ(g.Operador(1), QString());
}

TEST_F(Grupos, DepartamentosDeCajasHastaDondeLlegaLaTabla)
{
    Grupo g;
    g.tipo = 3;
    // Settings for 11 to 20 are ignored here, which is why department 11 is expected as 1 further
    // down and not as 2.
    for (int d = 1; d <= 20; ++d)
        g.setIVADepartam(d, 2); // before a load the table has 10 entries
    g.SaveAs(40, QStringLiteral("CAJAS"));
    // The row is written directly with values the new group could not take. Rates are stored in
    // hundredths, so 715 loads as 7.15.
    db.Execute(QStringLiteral("UPDATE GRUPOS SET IVD15 = 4, IVA02 = 715 WHERE CODGPO = 40"));
    Grupo h;
    cargar(h, 40);
    EXPECT_EQ(h.IVADepartam(10), 2);
    EXPECT_EQ(h.IVADepartam(11), 1); // saved as 1 (its entry did not exist)
    EXPECT_EQ(h.IVADepartam(15), 4);
    // Department 21 has a name in DEPTS but no IVD column, so it loads with VAT type 0. Department
    // 23 is not in DEPTS and has no name.
    EXPECT_EQ(h.NombreDepartamento(21), QStringLiteral("DEP 21"));
    EXPECT_EQ(h.IVADepartam(21), 0);
    EXPECT_EQ(h.NombreDepartamento(23), QString());
    EXPECT_FLOAT_EQ(h.TipoIVA(2), 7.15f);
}

TEST_F(Grupos, UnGrupoNuevoGuardaLosVeinteDepartamentosConElIVAQueLeeElModelo)
{
    // Every group type: department records 11 to 20 go out with what the
    // columns hold, and the model reads an entry it lacks as VAT type 1.
    for (const qint16 tipo : {1, 2, 3, 4}) {
        SCOPED_TRACE(tipo);
        Grupo g;
        g.tipo = tipo;
        // One department differs from 1, so the test also shows that each value lands in its own
        // column.
        g.setIVADepartam(3, 4);
        const int codigo = 50 + tipo;
        g.SaveAs(qint16(codigo), QStringLiteral("NUEVO"));
        // The column numbers have two digits, IVD01 to IVD20. IFNULL is needed because joining a
        // Null would turn the whole text into Null and hide which column it was.
        QStringList columnas;
        for (int d = 1; d <= 20; ++d)
            columnas << QStringLiteral("IFNULL(IVD%1, 'nulo')").arg(d, 2, 10, QLatin1Char('0'));
        QStringList esperado(20, QStringLiteral("1"));
        // The list counts from 0, so index 2 is department 3.
        esperado[2] = QStringLiteral("4");
        EXPECT_EQ(valor(QStringLiteral("SELECT %1 FROM GRUPOS WHERE CODGPO = ?")
                            .arg(columnas.join(QStringLiteral(" || ',' || "))),
                        {codigo})
                      .toString(),
                  esperado.join(u','));
        // After the save the model still reads the entries it lacks as 1, the same as the columns
        // now hold.
        for (int d = 11; d <= 20; ++d)
            EXPECT_EQ(g.IVADepartam(d), 1) << d;
    }
}

TEST_F(Grupos, FilasDeDispositivosConValoresLimite)
{
    CrearCuatroTipos();
    // Group 1 holds two scales; rewrite the second one's row by hand.
    auto cargarBalanza = [&](const QString &cambio) {
        db.Execute(QStringLiteral("UPDATE BZAS SET ") + cambio +
                   QStringLiteral(" WHERE SUGPO = 1 AND NMBZA = 1"));
        // The device belongs to this local group and goes with it, so a copy is returned. Each
        // call updates the same row, so the changes add up from one call to the next.
        Grupo g;
        cargar(g, 1);
        return Balanza(*dynamic_cast<Balanza *>(g.LasBalanzas.Item(QStringLiteral("1"))));
    };
    // With seven PLU digits the fixed part is dropped on loading although the row holds 1234; with
    // six it is kept. A stored 0 is read as no fixed part.
    EXPECT_FALSE(
        cargarBalanza(QStringLiteral("DIGIT_PLU = 7, FIJO_PLU = 1234")).PL_pFija.isValid());
    EXPECT_EQ(cargarBalanza(QStringLiteral("DIGIT_PLU = 6, FIJO_PLU = 1234")).PL_pFija,
              QVariant(1234));
    EXPECT_FALSE(cargarBalanza(QStringLiteral("DIGIT_PLU = 6, FIJO_PLU = 0")).PL_pFija.isValid());
    const Balanza b = cargarBalanza(QStringLiteral("HARDPLU = NULL, FORMA_BC = NULL, ETQ15 = 33"));
    EXPECT_EQ(b.Teclado.HardPLUsStr, QString()); // not the model's default list
    EXPECT_EQ(b.CB_Fmato, QString());
    EXPECT_EQ(b.Formato(15), QStringLiteral("33"));

    // Written back: an empty fixed part as 0, empty lists and mask as Null.
    Grupo g;
    // The row still holds the Null lists and mask from the last call, so they load as empty texts
    // and are written back as Null.
    cargar(g, 1);
    g.LasBalanzas.Item(QStringLiteral("1"))->PL_pFija = QVariant();
    g.SaveAs(1, QStringLiteral("GRUPO 1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT FIJO_PLU FROM BZAS WHERE SUGPO = 1 AND NMBZA = 1")),
              QVariant(0));
    EXPECT_TRUE(
        valor(QStringLiteral("SELECT HARDPLU FROM BZAS WHERE SUGPO = 1 AND NMBZA = 1")).isNull());
    EXPECT_TRUE(
        valor(QStringLiteral("SELECT FORMA_BC FROM BZAS WHERE SUGPO = 1 AND NMBZA = 1")).isNull());
}

TEST_F(Grupos, UnaFilaDeDispositivoQueNoSePuedeLeerHaceFallarLaCarga)
{
    CrearCuatroTipos();
    struct Caso
    {
        QString cambio;
        int error;
    };
    // A Null that cannot be read gives error 94, and 70000 gives the overflow error 6, since it
    // does not fit in 16 bits.
    const Caso casos[] = {
        {QStringLiteral("TIPO = NULL"), 94},
        {QStringLiteral("Teclado = NULL"), 94},
        {QStringLiteral("DIGIT_PLU = 70000"), 6},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cambio.toStdString());
        // Each case spoils the same row, so it is undone afterwards and the next case fails for
        // its own reason alone.
        db.Execute(QStringLiteral("SAVEPOINT caso"));
        db.Execute(QStringLiteral("UPDATE BZAS SET ") + c.cambio +
                   QStringLiteral(" WHERE SUGPO = 3 AND NMBZA = 1"));
        Grupo g;
        try {
            // The error has to come out of the load itself; a group without the device it could
            // not read would be taken as complete.
            cargar(g, 3);
            ADD_FAILURE() << "loaded";
        } catch (const ErrorVB &e) {
            EXPECT_EQ(e.numero(), c.error);
        }
        db.Execute(QStringLiteral("ROLLBACK TO caso"));
        // ROLLBACK TO undoes the change but leaves the savepoint open, so it still has to be
        // released.
        db.Execute(QStringLiteral("RELEASE caso"));
    }
}
