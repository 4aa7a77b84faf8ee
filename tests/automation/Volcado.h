#pragma once
// A text dump of the records of automatic processes, so tests compare whole
// records in one string: E Empty, N Null, T/F Booleans, i7 an int, 3.5 a
// double, 'x' a text, dates "yyyy-MM-dd hh:mm:ss", lists in brackets.

#include "Conversiones.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>

inline QString volcado(const QVariant &v)
{
    if (Conversiones::EsVacio(v))
        return QStringLiteral("E");
    if (Conversiones::EsNulo(v))
        return QStringLiteral("N");
    switch (v.typeId()) {
    case QMetaType::QVariantList: {
        QStringList partes;
        for (const QVariant &e : v.toList())
            partes << volcado(e);
        return u'[' + partes.join(u',') + u']';
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("T") : QStringLiteral("F");
    case QMetaType::Int:
        return u'i' + QString::number(v.toInt());
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QString:
        return u'\'' + v.toString() + u'\'';
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default:
        return QStringLiteral("?") + QString::fromLatin1(v.typeName());
    }
}
