// The real program killed (SIGKILL) at random moments of a session closing
// that adds to its period and of an export that deletes its period, then
// started again with the same work, and once more: the totals reach the
// period once and the period reaches the file once, whatever the moment.
// The copies run side by side, each in a folder of its own, so a sweep
// stays within seconds.

#include "BaseTotales.h"

#include "Consultas.h"
#include "Cp1252.h"
#include "ProgramaReal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMuertes = 8;
constexpr int kFilas = 30000;

// The write-ahead log of the database of each folder: its size and time of
// change tell a commit.
class Diario
{
public:
    explicit Diario(const QStringList &carpetas)
        : m_carpetas(carpetas)
        , m_marcas(carpetas.size())
    {}
    // Whether the log of folder i changed since the last look.
    bool cambia(int i)
    {
        const QFileInfo wal(m_carpetas[i] + u"/QT740.MDB-wal"_s);
        if (!wal.exists())
            return false;
        const std::pair<qint64, QDateTime> m{wal.size(), wal.lastModified()};
        if (m == m_marcas[i])
            return false;
        m_marcas[i] = m;
        return true;
    }

private:
    QStringList m_carpetas;
    QList<std::pair<qint64, QDateTime>> m_marcas;
};

class Interrupcion : public BaseTotales
{
protected:
    void SetUp() override
    {
        BaseTotales::SetUp();
        // The settings' hours decide the period: a day.
        db.Execute(u"UPDATE GRUPOS SET HORARIO = NULL"_s);
    }

    // A folder with a backup of the database and the files written here.
    QString copia()
    {
        auto dir = std::make_unique<QTemporaryDir>();
        const QString ruta = dir->path();
        db.CopiarA(dir->filePath(u"QT740.MDB"_s));
        for (auto it = m_ficheros.cbegin(); it != m_ficheros.cend(); ++it) {
            QFile f(dir->filePath(it.key()));
            if (f.open(QIODevice::WriteOnly))
                f.write(it.value());
        }
        m_dirs.push_back(std::move(dir));
        return ruta;
    }
    void fichero(const QString &nombre, const QString &lineas)
    {
        m_ficheros.insert(nombre, Cp1252::aBytes(lineas));
    }

    // kMuertes copies run to their end side by side, as reference: each
    // folder must end alike, and the time of each one's last commit (the
    // last change of its write-ahead log) shows where the work ends. Then
    // as many copies are killed: half at random moments of such a run, half
    // right after the first commit they make from a random moment of the
    // quarter second before that last commit on (the moments where a
    // commit and what follows it are apart). Each is run again to its end
    // twice, and every folder must then be described by describir as the
    // references are.
    void barrer(const QString &proceso,
                const std::function<QStringList(const QString &carpeta)> &describir)
    {
        const QString programa = QStringLiteral(QT740_PROGRAMA);
        QStringList referencias;
        for (int k = 0; k < kMuertes; ++k)
            referencias << copia();
        QList<qint64> ultimo(kMuertes, -1);
        QElapsedTimer reloj;
        reloj.start();
        Diario diarios(referencias);
        const QList<ProgramaReal::Fin> fines = ProgramaReal::correr(
            programa, referencias, {proceso}, {}, 30000, [&](int i, qint64 ms) {
                if (diarios.cambia(i))
                    ultimo[i] = ms;
                return false;
            });
        const int duracion = int(reloj.elapsed());
        const QStringList esperado = describir(referencias[0]);
        ASSERT_FALSE(esperado.isEmpty());
        for (int k = 0; k < kMuertes; ++k) {
            ASSERT_EQ(fines[k], ProgramaReal::Fin::PorSiMismo);
            ASSERT_EQ(describir(referencias[k]), esperado);
        }
        std::sort(ultimo.begin(), ultimo.end());
        const int trabajo = int(qMax<qint64>(ultimo[kMuertes / 2], 1));

        const quint32 semilla = QRandomGenerator::system()->generate();
        SCOPED_TRACE(testing::Message() << "seed " << semilla << ", runs of " << duracion
                                        << " ms, last commit at " << trabajo << " ms");
        QRandomGenerator azar(semilla);
        QStringList carpetas;
        QList<int> momentos;
        for (int k = 0; k < kMuertes; ++k) {
            carpetas << copia();
            momentos << (k % 2 ? qMax(0, trabajo - 250) + int(azar.bounded(250))
                               : int(azar.bounded(duracion)));
        }
        Diario vigilados(carpetas);
        QList<qint64> muertes(kMuertes, -1);
        ProgramaReal::correr(programa, carpetas, {proceso}, {}, 30000, [&](int i, qint64 ms) {
            const bool cambio = vigilados.cambia(i);
            const bool ahora = i % 2 ? cambio && ms >= momentos[i] : ms >= momentos[i];
            if (ahora)
                muertes[i] = ms;
            return ahora;
        });
        for (int vez = 0; vez < 2; ++vez) {
            const QList<ProgramaReal::Fin> otra =
                ProgramaReal::correr(programa, carpetas, {proceso});
            for (qsizetype i = 0; i < otra.size(); ++i)
                EXPECT_EQ(otra[i], ProgramaReal::Fin::PorSiMismo)
                    << "killed at " << muertes[i] << " ms, run " << vez;
        }
        for (qsizetype i = 0; i < carpetas.size(); ++i)
            EXPECT_EQ(describir(carpetas[i]), esperado) << "killed at " << muertes[i] << " ms";
    }

    // The rows of a query on the database of a folder.
    static QStringList en(const QString &carpeta, const QString &sql)
    {
        BaseDatos otra = DBEngine::OpenDatabase(carpeta + u"/QT740.MDB"_s);
        QStringList v = Consultas::Filas(otra, sql, {});
        otra.Close();
        return v;
    }

private:
    QMap<QString, QByteArray> m_ficheros;
    std::vector<std::unique_ptr<QTemporaryDir>> m_dirs;
};

TEST_F(Interrupcion, CerrarLaSesionSumandoLlevaLosTotalesUnaVez)
{
    // Group 1 delivered its PLUs and its grand total of Monday.
    recibido(1, 16, kLunes, kMartes);
    recibido(1, 17, kLunes, kMartes);
    {
        Transaccion t;
        for (int c = 1; c <= kFilas; ++c)
            fila(u"TOTPLU"_s, 0, 1, c, c % 7 + 1, 0, c * 10);
        fila(u"TOTGRT"_s, 0, 1, 1, 999997, 0, 123456);
        t.CommitTrans();
    }
    fichero(u"QT740.INI"_s, u"SesiónAbier= 2\r\n"_s);
    // One period for everything, added to.
    fichero(u"CIERRE.AUT"_s, u"S:CERRAR,VENTAS, Sí, No\r\n"_s);
    barrer(u"CIERRE"_s, [](const QString &dir) {
        return en(dir,
                  u"SELECT TIPO, FECHA1, DESCR, stkABLE, stkADO, "
                  "(SELECT count(*) || ' ' || sum(CON) || ' ' || sum(IMP) FROM TOTPLU "
                  "WHERE TOTPLU.LINK = COLUMNA.LINK), "
                  "(SELECT group_concat(CON || ' ' || IMP) FROM TOTGRT "
                  "WHERE TOTGRT.LINK = COLUMNA.LINK) FROM COLUMNA ORDER BY LINK"_s);
    });
}

TEST_F(Interrupcion, ExportarBorrandoLlevaElPeriodoUnaVezAlFichero)
{
    periodo(1, 1, dia(2024, 3, 15), dia(2024, 3, 15, 23, 59, 59));
    {
        Transaccion t;
        for (int c = 1; c <= kFilas; ++c)
            fila(u"TOTPLU"_s, 1, 1, c, c % 7 + 1, 0, c * 10);
        fila(u"TOTGRT"_s, 1, 1, 1, 999997, 0, 123456);
        t.CommitTrans();
    }
    fichero(u"EXPORTA.AUT"_s,
            u"P:SELECCIONAR,1,15/03/2024,15/03/2024\r\nE:TOTALIZA, No, Sí,VENTAS\r\n"_s);
    barrer(u"EXPORTA"_s, [](const QString &dir) {
        QFile f(dir + u"/VENTAS.EXP"_s);
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        // Its header lines (two a section) and the file as a whole.
        QStringList v{QString::number(bytes.count("\r\n*") + (bytes.startsWith('*') ? 1 : 0)),
                      QString::fromLatin1(
                          QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())};
        v << en(dir, u"SELECT count(*) FROM COLUMNA"_s)
          << en(dir, u"SELECT count(*) FROM EXPORTANDO"_s)
          << QDir(dir).entryList({u"*.exportando"_s}, QDir::Files);
        return v;
    });
}

} // namespace
