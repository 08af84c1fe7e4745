/*
 * Gives a report a QPainter to draw on, backed by a printer or by the image of a single preview
 * page. Both surfaces set the same logical window on the painter, so the same page coordinates
 * serve for each. On the preview, pintor() returns null while the page being drawn is not the one
 * chosen, so callers have to test it.
 */
#include <reports/superficie_informe.h>

#include <reports/pagina.h>

#include <QPrinter>

namespace dovra::reports {

namespace {

void PrepararPintor(QPainter& pintor, const QRect& area) {
    pintor.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                          QPainter::SmoothPixmapTransform);
    pintor.setViewport(area);
    pintor.setWindow(pagina::kIzquierda, pagina::kArriba, pagina::kAncho, pagina::kAlto);
    // Width 0 makes a cosmetic pen, one device pixel wide at any scale.
    pintor.setPen(QPen(Qt::black, 0));
}

int ResolucionDeCalidad(int intCalidad) {
    switch (intCalidad) {
    case -1:
        return 150;
    case -2:
        return 300;
    case -3:
        return 600;
    case -4:
        return 1200;
    default:
        // 0 tells abrir() to leave the printer's resolution alone.
        return 0;
    }
}

} // namespace

SuperficieImpresora::SuperficieImpresora(std::unique_ptr<QPrinter> impresora)
    : impresora_(std::move(impresora)) {}

SuperficieImpresora::~SuperficieImpresora() {
    // The painter has to end while the printer it draws on still exists.
    if (pintor_.isActive()) {
        pintor_.end();
    }
}

PrintStatus SuperficieImpresora::abrir(int intCalidad) {
    impresora_->setPageSize(QPageSize(QPageSize::A4));
    impresora_->setPageOrientation(QPageLayout::Portrait);
    // The page units cover all the sheet the printer can print on.
    const QPageLayout pagina = impresora_->pageLayout();
    impresora_->setPageMargins(pagina.minimumMargins(), pagina.units());
    if (const int resolucion = ResolucionDeCalidad(intCalidad); resolucion > 0) {
        impresora_->setResolution(resolucion);
    }
    impresora_->setColorMode(QPrinter::Color);
    if (!pintor_.begin(impresora_.get())) {
        return PrintStatus::failure(
            QStringLiteral("No se ha podido abrir la impresora %1.").arg(impresora_->printerName()));
    }
    // Measured only now, because paper, margins and resolution all change the printer's width and
    // height.
    PrepararPintor(pintor_, QRect(0, 0, impresora_->width(), impresora_->height()));
    return PrintStatus::success();
}

QPainter* SuperficieImpresora::pintor() {
    return pintor_.isActive() ? &pintor_ : nullptr;
}

void SuperficieImpresora::nuevaPagina(int) {
    impresora_->newPage();
}

PrintStatus SuperficieImpresora::finalizar() {
    if (pintor_.isActive() && !pintor_.end()) {
        return PrintStatus::failure(QStringLiteral("No se ha podido enviar el documento a la impresora %1.")
                                        .arg(impresora_->printerName()));
    }
    return PrintStatus::success();
}

SuperficiePreliminar::SuperficiePreliminar(QSize pixeles, qreal proporcionPixeles, int paginaMostrar)
    : paginaMostrar_(paginaMostrar), imagen_(pixeles, QImage::Format_ARGB32_Premultiplied) {
    imagen_.setDevicePixelRatio(proporcionPixeles);
    imagen_.fill(Qt::white);
    // Page 1 starts here; a later one starts when nuevaPagina() receives its number.
    if (paginaMostrar_ == 1) {
        empezarPagina();
    }
}

void SuperficiePreliminar::empezarPagina() {
    pintor_.begin(&imagen_);
    // The painter works in device-independent pixels: an image 800 pixels wide at ratio 2 needs a
    // viewport 400 wide.
    PrepararPintor(pintor_, QRect(QPoint(0, 0), imagen_.deviceIndependentSize().toSize()));
}

QPainter* SuperficiePreliminar::pintor() {
    return pintor_.isActive() ? &pintor_ : nullptr;
}

void SuperficiePreliminar::nuevaPagina(int pagina) {
    // With page 2 chosen, the call for 2 starts the painter and the call for 3 ends it.
    if (pagina == paginaMostrar_) {
        empezarPagina();
    } else if (pintor_.isActive()) {
        pintor_.end();
    }
}

PrintStatus SuperficiePreliminar::finalizar() {
    if (pintor_.isActive()) {
        pintor_.end();
    }
    return PrintStatus::success();
}

} // namespace dovra::reports
