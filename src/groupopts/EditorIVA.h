#pragma once
// The editing rules of the two VAT windows (a group's departments and a
// section's departments), kept apart from the grids so they can be driven
// without a window: the five rates of the type grid, typed key by key, and
// the VAT type of each department row with the rate that type gives.
//
// Rates are texts as the grid shows them, with the system's decimal
// separator (GLOB740::SepDecimal); a department's type is the text of its
// type cell, which may hold a stored type outside 1 to 5.

#include <QString>

#include <array>
#include <vector>

class EditorIVA
{
public:
    static constexpr int kTipos = 5;

    // A rate with two decimals and the system's separator ("#0.00").
    static QString TextoTasa(double v);
    // A rate text typed or shown with the system's separator; ok is cleared
    // (and 0 returned) when it is not a number.
    static double LeerTasa(const QString &texto, bool *ok = nullptr);

    // Rates i = 1 to 5.
    QString tasa(int i) const;
    void setTasa(int i, double v);
    // The rate as a number; 0 when its text is not one.
    double valorTasa(int i) const;

    // Departments, row d from 0, each with its stored type (0 shows empty).
    void setTipos(const std::vector<int> &tipos);
    int departamentos() const { return int(m_tipos.size()); }
    QString tipo(int d) const;
    // The rate of the row's type; empty when the type is not 1 to 5.
    QString tasaDepartamento(int d) const;
    // The type typed or shown: 0 when the cell is empty or no number.
    int valorTipo(int d) const;

    // The rate grid gets the focus or another rate cell becomes current:
    // the next digit replaces the cell.
    void entrarTasa();
    // A character typed on rate cell i; every character the rules do not
    // take is swallowed.
    void teclaTasa(int i, QChar c);
    // Delete on rate cell i empties it.
    void suprimirTasa(int i);
    // The rate grid loses the focus: every rate is rewritten with two
    // decimals, a text that is no number as 0.
    void salirTasas();

    // A key typed on department row d: "1" to "5" set its type; false for
    // every other key, which changes nothing.
    bool teclaDepartamento(int d, QChar c);

private:
    bool enRango(int i) const { return i >= 1 && i <= kTipos; }

    std::array<QString, kTipos> m_tasas;
    std::vector<QString> m_tipos;
    bool m_tecleando = false; // set: digits are appended to the rate cell
};
