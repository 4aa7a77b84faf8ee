#pragma once
// The set-up wizard's drawing of what it finds, inside its area frmTot: one
// channel box per port that opened (frmCan, key p) with its connector, its
// cable and the pictures of its first group's devices; one box below it per
// further group found on the same line (frmAdi, key p x 10 + n) with its
// own cable and pictures; the address of each group beside it. Picture keys
// are p x 100 + i for position i of the first group and p x 100 + n x 10 + i
// for further group n, so a group draws at most 10 positions. Every element
// is a widget made in code and kept under its key; positions are in pixels.
//
// The summary comes from ConclusionesAsistente; what a set-up writes is left
// to the class that knows the groups (CrearGrupos).
//
// The area can be dragged up and down with the mouse, to see a drawing
// taller than its visible part.

#include "HallazgosAsistente.h"

#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QPointer>

#include <map>

class DibujoAsistente : public QObject, public HallazgosAsistente
{
    Q_OBJECT
public:
    // Sizes of the design: pictures are Lado pixels square; boxes are
    // AltoCanal and AltoAdicional tall and start at Izquierda.
    static constexpr int Lado = 36;
    static constexpr int Izquierda = 8;
    static constexpr int AltoCanal = 70;
    static constexpr int AltoAdicional = 56;
    // Positions of a group drawn at most.
    static constexpr int Posiciones = 10;

    explicit DibujoAsistente(QFrame *frmTot);
    ~DibujoAsistente() override;

    void LimpiarTopologia() override;
    void DibujarCanal(int p) override;
    void DibujarEstado(int p, int estado, const QList<QList<bool>> &grupos) override;
    void DibujarGrupoAdicional(int p, int n) override;
    void
    DibujarBalanzasAdicional(int p, int n, int estado, const QList<QList<bool>> &grupos) override;
    void MostrarDireccion(int p, int n, const QString &texto) override;
    void MostrarImagen(int p, Imagen imagen) override;
    void InvertirImagen(int p, Imagen imagen) override;
    bool ResumirExploracion(const ExploracionPuertos &e,
                            QString &resumen,
                            QString &consecuencia) override;

    // The elements drawn, by key; null when there is none.
    QFrame *frmCan(int p) const { return buscar(m_frmCan, p); }
    QLabel *UnPlug(int p) const { return buscar(m_UnPlug, p); }
    QLabel *canon(int p) const { return buscar(m_canon, p); }
    QFrame *Cable(int p) const { return buscar(m_Cable, p); }
    QFrame *Topo(int p) const { return buscar(m_Topo, p); }
    QLabel *lbCom(int p) const { return buscar(m_lbCom, p); }
    QLabel *lbAdd(int p) const { return buscar(m_lbAdd, p); }
    QFrame *frmAdi(int k) const { return buscar(m_frmAdi, k); }
    QFrame *CableA1(int k) const { return buscar(m_CableA1, k); }
    QFrame *CableA2(int k) const { return buscar(m_CableA2, k); }
    QFrame *TopoA(int k) const { return buscar(m_TopoA, k); }
    QLabel *lbAddA(int k) const { return buscar(m_lbAddA, k); }
    QLabel *imgMdm(int p) const { return buscar(m_imgMdm, p); }
    QLabel *imgNoS(int p) const { return buscar(m_imgNoS, p); }
    QLabel *img740(int k) const { return buscar(m_img740, k); }
    QLabel *imgQtm(int k) const { return buscar(m_imgQtm, k); }
    // Top of the next box to place.
    int AltoOcupado() const { return m_altoOcupado; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    template<class W> using Arreglo = std::map<int, QPointer<W>>;

    template<class W> static W *buscar(const Arreglo<W> &a, int k)
    {
        const auto x = a.find(k);
        return x == a.end() ? nullptr : x->second.data();
    }

    // The picture to show for the state in one position (in its array,
    // under key k); none for states without a picture.
    QLabel *crearImagen(int estado, int p, int k, QWidget *caja);
    // Puts a picture at position i along the cable and makes the cable end
    // under its middle and the box end at its right.
    static void colocar(QLabel *img, int i, QFrame *cable, QFrame *caja);
    // Places a new box under those drawn and makes the area as tall.
    void apilar(QFrame *caja);
    QLabel *imagenParpadeo(int p, Imagen imagen) const;

    QPointer<QFrame> m_frmTot;
    int m_altoOcupado = 0;
    bool m_arrastrando = false;
    int m_ancla = 0;

    Arreglo<QFrame> m_frmCan, m_Cable, m_Topo, m_frmAdi, m_CableA1, m_CableA2, m_TopoA;
    Arreglo<QLabel> m_UnPlug, m_canon, m_lbCom, m_lbAdd, m_lbAddA;
    Arreglo<QLabel> m_imgMdm, m_imgNoS, m_img740, m_imgQtm;
};
