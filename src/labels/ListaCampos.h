#pragma once
// The field list of the label format being edited and its texts: the
// CAMPOS text stored in ETIQUETAS (and read by the communication manager
// when it sends formats to the scales), and the clipboard text, which adds
// an empty line and "KW:" with the code of the format's text set.
//
// CAMPOS is a sequence of 15-character lines, each ended by CR LF: kind (2),
// X (3), Y (3), then A (3), B (3) and C (1) by the kind's group. The first
// line is the origin "00" + width + top margin + "0000000".

#include "CampoEtq.h"
#include "db/Recordset.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace Etiquetas {

// What the canvas that shows the list does when the list changes. Every
// member does nothing until a canvas is attached.
class LienzoCampos
{
public:
    virtual ~LienzoCampos() = default;
    // Field i has just been added at the end of the list: give it a control.
    virtual void CampoAgregado(int i) { Q_UNUSED(i) }
    // Field i is gone and the later ones moved down by one.
    virtual void CampoQuitado(int i) { Q_UNUSED(i) }
    // The label area changed (AnchoEtq, MargenSuperior): place it and every
    // field again.
    virtual void OrigenFijado() {}
    // Field i is read back from its control (its members follow the control
    // through ListaCampos::Cambia).
    virtual void LeeCampo(int i) { Q_UNUSED(i) }
};

class ListaCampos
{
public:
    const std::vector<CampoEtq> &Campos() const { return m_campos; }
    CampoEtq &Campo(int i) { return m_campos.at(size_t(i)); }
    const CampoEtq &Campo(int i) const { return m_campos.at(size_t(i)); }
    int NumCampos() const { return int(m_campos.size()); }

    void setLienzo(LienzoCampos *lienzo) { m_lienzo = lienzo; }

    // Adds a field at the end. A 31st field, or one whose pool of canvas
    // controls is full (4 barcodes, 10 graphic lines, 10 rectangles), is
    // dropped without a message: false.
    bool AgregarCampo(const CampoEtq &campo);
    // Removes field i; the later ones close up.
    void QuitaCampo(int i);
    // No fields, a 191 x 465 label area.
    void FormatoVacio();
    // The label area changed.
    void FijaOrigen();

    // destino takes valor; a difference marks the format as changed.
    template<class T, class U> void Cambia(T &destino, const U &valor)
    {
        if (destino != T(valor)) {
            Modificado = true;
            destino = T(valor);
        }
    }

    // The CAMPOS text of the list; false and "" when a field lies at a
    // negative X or Y. Any other value wider than its column is written as
    // the nearest value the column holds (999, -99, 9).
    bool TextoCampos(QString &texto) const;
    // TextoCampos; when a field has a negative position, asks whether to
    // remove such fields (10513): OK removes them and writes again, Cancel
    // gives false and "".
    bool TextoCamposValido(QString &texto);

    // Replaces the list by the fields of a CAMPOS text. Values are not
    // checked, except that a line of a kind that is no field kind is skipped
    // and a font column outside 14..18 reads as font 0.
    void CargaCampos(const QVariant &texto);
    // The same, taking the format's text set too: juego is its code
    // (SETTXT), Null for none; the set is looked up in RsJuegos (TEXTOSETQ
    // on index CODSET).
    void CargaCampos(const QVariant &texto, const QVariant &juego, Recordset &RsJuegos);

    // The clipboard text of the list: the CAMPOS text, CR LF and "KW:" with
    // the set's code, no CR LF after it. False (and "") when TextoCampos
    // refuses.
    bool TextoCopia(QString &texto) const;
    // Checks a clipboard text line by line: campos receives its field lines
    // joined by CR LF, juego the code after "KW:" trimmed. The first line
    // that fails a check refuses the whole text (false).
    static bool LeePortapapeles(const QVariant &origen, QString &campos, QString &juego);

    // Before leaving the format whose row in formatos has the bookmark
    // marca: when it changed, asks whether to save it (10514). Yes stores
    // its CAMPOS text in that row (formatos goes back to the row it was
    // on); cancelar comes back true when the user chose Cancel, refused the
    // removal of fields at negative positions, or the row could not be
    // written.
    void PreguntaGuardar(Recordset &formatos, Recordset::Marca marca, bool &cancelar);

    float AnchoEtq = kAnchoMaximo;
    float MargenSuperior = 0;
    // The lines of the format's text set (TEXTOSETQ.Texto); none when the
    // format has no set or names one that is not stored.
    std::optional<QString> JuegoTextos;
    // The code of the format's text set, as the window shows it (lbTxt).
    QString CodigoJuego;
    bool Modificado = false;

private:
    std::vector<CampoEtq> m_campos;
    LienzoCampos *m_lienzo = nullptr;
};

} // namespace Etiquetas
