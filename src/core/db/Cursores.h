#pragma once
// Internal to the database layer: what every recordset does (fields, the
// AddNew/Edit buffer and the writes), and the two kinds of recordset, on a
// table and on SQL text.

#include "Conexion.h"

#include <QVariant>

#include <memory>
#include <vector>

namespace BdInterno {

class RecordsetImpl : public Cursor
{
public:
    explicit RecordsetImpl(std::shared_ptr<Conexion> c);
    ~RecordsetImpl() override;

    virtual int tipo() const = 0;
    virtual QString nombre() const = 0;

    virtual bool eof() = 0;
    virtual bool bof() = 0;
    bool noMatch() const { return m_noMatch; }
    virtual void moveFirst() = 0;
    virtual void moveLast() = 0;
    virtual void moveNext() = 0;
    virtual void movePrevious() = 0;
    virtual void seek(QStringView comparacion, const QVariantList &clave);
    virtual int recordCount() = 0;
    virtual qint64 bookmark() = 0;
    virtual void setBookmark(qint64 marca) = 0;
    qint64 lastModified() const;
    virtual QString index() const;
    virtual void setIndex(const QString &indice);
    virtual std::unique_ptr<RecordsetImpl> clone() = 0;

    int numCampos() const { return int(m_campos.size()); }
    const QString &nombreCampo(int i) const;
    int indiceCampo(QStringView nombre) const; // ErrorBD 3265 when absent
    bool tieneCampo(QStringView nombre) const { return m_nombres.buscar(nombre) >= 0; }
    int buscarCampo(QStringView nombre) const { return m_nombres.buscar(nombre); } // -1: none
    int tamanoCampo(int i) const;
    QVariant valor(int i);
    void setValor(int i, const QVariant &v);

    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    void borrar();
    int editMode() const { return m_modo; }

    // Lets go of statements; the object is unusable afterwards.
    virtual void cerrar();

protected:
    struct CampoRs
    {
        QString nombre;
        TipoCampo tipo;
        int columnaBase = -1; // the field of the table written to; -1: none
    };

    // The current record's value of field i; ErrorBD 3021/3167 without one.
    virtual QVariant valorFila(int i) = 0;
    // The row id of the current record in the table written to.
    virtual qint64 filaActual() = 0;
    virtual void trasInsertar(qint64 fila) = 0;
    virtual void trasModificar(qint64 fila) = 0;
    virtual void trasBorrar() = 0;
    // Called before the buffer is filled; a recordset that streams its
    // rows settles them here.
    virtual void antesDeEditar() {}

    void anadirCampo(CampoRs c);
    void descartarEdicion() { m_modo = 0; }
    [[noreturn]] static void sinRegistro();
    [[noreturn]] static void registroBorrado();

    std::shared_ptr<Conexion> m_c;
    std::shared_ptr<const InfoTabla> m_base; // the table written to; null: read-only
    std::vector<CampoRs> m_campos;
    NombresCampos m_nombres;
    bool m_noMatch = false;
    bool m_hayUltima = false;
    qint64 m_ultima = 0;

private:
    struct Escritura
    {
        std::vector<char> mascara;
        std::vector<int> campos;
        Sentencia s;
    };
    Sentencia &escritura(Escritura &e, bool insertar);

    int m_modo = 0; // Recordset::Edicion
    std::vector<QVariant> m_buffer;
    std::vector<char> m_cambiado;
    qint64 m_filaEdicion = 0;
    Escritura m_insercion;
    Escritura m_modificacion;
    Sentencia m_borrado;
};

std::unique_ptr<RecordsetImpl> abrirTabla(std::shared_ptr<Conexion> c,
                                          std::shared_ptr<const InfoTabla> t);
std::unique_ptr<RecordsetImpl>
abrirSql(std::shared_ptr<Conexion> c, const QString &sql, const QVariantList &parametros);

} // namespace BdInterno
