/*
 * Passes the recordset interface on to a RecordsetImpl that each Recordset owns alone. Recordset's
 * methods reach it through impl(), which throws when the object is closed or was never opened. A
 * Campo keeps only a raw pointer and a position: each read or write goes to the implementation at
 * that moment, so it must not be used after its Recordset is closed, destroyed or assigned over.
 */
#include "Recordset.h"

#include "Cursores.h"

using BdInterno::RecordsetImpl;

// ---------------------------------------------------------------- Campo

QString Campo::Name() const
{
    return m_rs->nombreCampo(m_indice);
}

QVariant Campo::Value() const
{
    return m_rs->valor(m_indice);
}

void Campo::setValue(const QVariant &v)
{
    m_rs->setValor(m_indice, v);
}

Campo &Campo::operator=(const QVariant &v)
{
    setValue(v);
    return *this;
}

// A default copy assignment would point this Campo at the other recordset's field. This one writes
// the value through and leaves m_rs and m_indice alone, whereas the copy constructor does copy
// both.
Campo &Campo::operator=(const Campo &o)
{
    setValue(o.Value());
    return *this;
}

int Campo::toInt() const
{
    // Whole numbers come from the engine as qlonglong; QVariant::toInt
    // would take its general conversion path for every one of them.
    const QVariant v = Value();
    if (v.typeId() == QMetaType::LongLong)
        return int(*static_cast<const qlonglong *>(v.constData()));
    // Null comes this way and gives 0, as does text that is not a number.
    return v.toInt();
}

bool Campo::isNull() const
{
    return BdInterno::esNulo(Value());
}

int Campo::Size() const
{
    return m_rs->tamanoCampo(m_indice);
}

// ---------------------------------------------------------------- Recordset

Recordset::Recordset() = default;
// The destructor and the moves are defined here because unique_ptr needs the complete
// RecordsetImpl to delete it, and the header only declares that class.
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset &&o) noexcept = default;
Recordset &Recordset::operator=(Recordset &&o) noexcept = default;

Recordset::Recordset(std::unique_ptr<RecordsetImpl> impl)
    : m_impl(std::move(impl))
{}

// Const, yet it returns a mutable implementation, so readers such as Eof() and writers such as
// Update() share the one check.
RecordsetImpl &Recordset::impl() const
{
    if (!m_impl)
        throw ErrorBD(ErrorBD::ObjetoNoValido,
                      QStringLiteral("El objeto no es válido o ya no está establecido."));
    return *m_impl;
}

void Recordset::Close()
{
    m_impl.reset();
}

int Recordset::Type() const
{
    return impl().tipo();
}

QString Recordset::Name() const
{
    return impl().nombre();
}

bool Recordset::Eof() const
{
    return impl().eof();
}

bool Recordset::Bof() const
{
    return impl().bof();
}

bool Recordset::NoMatch() const
{
    return impl().noMatch();
}

void Recordset::MoveFirst()
{
    impl().moveFirst();
}

void Recordset::MoveLast()
{
    impl().moveLast();
}

void Recordset::MoveNext()
{
    impl().moveNext();
}

void Recordset::MovePrevious()
{
    impl().movePrevious();
}

void Recordset::Seek(QStringView comparacion, const QVariantList &clave)
{
    impl().seek(comparacion, clave);
}

int Recordset::RecordCount() const
{
    return impl().recordCount();
}

Recordset::Marca Recordset::Bookmark() const
{
    return impl().bookmark();
}

void Recordset::setBookmark(Marca marca)
{
    impl().setBookmark(marca);
}

Recordset::Marca Recordset::LastModified() const
{
    return impl().lastModified();
}

QString Recordset::Index() const
{
    return impl().index();
}

void Recordset::setIndex(const QString &indice)
{
    impl().setIndex(indice);
}

Recordset Recordset::Clone() const
{
    return Recordset(impl().clone());
}

int Recordset::FieldCount() const
{
    return impl().numCampos();
}

Campo Recordset::Fields(int indice) const
{
    // The name is dropped. Going through impl() makes a closed recordset throw before a Campo with
    // a null pointer can be built.
    impl().nombreCampo(indice);
    return Campo(m_impl.get(), indice);
}

Campo Recordset::Fields(QStringView nombre) const
{
    // get() may give null here, but impl() then throws while the arguments are evaluated, so no
    // Campo is made.
    return Campo(m_impl.get(), impl().indiceCampo(nombre));
}

bool Recordset::ExisteCampo(QStringView nombre) const
{
    return impl().tieneCampo(nombre);
}

int Recordset::IndiceCampo(QStringView nombre) const
{
    return impl().buscarCampo(nombre);
}

void Recordset::AddNew()
{
    impl().addNew();
}

void Recordset::Edit()
{
    impl().edit();
}

void Recordset::Update()
{
    impl().update();
}

void Recordset::CancelUpdate()
{
    impl().cancelUpdate();
}

void Recordset::Delete()
{
    impl().borrar();
}

int Recordset::EditMode() const
{
    return impl().editMode();
}
