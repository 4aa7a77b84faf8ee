/*
 * Builds the data part of the records that configure a scale group, as fixed-width byte fields
 * whose order and widths make up the record. Row values come in through a Fila, so the builders do
 * not touch the database; the routines that read OPERS, DEPTS, ETIQUETAS and TEXTOSETQ open and
 * close their own recordset. Their results feed the builders: TextoOperadores gives the lines for
 * step 11 of ConfigGrupo, NombresDepartamentos the names for step 5, and TextoFormato the format
 * text and the set code that TextosJuego looks up for TextoEtiqueta.
 */
#include "RegistrosGrupo.h"

#include "ColaTareas.h"
#include "Conversiones.h"
#include "Cp1252.h"
#include "Glob740Base.h"
#include "Glob740Comm.h"
#include "Glob740Grupos.h"
#include "Glob740Varios.h"
#include "Utiles.h"

using namespace Qt::StringLiterals;

namespace RegistrosGrupo {

namespace {

const QString kCrLf = u"\r\n"_s;

// A number field: Null, and a value no whole number can hold, as 0.
qint64 numero(const QVariant &v)
{
    return Conversiones::CLng(v);
}

QByteArray digitos(qint64 n, int ancho)
{
    return Utiles::PadCeros(n, ancho).toLatin1();
}

QByteArray bit(const QVariant &v)
{
    return GLOB740::BitTexto(v).toLatin1();
}

QByteArray ajustarCeros(const QVariant &v, int ancho)
{
    QString r;
    ColaTareas::AjustarCeros(Utiles::VarTexto(v), ancho, r);
    return Cp1252::aBytes(r);
}

// Bytes left-justified in exactly n: cut when longer, blanks when shorter.
QByteArray rellenar(QByteArray b, int n)
{
    if (b.size() >= n)
        return b.left(n);
    return b + QByteArray(n - b.size(), ' ');
}

// A text as the devices of group type tipo print it, in exactly n bytes.
QByteArray plegado(int tipo, const QString &texto, int n)
{
    return rellenar(GLOB740::TextoParaBalanza(tipo, texto), n);
}

QByteArray texto(const QString &t, int n)
{
    // Unlike plegado this does no folding: the text is only converted to Windows-1252 and fitted.
    return rellenar(Cp1252::aBytes(t), n);
}

// The leading number of a text as Val reads it.
double val(const QString &t)
{
    return Conversiones::Val(t);
}

// Closes a recordset opened through the shared database when leaving.
struct Cierre
{
    // Declare the Cierre after its recordset: locals are destroyed in reverse order, so the table
    // is closed on every return while rs is still alive.
    Recordset &rs;
    ~Cierre() { GLOB740::CerrarTabla(rs); }
};

} // namespace

Fila FilaDe(const Recordset &rs)
{
    // The field is read when the Fila is called, not when it is made, so it follows rs as that
    // moves to another row.
    return [&rs](const QString &campo) { return rs[campo].Value(); };
}

// ---- Configuration ---------------------------------------------------------------

QByteArray ConfigGrupo(int Paso,
                       int Contador,
                       int TipoGrupo,
                       const Fila &Grupo,
                       const QStringList &Departamentos,
                       const QString &LineaOperador)
{
    const QString nn = Utiles::PadCeros(Contador, 2);
    switch (Paso) {
    case 1: {
        const QByteArray flags = Cp1252::aBytes(Utiles::VarTexto(Grupo(u"TK_FLAGS"_s)));
        // Type 4 takes the flags whole, the other types just the first five bytes.
        return TipoGrupo == 4 ? flags : flags.left(5);
    }
    case 2:
        // 48 is the character "0", so a value of 0 to 9 becomes its digit.
        return QByteArray(1, char(48 + numero(Grupo(u"TK_CPIA"_s)))) +
               digitos(numero(Grupo(u"TK_TCOP"_s)), 2);
    case 3:
        return ajustarCeros(Grupo(u"E13_PE"_s), 12) + ajustarCeros(Grupo(u"E08_PE"_s), 7) +
               ajustarCeros(Grupo(u"E13_CU"_s), 12) + ajustarCeros(Grupo(u"E08_CU"_s), 7);
    case 4: {
        // Rates are hundredths of a percent; a whole rate goes in units.
        qint64 iva = numero(Grupo(u"IVA"_s + nn));
        // 2100 (21 %) becomes 21 and goes out as "0021", while 1050 (10.5 %) stays "1050".
        if (iva % 100 == 0)
            iva /= 100;
        return digitos(Contador, 1) + digitos(iva, 4);
    }
    case 5: {
        QByteArray r = nn.toLatin1() + digitos(numero(Grupo(u"IVD"_s + nn)), 1);
        // value() gives an empty text for an index outside the list, which texto turns into 20
        // blanks, so the record keeps its length.
        if (TipoGrupo == 4)
            r += texto(Departamentos.value(Contador - 1), 20);
        return r;
    }
    case 6:
        return digitos(numero(Grupo(u"TOTE"_s)), 2);
    case 7:
        return digitos(numero(Grupo(u"TOCO"_s)), 2);
    case 8:
        return bit(Grupo(u"PITO"_s));
    case 9:
        return bit(Grupo(u"SALT"_s));
    case 10:
        return bit(Grupo(u"PRLI"_s));
    case 11:
        // The line was folded by LineaOperador already; converting it back gives the same bytes.
        return nn.toLatin1() + Cp1252::aBytes(LineaOperador);
    default:
        return {};
    }
}

QByteArray ConfigBalanza(int Paso, const Fila &Balanza)
{
    switch (Paso) {
    case 1: {
        // The separator is added before the padding, so it directly follows the text and not the
        // end of the 200-byte field.
        const char separador = numero(Balanza(u"TIPO"_s)) == 8 ? 13 : 19;
        const QByteArray mensaje =
            GLOB740::TextoParaBalanza(1, Utiles::VarTexto(Balanza(u"MESSAG"_s))) + separador;
        return rellenar(mensaje, 200) + digitos(numero(Balanza(u"MESS_R"_s)), 2) +
               digitos(numero(Balanza(u"MESS_T"_s)), 1);
    }
    case 2: {
        QByteArray r;
        for (const QString &c : {u"P_LIBRE"_s, u"P_ESPE"_s, u"P_VOID"_s, u"RESO"_s, u"DCTSTT"_s})
            r += bit(Balanza(c));
        return r;
    }
    case 3: {
        const QVariant forma = Balanza(u"FORMA_BC"_s);
        // The type goes as a raw byte, not as a digit: 0 is sent as byte 21. FORMA_BC follows
        // twice, fitted to 12 and then to 7.
        return bit(Balanza(u"HABIL_BC"_s)) +
               QByteArray(1, char(numero(Balanza(u"TIPO_BC"_s)) + 21)) +
               digitos(numero(Balanza(u"FIJO_BC"_s)), 7) + ajustarCeros(forma, 12) +
               ajustarCeros(forma, 7);
    }
    case 4:
        return digitos(numero(Balanza(u"DIGIT_PLU"_s)), 1) +
               digitos(numero(Balanza(u"FIJO_PLU"_s)), 5);
    case 5: {
        QByteArray r;
        // Three pairs of one digit and two digits, nine bytes when each value fits its width.
        for (int n = 1; n <= 3; ++n) {
            const QString nn = Utiles::PadCeros(n, 2);
            r += digitos(numero(Balanza(u"MODAL"_s + nn)), 1) +
                 digitos(numero(Balanza(u"OPERA"_s + nn)), 2);
        }
        return r;
    }
    case 6:
        return bit(Balanza(u"HABIL_DEP"_s));
    default:
        return {};
    }
}

// ---- Operators and departments -------------------------------------------------------

QString LineaOperador(const QVariant &Nombre, const QVariant &Aprendiz)
{
    // The width is counted in folded bytes, and the way back to text keeps one character per byte,
    // so the flag is always the 17th character.
    return Cp1252::aTexto(plegado(1, Utiles::VarTexto(Nombre), 16)) + GLOB740::BitTexto(Aprendiz);
}

void TextoOperadores(QString &Texto, const Fila &Grupo)
{
    Recordset ops;
    GLOB740::AbrirTabla(ops, u"OPERS"_s, u"CODOPE"_s);
    Cierre cierre{ops};
    Texto.clear();
    // Twenty slots whatever the group type.
    for (int i = 1; i <= GLOB740::MaxOperadoresGrupo(1); ++i) {
        const QString nn = Utiles::PadCeros(i, 2);
        const qint64 codigo = numero(Grupo(u"OP"_s + nn + u"_C"_s));
        QVariant nombre;
        // A slot without operator is not looked up; the invalid name then folds to 16 blanks, and
        // the slot still gets its line, so line i stays slot i.
        if (codigo > 0) {
            ops.Seek(u"=", codigo);
            if (!ops.NoMatch())
                nombre = ops[u"NOMOPE"].Value();
        }
        Texto += LineaOperador(nombre, Grupo(u"OP"_s + nn + u"_T"_s)) + kCrLf;
    }
}

void NombresDepartamentos(const Fila &Grupo, QStringList &Nombres)
{
    const int n = GLOB740::MaxDepartamentosGrupo(int(numero(Grupo(u"TIPO"_s))));
    const qint64 seccion = numero(Grupo(u"SECCION"_s));
    Nombres.clear();
    Recordset deps;
    GLOB740::AbrirTabla(deps, u"DEPTS"_s, u"PrimaryKey"_s);
    Cierre cierre{deps};
    for (int d = 1; d <= n; ++d) {
        deps.Seek(u"=", seccion, d);
        // A missing department still adds an entry, as ConfigGrupo finds department d at index d -
        // 1.
        Nombres << (deps.NoMatch() ? QString() : Utiles::VarTexto(deps[u"NomDep"].Value()));
    }
}

// ---- Ticket header ----------------------------------------------------------------------

QByteArray CabeceraKLD(int TipoGrupo, int Contador, const QString &Linea)
{
    const int ancho = GLOB740::AnchoTexto(TipoGrupo);
    QByteArray r = digitos(Contador, 1);
    // An empty line gives a record of the same layout: font byte 14, blanks over the full width
    // and "0" as last byte.
    if (Linea.isEmpty())
        return r + char(14) + QByteArray(ancho, ' ') + '0';
    const int fuente = int(val(Linea.mid(2, 1)));
    // For "C:2:text" the font digit is 2, so the byte is 16, or 17 for type 4. The text starts at
    // the fifth character, and the last byte is 1 for a line starting with C, 2 for P and 0 for
    // others.
    r += char((TipoGrupo == 4 ? 15 : 14) + fuente);
    r += texto(Linea.size() < 4 ? QString() : Linea.mid(4), ancho);
    r += Linea.startsWith(u'C') ? '1' : Linea.startsWith(u'P') ? '2' : '0';
    return r;
}

QByteArray CabeceraTVO(int NumBalanza, int Contador, const QString &Linea)
{
    QByteArray r = digitos(NumBalanza, 2) + digitos(Contador, 1);
    if (Linea.isEmpty())
        return r + "0P" + QByteArray(32, ' ');
    // A line cut before its font digit still keeps the record's columns.
    r += Linea.size() > 2 ? Cp1252::aBytes(Linea.mid(2, 1)) : QByteArray("0");
    r += Cp1252::aBytes(Linea.left(1));
    r += texto(Linea.size() < 4 ? QString() : Linea.mid(4), 32);
    return r;
}

// ---- Label formats and texts ----------------------------------------------------------------

QByteArray BorrarFormato(int Numero)
{
    return digitos(Numero, 2);
}

QByteArray LineaFormato(int Numero, const QString &Formato, int Contador, const QString &Linea)
{
    return digitos(Numero, 2) + Cp1252::aBytes(Formato.mid(2, 7)) + digitos(Contador, 2) +
           Cp1252::aBytes(Linea);
}

QString CabeceraFormato()
{
    return u"00"_s + Utiles::PadCeros(191, 3) + u"0000000000"_s;
}

bool SinCabecera(const QString &PrimeraLinea)
{
    // This is a text comparison: "01" is above "00" and gives true, while an empty line or a lone
    // "0" sorts below it and gives false.
    return PrimeraLinea.left(2) > u"00"_s;
}

int CodigoTextoEtiqueta(int TipoGrupo)
{
    return TipoGrupo == 4 ? 440 : 410;
}

int CuantosTextosEtiqueta(int TipoGrupo)
{
    return TipoGrupo == 4 ? 81 : 20;
}

QByteArray TextoEtiqueta(int TipoGrupo, int Contador, const std::optional<QString> &Textos)
{
    if (TipoGrupo == 4) {
        // Contador 12 is the third text of the second group: it sends "2", "3" and text 23 in 37
        // bytes.
        const int item = (Contador - 1) % 9 + 1;
        return digitos((Contador - 1) / 9 + 1, 1) + digitos(item, 1) +
               plegado(1, GLOB740::TextoFijo(item + 20, Textos), 37);
    }
    return digitos(Contador, 2) + plegado(1, GLOB740::TextoFijo(Contador + 20, Textos), 27);
}

QString TextoFormato(const QVariant &NumEtq, QString &JuegoTextos)
{
    // The early returns leave JuegoTextos as the caller passed it; it is set only when a format
    // text is found.
    if (Conversiones::EsNulo(NumEtq) || Conversiones::EsVacio(NumEtq))
        return {};
    Recordset etq;
    GLOB740::AbrirTablaObj(etq, u"ETIQUETAS"_s, u"NUMETQ"_s);
    Cierre cierre{etq};
    etq.Seek(u"=", numero(NumEtq));
    if (etq.NoMatch() || etq[u"CAMPOS"].isNull())
        return {};
    JuegoTextos = Utiles::VarTexto(etq[u"SETTXT"].Value());
    return Utiles::VarTexto(etq[u"CAMPOS"].Value());
}

std::optional<QString> TextosJuego(const QString &JuegoTextos)
{
    // No value, unlike an empty text, makes TextoEtiqueta use the fixed texts.
    if (JuegoTextos.isEmpty())
        return std::nullopt;
    Recordset juegos;
    GLOB740::AbrirTabla(juegos, u"TEXTOSETQ"_s, u"CODSET"_s);
    Cierre cierre{juegos};
    juegos.Seek(u"=", JuegoTextos);
    if (juegos.NoMatch())
        return std::nullopt;
    return Utiles::VarTexto(juegos[u"Texto"].Value());
}

// ---- Keyboards ---------------------------------------------------------------------------------

int AnchoTeclado(int TipoGrupo)
{
    return TipoGrupo == 2 ? 11 : 7;
}

bool SiguienteLineaRellena(int &Linea, const QString &Texto, int Ancho, QString &Resultado)
{
    QString l;
    GLOB740::SiguienteLinea(Linea, l, Texto);
    // Blanks only, as the original's Trim.
    qsizetype a = 0, b = l.size();
    while (a < b && l.at(a) == u' ')
        ++a;
    while (b > a && l.at(b - 1) == u' ')
        --b;
    Resultado = l.mid(a, b - a);
    if (Resultado.isEmpty())
        return false;
    // With a width of 7, "  12 " becomes "0000012"; the fixed columns that TeclaKLD and TeclaTVO
    // cut from need this. A line already longer is not shortened.
    if (Resultado.size() < Ancho)
        Resultado = QString(Ancho - Resultado.size(), u'0') + Resultado;
    return true;
}

QByteArray TeclaKLD(int Paso, int Contador, const QString &Linea)
{
    switch (Paso) {
    case 1:
        // Steps 1 and 3 leave out the fourth character, step 2 the third, whatever stands there:
        // in step 1 "001:1234567" becomes "0011234567".
        return Cp1252::aBytes(Linea.left(3) + Linea.mid(4, 7));
    case 2:
        return Cp1252::aBytes(Linea.left(2) + Linea.mid(3, 4));
    case 3:
        // Contador runs over the keys of the layout while the lines may skip some. With "005:012"
        // key 4 gives "004999", and the same line passed again for key 5 gives "005012".
        if (Linea.isEmpty() || val(Linea.left(3)) > Contador)
            return digitos(Contador, 3) + "999";
        return Cp1252::aBytes(Linea.left(3) + Linea.mid(4, 3));
    default:
        return {};
    }
}

std::optional<QByteArray> TeclaTVO(int NumBalanza, int Contador, const QString &Linea)
{
    const QByteArray bz = digitos(NumBalanza, 2);
    const double tecla = val(Linea.left(2));
    // Seven zeros fill the place of the two-digit kind and the five-digit number, so a key without
    // a line has a record of the usual length.
    if (Linea.isEmpty() || tecla > Contador)
        return bz + digitos(Contador, 3) + "0000000";
    bool ok = true;
    // For scale 2 and key 5, "05:P:000123" gives "02", "005", "00", "00123". The line has room for
    // six digits, so 123456 passes the conversion and is refused by the length test, as a sixth
    // digit would lengthen the record.
    const qint32 valor = Conversiones::CLng(val(Linea.mid(5)), &ok);
    const QByteArray cifras = digitos(valor, 5);
    if (!ok || cifras.size() > 5)
        return std::nullopt;
    return bz + digitos(qint64(tecla), 3) + (Linea.mid(3, 1) == u"P"_s ? "00" : "01") + cifras;
}

// ---- Record routines
// ------------------------------------------------------------------------------

bool FinDatosCaja(int Codigo, const QByteArray &Datos)
{
    // PLU totals end with a record whose barcode field, bytes 3 to 15, is blank; those of 2060 end
    // with one whose first four digits are 0099.
    if (Codigo == 2057)
        return Datos.mid(2, 13) == QByteArray(13, ' ');
    if (Codigo == 2060)
        return Datos.startsWith("0099");
    return false;
}

Consulta ConsultaPorBarras(int TipoGrupo, int Seccion, qint32 Desde, qint32 Hasta)
{
    switch (TipoGrupo) {
    case 1:
    case 4:
        return {u"SELECT * FROM PLUSES WHERE (SECCION=?) AND (CODPLU>=?) AND (CODPLU<=?)"
                " ORDER BY CODPLU"_s,
                {Seccion, Desde, Hasta}};
    case 3: {
        // The barcode's number (blanks skipped, as Val reads it): the
        // external barcode, else the prefix and the code in six digits.
        // Thirteen digits need the whole 64 bits.
        const QString bar = u"CAST(REPLACE(CASE WHEN CodBarExt IS NULL THEN IFNULL(PFX_BAR, '') || "
                            "printf('%06d', CODPLU) ELSE CodBarExt END, ' ', '') AS INTEGER)"_s;
        // Prefix "20" and code 123 give 20000123. RegistrosCaja::PLUDeBarras needs this ascending
        // order for its binary search; where PLUs share a barcode, CODPLU puts the lowest code
        // first, the one that search finds.
        return {u"SELECT "_s + bar +
                    u" AS bar, * FROM PLUSES WHERE (SECCION = ?) AND (CODPLU >= ?) AND "
                    "(CODPLU <= ?) ORDER BY bar, CODPLU"_s,
                {Seccion, Desde, Hasta}};
    }
    default:
        return {};
    }
}

} // namespace RegistrosGrupo
