#pragma once
// The sales-invoicing schema of QT740.MDB (customers, sales delivery notes,
// sales invoices, their relations and the three queries that total them).
// The database copy makes one, calls CrearTablasNuevas and copies the
// documents of another file into these tables.

#include "db/BaseDatos.h"

#include <QString>

class BaseFact
{
public:
    // Opens the database at RutaBD; stays closed (silently) when the path is
    // empty or the file cannot be opened.
    BaseFact();
    explicit BaseFact(const QString &ruta);
    ~BaseFact();
    BaseFact(const BaseFact &) = delete;
    BaseFact &operator=(const BaseFact &) = delete;

    bool abierta() const { return m_abierta; }

    // Creates what is missing of the schema and brings tables of earlier
    // layouts up to the current one; deletes no rows. Does nothing when
    // closed. Each step is all or nothing (Esquema::CambioEsquema), so never
    // inside a workspace transaction. An engine error ends the call and
    // reaches the caller.
    void CrearTablasNuevas();

    static QString SqlBasesImponibles();
    static QString SqlListaFacturas();
    static QString SqlListaAlbaranes();

private:
    void CrearClientes();
    void CrearAlbaranes();
    void CrearFacturas();
    void CrearRelacionesClientes();
    void CrearConsultasFacturas();
    void CrearConsultaAlbaranes();
    void ActualizarEnvasesAlbaran();
    void ActualizarRecargos();
    void ActualizarSeries();
    void ActualizarPagadoAlbaran();
    void ActualizarDescuentoCliente();
    void ActualizarProntoPago();
    void ActualizarDescuentoLineas();
    void ActualizarOnLine();

    // Adds a field; a field that exists (or any failure) is left alone.
    bool AgregarCampo(const QString &tabla,
                      const QString &nombre,
                      int tipo,
                      int tamano = 0,
                      const QString &restricciones = {});
    // Adds the field when missing and then fills its empty values with 0.
    void CampoACero(const QString &tabla, const QString &nombre, int tipo);

    BaseDatos m_db;
    bool m_abierta = false;
};
