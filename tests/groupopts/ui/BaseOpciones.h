#pragma once
// A database as start-up makes it, in a temporary folder at RutaBD, and a
// group editor standing in for the real ones as the option windows' opener.

#include "CarpetaPrueba.h"
#include "Grupo.h"
#include "Guion.h"
#include "VentanasOpciones.h"
#include "db/DBEngine.h"

#include <QWidget>

#include <gtest/gtest.h>

// Records what the option windows call back.
class EditorFalso : public QWidget, public PadreOpciones
{
public:
    EditorFalso();

    QString txNombre() const override { return nombre; }
    int Top() const override { return y(); }
    int Left() const override { return x(); }
    int Width() const override { return width(); }
    int LasBzasTop() const override { return 60; }
    void QuitarHijo(QObject *, bool cambio) override { cambios.push_back(cambio); }
    void SetFocus() override { ++focos; }

    QString nombre = QStringLiteral("Tienda");
    std::vector<bool> cambios; // one per QuitarHijo
    int focos = 0;
};

class BaseOpciones : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads group codigo from its GRUPOS row.
    void cargar(Grupo &g, int codigo);
    QVariant valor(const QString &sql, const QVariantList &param = {});
    // Adds operators: code and name.
    void operadores(const QList<QPair<int, QString>> &ops);

    CarpetaPrueba carpeta;
    Guion guion; // no test here expects a question: any would fail it
    BaseDatos db;
};
