/*
 * Shows one report in a window of its own and sends the same data to a printer or a PDF file, with
 * Renderizador doing the painting in each case. Registrar hands the print dialog to Dialogos and
 * the two destinations to Informe; a report then arrives as shared data, which the window keeps
 * alive until it closes. The window's own printer, at screen resolution, serves the preview, while
 * a separate shared printer, changed in place by the print dialog, takes the jobs for paper.
 */
#include "VistaInforme.h"

#include "Dialogos.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Informe.h"
#include "Nombrados.h"
#include "Renderizador.h"
#include "Utiles.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The printer the print dialog sets up, kept between reports as the
// original kept the chosen printer for the session.
QPrinter &impresoraComun()
{
    // Built on the first call and not at program start, because a QPrinter needs the application
    // object to exist.
    static QPrinter p(QPrinter::HighResolution);
    return p;
}

Dialogos::Contestacion dialogoImprimir(const Dialogos::Peticion &p)
{
    QPrinter &impresora = impresoraComun();
    QPrintDialog d(&impresora, QApplication::activeWindow());
    // The dialog is new for each request, so options switched off here do not carry over to the
    // next one.
    if (p.opciones.contains(VistaInforme::kSinIntervalo)) {
        d.setOption(QAbstractPrintDialog::PrintPageRange, false);
        d.setOption(QAbstractPrintDialog::PrintSelection, false);
        d.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    }
    if (!p.titulo.isEmpty())
        d.setWindowTitle(p.titulo);
    if (d.exec() != QDialog::Accepted)
        return {Dialogos::vbCancel, {}};
    // The dialog has already written the user's choices into the shared printer. Only a PDF choice
    // gives back a file name; an empty value with vbOK means a job for the shared printer itself.
    const bool fichero = impresora.outputFormat() == QPrinter::PdfFormat;
    return {Dialogos::vbOK, fichero ? impresora.outputFileName() : QString()};
}

bool imprimirEn(const DatosInforme &datos, QPrinter &impresora)
{
    // The page must be set before Pintar opens the device. On the shared printer this also
    // replaces the paper and orientation left by an earlier report. Pintar gives -1 on failure, so
    // a result of 0 pages still counts as printed.
    Renderizador::PrepararPagina(datos.plantilla, impresora);
    return Renderizador::Pintar(datos, impresora) >= 0;
}

QToolButton *boton(QWidget *padre, const QString &nombre, const QString &tag)
{
    auto *b = Nombrados::Control<QToolButton>(padre, nombre);
    b->setText(tag);
    b->setToolTip(tag);
    b->setAutoRaise(true);
    return b;
}

} // namespace

QPrinter &VistaInforme::Impresora()
{
    return impresoraComun();
}

void VistaInforme::Registrar()
{
    Dialogos::registrar(Dialogos::kImprimir, &dialogoImprimir);
    Informe::RegistrarVista([](std::shared_ptr<const DatosInforme> datos, const Informe &rep) {
        // Over a modal listing window the preview is its child, so the
        // modal window does not block it; it closes with it.
        auto *v =
            new VistaInforme(std::move(datos), rep.WindowTitle, QApplication::activeModalWidget());
        // Without a valid place the window system chooses where the window goes.
        if (rep.Lugar.isValid())
            v->setGeometry(rep.Lugar);
        v->show();
        v->raise();
        v->activateWindow();
        return true;
    });
    Informe::RegistrarImpresora([](std::shared_ptr<const DatosInforme> datos, const Informe &) {
        return imprimirEn(*datos, impresoraComun());
    });
}

VistaInforme::VistaInforme(std::shared_ptr<const DatosInforme> datos,
                           const QString &titulo,
                           QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_datos(std::move(datos))
    , m_impresora(std::make_unique<QPrinter>(QPrinter::ScreenResolution))
{
    setObjectName(u"VistaInforme"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo.isEmpty() ? u"TXT9700"_s : titulo);
    // The preview printer needs the template's page before Vista paints on it, or the pages would
    // be laid out for the printer's default paper.
    Renderizador::PrepararPagina(m_datos->plantilla, *m_impresora);

    Imprimir = boton(this, u"Imprimir"_s, u"TXT9701"_s);
    GuardarPDF = boton(this, u"GuardarPDF"_s, u"TXT9702"_s);
    Ampliar = boton(this, u"Ampliar"_s, u"TXT9703"_s);
    Reducir = boton(this, u"Reducir"_s, u"TXT9704"_s);
    PaginaCompleta = boton(this, u"PaginaCompleta"_s, u"TXT9705"_s);
    Anterior = boton(this, u"Anterior"_s, u"TXT9706"_s);
    Siguiente = boton(this, u"Siguiente"_s, u"TXT9707"_s);
    // Vista gets a plain pointer; m_impresora keeps the ownership.
    Vista = Nombrados::Control<QPrintPreviewWidget>(this, u"Vista"_s, m_impresora.get());

    auto *barra = new QHBoxLayout;
    for (QToolButton *b :
         {Imprimir, GuardarPDF, Ampliar, Reducir, PaginaCompleta, Anterior, Siguiente})
        barra->addWidget(b);
    barra->addStretch();
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(barra);
    todo->addWidget(Vista, 1);

    // Vista asks for a painting each time it rebuilds its pages, so the report is painted again
    // from m_datos and no page images are kept here.
    connect(Vista, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *p) {
        Renderizador::Pintar(*m_datos, *p);
    });
    connect(Imprimir, &QToolButton::clicked, this, &VistaInforme::Imprimir_Click);
    connect(GuardarPDF, &QToolButton::clicked, this, &VistaInforme::GuardarPDF_Click);
    connect(Ampliar, &QToolButton::clicked, Vista, [this] { Vista->zoomIn(); });
    connect(Reducir, &QToolButton::clicked, Vista, [this] { Vista->zoomOut(); });
    connect(PaginaCompleta, &QToolButton::clicked, Vista, &QPrintPreviewWidget::fitInView);
    // Pages count from 1 and QPrintPreviewWidget ignores a number out of range: on page 1 this
    // asks for page 0 and nothing moves. Siguiente relies on the same at the last page.
    connect(Anterior, &QToolButton::clicked, Vista, [this] {
        Vista->setCurrentPage(Vista->currentPage() - 1);
    });
    connect(Siguiente, &QToolButton::clicked, Vista, [this] {
        Vista->setCurrentPage(Vista->currentPage() + 1);
    });
    GLOB740::TraducirForm(this);
    // The report's own title is set again after the translation, so that TraducirForm decides only
    // the default title.
    if (!titulo.isEmpty())
        setWindowTitle(titulo);
    // This emits paintRequested, so it must come after the connection above; Paginas() counts the
    // pages made here.
    Vista->updatePreview();
}

// Defined here because the header only declares QPrinter, and unique_ptr needs the whole type to
// delete it.
VistaInforme::~VistaInforme() = default;

int VistaInforme::Paginas() const
{
    return Vista->pageCount();
}

void VistaInforme::Imprimir_Click()
{
    Dialogos::Peticion p;
    p.clase = Dialogos::kImprimir;
    p.titulo = windowTitle();
    const auto r = Dialogos::preguntar(p);
    if (r.boton != Dialogos::vbOK)
        return;
    bool bien = false;
    // A file name in the answer prints through a printer made just for that file, so the shared
    // printer is not used for the job.
    if (!r.valor.isEmpty()) {
        QPrinter fichero(QPrinter::HighResolution);
        fichero.setOutputFormat(QPrinter::PdfFormat);
        fichero.setOutputFileName(r.valor);
        bien = imprimirEn(*m_datos, fichero);
    } else
        bien = imprimirEn(*m_datos, impresoraComun());
    if (!bien) {
        QString t = GLOB740::CargaTexto(10976);
        // The # in the message becomes the target that failed: the file name if there was one,
        // otherwise the shared printer's name.
        Utiles::Reemplaza(u"#"_s, r.valor.isEmpty() ? impresoraComun().printerName() : r.valor, t);
        Dialogos::MsgBox(t, Dialogos::vbCritical);
    }
}

void VistaInforme::GuardarPDF_Click()
{
    QString ruta = Dialogos::GuardarFichero(
        GLOB740::CargaTexto(9702), GLOB740::DirTrabajo, GLOB740::CargaTexto(9708));
    if (ruta.isEmpty())
        return;
    // A name typed without the extension gets it, so the file opens as a PDF.
    if (!ruta.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        ruta += u".pdf"_s;
    if (!Renderizador::EscribirPDF(*m_datos, ruta)) {
        QString t = GLOB740::CargaTexto(10976);
        Utiles::Reemplaza(u"#"_s, ruta, t);
        Dialogos::MsgBox(t, Dialogos::vbCritical);
    }
}
