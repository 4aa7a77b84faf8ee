#pragma once
// Sets the regional settings (QLocale's default) for one test and puts the
// old ones back.
//
// The program sets them from its own language when it starts
// (GLOB740::FijarIdioma); a test that stands for "the machine's locale is X"
// sets X first and then starts the program's part under test, so the result
// must not depend on X. kMaquinas are the machine locales such tests try: a
// fresh Debian's C, an English desktop (weeks from Sunday, month first) and
// a Spanish one.

#include <QLocale>

#include <array>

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
inline const QLocale kEEUU(QLocale::English, QLocale::UnitedStates);
inline const std::array<QLocale, 3> kMaquinas{QLocale::c(), kEEUU, kEspana};
