#pragma once
// Sets the regional settings (QLocale's default) for one test and puts the
// old ones back.

#include <QLocale>

class ConLocale
{
public:
    explicit ConLocale(const QLocale &l) { QLocale::setDefault(l); }
    ~ConLocale() { QLocale::setDefault(m_antes); }
    ConLocale(const ConLocale &) = delete;
    ConLocale &operator=(const ConLocale &) = delete;

private:
    QLocale m_antes;
};

inline const QLocale kEspana(QLocale::Spanish, QLocale::Spain);
