#pragma once
// The keyboard of one scale as three texts, each line ended by CR LF:
//   Teclado  one line per key,            "NNN:CCC"     (key number, key code)
//   HARDPLU  one line per direct-PLU slot, "NNN:PPPPPPP" or "NNN:" when empty
//   TARASME  one line per direct tare,     "NN:TTTT"     or "NN:" when empty
// and the keyboard clipboard text "KKK|Teclado|HARDPLU|TARASME".
//
// TextosTeclado holds what a keyboard editor shows: the code of every key
// and the two lists. Reading skips bad lines one by one and never reports;
// writing always gives the canonical lines, so what the scale receives is
// well-formed whatever was stored.
//
// Scale model 7 keeps its Teclado text in a format of its own
// ("NN:K:NNNNNN", kind P, T or N); see namespace Teclado4TM below.

#include <QList>
#include <QString>

class TextosTeclado
{
public:
    static constexpr int NumHardPLU = 110;
    static constexpr int NumTaras = 20;
    static constexpr int PluMaximo = 9999999; // 7 digits
    static constexpr int TaraMaxima = 9999;   // 4 digits
    // Value of an empty direct-PLU slot or direct tare.
    static constexpr int SinValor = -1;

    // numTeclas keys, all empty; both lists empty.
    explicit TextosTeclado(int numTeclas);

    int numTeclas() const { return int(m_codigos.size()); }
    // Code of key k, 1 .. numTeclas.
    int codigo(int k) const { return m_codigos.at(k - 1); }
    void setCodigo(int k, int codigo);
    // PLU of direct slot 1 .. 110, or SinValor.
    int plu(int slot) const { return m_plus.at(slot - 1); }
    void setPlu(int slot, int plu);
    // Value of direct tare 1 .. 20, or SinValor.
    int tara(int n) const { return m_taras.at(n - 1); }
    void setTara(int n, int tara);

    // The rows of the two lists as the editor shows them (the lines of the
    // texts without CR LF).
    QString filaHplu(int slot) const { return LineaHardPLU(slot, plu(slot)); }
    QString filaTara(int n) const { return LineaTara(n, tara(n)); }

    // Empties every key and loads vtec, then the two lists.
    void CargarTeclado(const QString &vtec, const QString &vhp, const QString &vta);
    // Load the slots the lines name; the others keep their value.
    void CargarHardPLU(const QString &vhp);
    void CargarTaras(const QString &vta);
    void GrabarTeclado(QString &vtec, QString &vhp, QString &vta) const;

    // The clipboard text of the keyboard as it stands.
    QString CopiarTeclado() const;

    enum class Pegado {
        Nada,   // no keyboard data, or the user refused: nothing changed
        Listas, // another model's keyboard: only the two lists were taken
        Todo,   // the whole keyboard was taken
    };
    // Takes a clipboard text, asking the user through the message service
    // when it holds no keyboard or another model's (messages 10551, 10552).
    Pegado PegarTeclado(const QString &portapapeles);

    // One line of each text, without CR LF.
    static QString LineaTecla(int k, int codigo);
    static QString LineaHardPLU(int slot, int plu);
    static QString LineaTara(int n, int tara);

private:
    QList<int> m_codigos;
    QList<int> m_plus;
    QList<int> m_taras;
};

namespace Teclado4TM {

// Kind of a model-7 key.
enum : int { ClaseP = 0, ClaseT = 1, ClaseN = 2 };
// Numbers are written in 6 digits.
inline constexpr int ValorMaximo = 999999;

struct Asignacion
{
    int Clase = ClaseN;
    int Valor = 0; // PLU number of a P key, tare number of a T key
};

// "P", "T", or "N" for any other kind.
QString LetraTipo(int clase);
// 0 for "P", 1 for "T", 2 for anything else.
int TipoLetra(const QString &letra);

// numTeclas keys read from a model-7 Teclado text; keys without a usable line
// are N. Texts in the three-digit form of the other models give no usable
// line.
QList<Asignacion> CargarTeclado(const QString &vtec, int numTeclas);
// One "NN:K:NNNNNN" line per key; an N key carries 000000.
QString GrabarTeclado(const QList<Asignacion> &teclas);

} // namespace Teclado4TM
