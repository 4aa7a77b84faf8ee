#pragma once
// TxtFijos: the 40 fixed label texts as they apply to the format being
// edited; texts 21 to 40 can be edited and one text picked for a new
// "LINEA TEXTO" field.

#include <QDialog>

#include <optional>

class QPushButton;
class RejillaTextos;

class TxtFijos : public QDialog
{
    Q_OBJECT
public:
    explicit TxtFijos(const std::optional<QString> &Juego, QWidget *parent = nullptr);

    // Shows the texts of the set Juego (the settings' user texts when it
    // holds none) modally. OK gives true and the number of the current row
    // in Num. OK or Cancel, texts 21 to 40 are written back: into Juego's
    // 20 lines when it holds a set, else into the settings, which are saved.
    // The code is the set's, not used here.
    static bool Selec(int &Num,
                      const QString &codigo,
                      std::optional<QString> &Juego,
                      QWidget *duenno = nullptr);

    RejillaTextos *Grid;
    QPushButton *Acepto;
    QPushButton *cancelo;

public slots:
    void reject() override;

private:
    void Acepto_Click();

    bool Aceptado = false;
};
