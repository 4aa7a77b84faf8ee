#pragma once
// What the set-up wizard does with what its exploration finds: it draws it
// while the exploration runs, sums it up at the end, and turns it into a
// first communication set-up on request. The exploration only calls these;
// the wizard window supplies them (and without them nothing is drawn, the
// summary is empty and the set-up cannot go on).

#include <QList>
#include <QString>

class ExploracionPuertos;

class HallazgosAsistente
{
public:
    // The first picture of a port, which blinks while it is being tried.
    enum class Imagen {
        Modem,        // imgMdm(p)
        BalanzaKLD,   // img740(p x 100 + 1)
        BalanzaTorva, // imgQtm(p x 100 + 1)
    };

    virtual ~HallazgosAsistente() = default;

    // Removes everything drawn since the last call.
    virtual void LimpiarTopologia() = 0;
    // Creates and shows the channel box of port p, under the boxes already
    // drawn.
    virtual void DibujarCanal(int p) = 0;
    // Draws the state of port p and the pictures of its first group; grupos
    // is the port's list of presence lists (empty: one picture).
    virtual void DibujarEstado(int p, int estado, const QList<QList<bool>> &grupos) = 0;
    // Creates and shows the box of the further group n (1 for the second
    // group of the port, 2 for the third ...).
    virtual void DibujarGrupoAdicional(int p, int n) = 0;
    // Draws the pictures of the further group n.
    virtual void
    DibujarBalanzasAdicional(int p, int n, int estado, const QList<QList<bool>> &grupos) = 0;
    // Shows the address of group n of port p (0 the first group, in the
    // channel box; n > 0 in its further box).
    virtual void MostrarDireccion(int p, int n, const QString &texto) = 0;
    // The first picture of port p: shown, or its visibility inverted.
    virtual void MostrarImagen(int p, Imagen imagen) = 0;
    virtual void InvertirImagen(int p, Imagen imagen) = 0;

    // The summary of the findings: its text, the consequence, and whether
    // the set-up can go on.
    virtual bool
    ResumirExploracion(const ExploracionPuertos &e, QString &resumen, QString &consecuencia) = 0;
    // Writes the channel kinds and the groups found.
    virtual void CrearGrupos(const ExploracionPuertos &e) = 0;
};
