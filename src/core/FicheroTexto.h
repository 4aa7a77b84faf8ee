#pragma once
// Text files shared with the outside world: Windows-1252, lines ended by CR LF.
// Reading accepts CR LF, LF or a lone CR as line ends. Writing goes to a
// temporary file that replaces the old one only once it is complete, so a
// crash mid-write never leaves a half-written file.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace FicheroTexto {

// Whole file as text; false when it cannot be read.
bool leer(const QString &ruta, QString &texto);
// The file's lines without their ends; a final line end adds no empty line.
bool leerLineas(const QString &ruta, QStringList &lineas);

// Splits a text into lines the same way leerLineas does.
QStringList partirLineas(const QString &texto);

// The lines of a file read a piece at a time, for files taken line by line
// over many steps (the imports): the same line ends as leerLineas, CR LF, LF
// or a lone CR, and a final line end adds no empty line.
class Lector
{
public:
    // The file is read trozo bytes at a time.
    explicit Lector(qsizetype trozo = qsizetype(1) << 16);

    bool Abrir(const QString &ruta);
    void Cerrar();
    bool Abierto() const { return m_fichero.isOpen(); }
    // No line is left (also when no file is open).
    bool Fin();
    // The next line without its end, as the file's bytes ("" for an empty
    // line, and at the end).
    QByteArray Siguiente();
    // The same as Windows-1252 text.
    QString SiguienteTexto();
    // The number of the line last given, counted from 1; 0 before the first.
    qint64 Numero() const { return m_numero; }

private:
    bool llenar();

    QFile m_fichero;
    QByteArray m_buf;
    qsizetype m_pos = 0;
    qsizetype m_trozo;
    qint64 m_numero = 0;
};

// Writes the text as it is (the caller supplies the CR LF). False when any
// part of the write fails (a full disk, a read-only folder); the old file,
// if there was one, is then left exactly as it was.
bool escribir(const QString &ruta, const QString &texto);
// The same, giving on failure the number of the run-time error a file
// operation of the original language raised (70 permission denied, 61 disk
// full, 76 path not found, 75 path/file access error).
bool escribir(const QString &ruta, const QString &texto, int &numeroError);
// Writes each line followed by CR LF.
bool escribirLineas(const QString &ruta, const QStringList &lineas);

} // namespace FicheroTexto
