#pragma once
// One group of devices in memory: its GRUPOS row and the BZAS rows of its
// devices. Loaded with LetValues, stored with SaveAs in one transaction.

#include "Dispositivos.h"
#include "Horario.h"

#include <QString>
#include <QVariant>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class Recordset;

class Grupo
{
public:
    Grupo();
    ~Grupo();
    Grupo(const Grupo &) = delete;
    Grupo &operator=(const Grupo &) = delete;

    qint16 seccion = 1;
    qint16 tarifa = 0;
    qint16 Almacen = 0;  // warehouse; 0 none
    QVariant Acceso = 1; // text (modes 1, 3, 4), channel 1-4 (mode 2), empty (mode 0)
    qint16 ModoAcc = 0;  // 0 none, 1 modem, 2 serial line, 3 TCP/IP, 4 connector
    qint32 Baudios = 0;
    qint16 NumGpo = 0; // address of the group on its line
    qint16 tipo = 0;   // 1 base-line scales, 2 Zu4RI, 3 cash registers, 4 VRN
    bool EnLinea = false;
    bool TkFch = true;
    bool TkHor = true;
    bool TkDes = true;
    bool TkCam = true;
    bool TkIVA = true;
    bool TkEur = false;
    bool TkIng = false;
    bool TkLog = false;
    bool TkCop = false;
    bool TkBCR = false;
    qint16 TkTpo = 0;
    QString e13pe = QStringLiteral("CCCCCCKIIIII");
    QString e08pe = QStringLiteral("CCIIIII");
    QString e13cu = QStringLiteral("CCCCCCKIIIII");
    QString e08cu = QStringLiteral("CCIIIII");
    qint16 tte = 0;
    qint16 tco = 0;
    bool bip = true;
    bool sat = true;
    bool prl = true;
    Dispositivos LasBalanzas;
    std::optional<GESTTOT::Horario> HoraComer; // business hours; empty for none

    bool SonKez() const { return tipo == 2; }

    // Operator slots 1 to the operator count of the group type.
    QString Operador(int i) const;
    qint16 CodOperador(int i) const;
    void setCodOperador(int i, qint16 v);
    bool Training(int i) const;
    void setTraining(int i, bool v);

    // The group's five VAT rates in percent.
    float TipoIVA(int i) const;
    void setTipoIVA(int i, float v);

    // Departments 1 to the department count of the group type.
    qint16 IVADepartam(int d) const;
    void setIVADepartam(int d, qint16 v);
    QString NombreDepartamento(int d) const;

    void LetValues(const Recordset &rs);
    void SaveAs(qint16 Codigo, const QString &Nombre);

    void AbreOperadores();
    void CierraOperadores();

    // The group a database without groups receives at start-up: group 1
    // "GRUPO" of type 1 in warehouse almacen, with one scale of model 3 as
    // device 0.
    static void CrearPorDefecto(int almacen);
    // Hands CrearPorDefecto to the upgrade sequence, which calls it when
    // GRUPOS is empty; start-up calls this before opening the database.
    static void InstalarPorDefecto();

private:
    struct SlotOperador
    {
        qint16 codigo = 0;
        QString nombre;
        bool training = false;
    };

    // The operator and department counts of the group type.
    int operadores() const;
    int departamentos() const;
    bool enRangoOperador(int i) const { return i >= 1 && i <= operadores(); }
    // Within the department count and within a table of tam entries.
    bool enRangoDepartamento(int d, std::size_t tam) const;

    static QString NombreOperador(Recordset &opers, qint16 codigo);
    bool CargaOperador(int i, const Recordset &rs, Recordset &opers);
    bool CargaDepartamento(int d, const Recordset &rs, Recordset &depts);
    bool GuardaOperador(int i, Recordset &rs) const;
    bool GuardaDepartamento(int d, Recordset &rs) const;

    std::vector<SlotOperador> m_operadores; // 20 slots, whatever the type
    std::array<float, 5> m_iva{};
    std::vector<qint16> m_ivaDep;
    std::vector<QString> m_nomDep;
    QVariant CodigoCargado;
    struct Operadores;
    std::unique_ptr<Operadores> m_opers; // open between AbreOperadores and CierraOperadores
};
