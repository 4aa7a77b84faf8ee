#pragma once
// The report preview: the pages of one report on the screen, with zoom,
// page steps, printing (the print dialog through Dialogos) and saving as a
// PDF file (the file chooser through Dialogos). A new window for every
// report, placed where the report asked, deleted when closed.

#include "DatosInforme.h"

#include <QWidget>

#include <memory>

class QPrintPreviewWidget;
class QPrinter;
class QToolButton;

class VistaInforme : public QWidget
{
    Q_OBJECT
public:
    // Makes the preview the report layer's window destination, its printer
    // the printer destination, and the print dialog the answer to Dialogos'
    // print requests.
    static void Registrar();
    // The printer the print dialog sets up, kept for the whole run.
    static QPrinter &Impresora();
    // The option of a print request that offers no page range and no
    // selection (a job printed whole).
    static inline const QString kSinIntervalo = QStringLiteral("SinIntervalo");

    VistaInforme(std::shared_ptr<const DatosInforme> datos,
                 const QString &titulo,
                 QWidget *parent = nullptr);
    ~VistaInforme() override;

    // Asks for the printer (Dialogos::kImprimir) and prints every page.
    // An answer with a file name prints into that PDF file.
    void Imprimir_Click();
    // Asks for a file name and writes the report there as a PDF.
    void GuardarPDF_Click();
    int Paginas() const;

    QPrintPreviewWidget *Vista;
    QToolButton *Imprimir;
    QToolButton *GuardarPDF;
    QToolButton *Ampliar;
    QToolButton *Reducir;
    QToolButton *PaginaCompleta;
    QToolButton *Anterior;
    QToolButton *Siguiente;

private:
    std::shared_ptr<const DatosInforme> m_datos;
    std::unique_ptr<QPrinter> m_impresora;
};
