#pragma once
// Printing through mask files. A mask file is a text the user edits
// (Windows-1252, CR LF), cut into masks at every line of ten asterisks.
// Each mask line is a plain text printed as it stands, a comment (' or ;)
// or a bracketed command:
//
//   [POS,x,y]                   move the current position
//   [RAYA,w,x1,x2,y]            horizontal line with a pen of w pixels
//   [CUADRO,w,x1,y1,x2,y2]      box of four lines
//   [BITMAP,file,x1,y1,x2,y2]   picture stretched into the rectangle
//   [a,x,y,font,size,style]text text aligned on x (C centre, D right,
//                               X decimal separator), style N, I or S;
//                               a seventh field ends the line
//
// x may be W (full width), C (centre), +n (right of the current position),
// a number, or anything else for the current position; y likewise with H.
// The caller registers tag/value pairs (InicioDatos, PonerDato) and prints a
// mask with them (Imprimir). Each line is classified from the mask's own
// text; the values go into its pieces afterwards, so a value never turns
// into a command of its own (a line end in it prints as a blank).

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

class ImpresoraMascaras;

class clsImprimir
{
public:
    explicit clsImprimir(ImpresoraMascaras &impresora);

    // Prints mask NumMask filled with the current data; nothing when there
    // is no such mask.
    void Imprimir(int NumMask);
    // Reads the mask file; a file that cannot be read leaves no masks.
    void CargaMascaras(const QString &Nombre);
    void InicioDatos();
    void PonerDato(const QString &tag, const QString &dat);

    // The masks read, for the callers that want to know.
    const std::optional<QStringList> &Mascaras() const { return ListaMascaras; }

    // The text up to and including the decimal separator of the regional
    // settings, or the text followed by it.
    static QString HastaDecimal(const QString &s);

private:
    qint16 CoordX(const QString &v) const;
    qint16 CoordY(const QString &v) const;
    QString Rellenar(QString texto) const;
    void LineaTexto(QString dentro, QString cola);

    ImpresoraMascaras &m_impresora;
    std::optional<QStringList> ListaMascaras;
    QList<QPair<QString, QString>> ListaDatos;
};
