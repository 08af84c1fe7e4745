#pragma once

#include <reports/print_status.h>

#include <QImage>
#include <QPainter>
#include <memory>

class QPrinter;

namespace dovra::reports {

// Where one pass of a report goes: nowhere (the pass that counts the pages), a printer, or the page
// the preview shows. Each maps the page units onto its whole drawing area.
class SuperficieInforme {
public:
    virtual ~SuperficieInforme() = default;
    // The painter of the page being drawn, or null while this page is not drawn.
    virtual QPainter* pintor() = 0;
    // Page `pagina` (from 2 on) begins.
    virtual void nuevaPagina(int pagina) = 0;
    virtual PrintStatus finalizar() = 0;
};

class SuperficieRecuento : public SuperficieInforme {
public:
    QPainter* pintor() override { return nullptr; }
    void nuevaPagina(int) override {}
    PrintStatus finalizar() override { return PrintStatus::success(); }
};

// One printed document: opened on A4 paper with the chosen print quality, sent when it is finalised.
class SuperficieImpresora : public SuperficieInforme {
public:
    explicit SuperficieImpresora(std::unique_ptr<QPrinter> impresora);
    ~SuperficieImpresora() override;

    // intCalidad: -1 draft, -2 low, -3 medium, -4 high; any other value keeps the printer's own.
    PrintStatus abrir(int intCalidad);
    QPainter* pintor() override;
    void nuevaPagina(int pagina) override;
    PrintStatus finalizar() override;

private:
    std::unique_ptr<QPrinter> impresora_;
    QPainter pintor_;
};

// The preview's page: of a whole report run it keeps only the page to show.
class SuperficiePreliminar : public SuperficieInforme {
public:
    SuperficiePreliminar(QSize pixeles, qreal proporcionPixeles, int paginaMostrar);

    QPainter* pintor() override;
    void nuevaPagina(int pagina) override;
    PrintStatus finalizar() override;
    const QImage& imagen() const { return imagen_; }

private:
    void empezarPagina();

    int paginaMostrar_;
    QImage imagen_;
    QPainter pintor_;
};

} // namespace dovra::reports
