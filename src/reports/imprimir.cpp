/*
 * Runs a report by having its owner draw it twice: the first pass, on a counting surface, finds
 * the number of pages, and the second draws on the preview or the printer. Each pass opens a
 * surface, hands over its painter, calls the owner and finishes the surface. A failure recorded in
 * the first pass prevents the second and is returned to the caller. Engine and owner point at each
 * other, so whichever is destroyed first clears the other's pointer.
 */
#include <reports/imprimir.h>

#include <reports/impresoras.h>
#include <reports/propietario_informe.h>
#include <reports/superficie_informe.h>
#include <reports/vista_preliminar.h>

#include <QGuiApplication>
#include <QPrinter>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <utility>

namespace dovra::reports {

namespace {

// The hourglass for as long as a report runs.
class CursorEspera {
public:
    CursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QGuiApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

} // namespace

PropietarioInforme::~PropietarioInforme() {
    if (motor_) {
        motor_->OlvidarPropietario(*this);
    }
}

LogoMotor& LogoMotor::operator=(QImage imagen) {
    imagen_ = std::move(imagen);
    pendiente_.clear();
    return *this;
}

// Only the path is stored; the file is decoded at the first imagen() call. Assigning a picture
// before then cancels the pending read.
void LogoMotor::leerAlUsar(const QString& ruta) {
    pendiente_ = ruta;
    imagen_ = QImage();
}

const QImage& LogoMotor::imagen() const {
    if (!pendiente_.isEmpty()) {
        // The path is emptied as it is used, so a file that fails to decode leaves a null image
        // and is not tried again.
        imagen_ = QImage(std::exchange(pendiente_, {}));
    }
    return imagen_;
}

Imprimir::Imprimir(Impresoras& impresoras) : impresoras_(impresoras) {}

Imprimir::~Imprimir() {
    if (propietario_) {
        propietario_->motor_ = nullptr;
    }
    delete vista_.data();
}

VistaPreliminar* Imprimir::Vista() const {
    return vista_.data();
}

bool Imprimir::ImpresoraValida() const {
    return intImpresora >= 0 && intImpresora < impresoras_.nombres().size();
}

PrintStatus Imprimir::EjecutarInforme(PropietarioInforme& propietario) {
    if (enCurso_) {
        return PrintStatus::failure(QStringLiteral("Ya se está imprimiendo otro informe."));
    }
    // Drawing may come back into this method, which the flag refuses; the rollback clears it on
    // every way out.
    const QScopedValueRollback<bool> enCurso(enCurso_, true);
    const CursorEspera cursor;
    AdoptarPropietario(propietario);
    ReiniciarFallo();

    paginasContadas_ = 0;
    Pasar(propietario, Pasada::Recuento);
    if (Fallo().ok()) {
        paginasContadas_ = intPaginaActual_;
        if (booVistaPreliminar) {
            // With 3 pages counted, a request for page 9 shows page 3 and page 0 shows page 1.
            // Counting starts at page 1, which keeps the range valid.
            intPaginaMostrar = std::clamp(intPaginaMostrar, 1, paginasContadas_);
        }
        // The drawing pass measures what the counting pass measured: the widths are kept until here.
        Pasar(propietario, Pasada::Dibujo);
    }
    OlvidarAnchos();
    return Fallo();
}

void Imprimir::Pasar(PropietarioInforme& propietario, Pasada pasada) {
    IniciarInforme(pasada);
    if (Fallo().ok()) {
        propietario.DibujarInforme(*this);
    }
    // Runs even when the start failed, so the painter is withdrawn and the surface released in
    // every case.
    FinalizarInforme(pasada);
}

// Both passes start from the same state, so the page count of the first holds for the second. The
// surface is opened before the font is set and the line height measured.
void Imprimir::IniciarInforme(Pasada pasada) {
    strTitulo.clear();
    strSubtitulo.clear();
    strPie.clear();
    intPaginaActual_ = 1;
    EstablecerPosicion(0, 0);
    AbrirSuperficie(pasada);

    EstablecerFuente(QStringLiteral("Times New Roman"), 10);
    intAltoLinea_ = AltoTexto(QStringLiteral("Z"));
    const int cuerpo = pagina::kAbajo - lonMargenInferior - lonAlturaCabecera;
    // A partly fitting line counts: a body of 100 with lines of 30 gives 4. A body shorter than
    // one line is refused below.
    intLineasPagina_ = static_cast<int>(std::ceil(double(cuerpo) / intAltoLinea_));
    if (cuerpo < intAltoLinea_) {
        RegistrarFallo(
            QStringLiteral("La altura de la cabecera (%1) y el margen inferior (%2) no dejan sitio "
                           "para ninguna línea en el cuerpo de la página.")
                .arg(lonAlturaCabecera)
                .arg(lonMargenInferior));
    }
    booPieInforme = true;
}

void Imprimir::AbrirSuperficie(Pasada pasada) {
    superficie_.reset();
    if (pasada == Pasada::Recuento) {
        superficie_ = std::make_unique<SuperficieRecuento>();
        // Checked in the counting pass, so a missing printer stops the run before any document is
        // opened.
        if (!booVistaPreliminar && !ImpresoraValida()) {
            RegistrarFallo(QStringLiteral("No hay ninguna impresora seleccionada."));
        }
    } else if (booVistaPreliminar) {
        VistaPreliminar& vista = CargarVista();
        superficie_ = std::make_unique<SuperficiePreliminar>(vista.TamanoPagina(), vista.devicePixelRatioF(),
                                                             intPaginaMostrar);
    } else {
        // The printer that is current now is the one to restore afterwards; of several with its name, the
        // last.
        const QStringList nombres = impresoras_.nombres();
        for (int i = 0; i < nombres.size(); ++i) {
            if (nombres.at(i) == impresoras_.nombreActual()) {
                intImpresoraAnterior_ = i;
            }
        }
        std::unique_ptr<QPrinter> impresora;
        if (impresoras_.establecerActual(intImpresora)) {
            impresora = impresoras_.crearImpresora(intImpresora);
        }
        if (!impresora) {
            RegistrarFallo(QStringLiteral("La impresora seleccionada no está instalada."));
            // A counting surface stands in, because the rest of the start and FinalizarInforme
            // both use superficie_ without a null check.
            superficie_ = std::make_unique<SuperficieRecuento>();
        } else {
            auto documento = std::make_unique<SuperficieImpresora>(std::move(impresora));
            if (const PrintStatus abierta = documento->abrir(intCalidad); !abierta.ok()) {
                RegistrarFallo(abierta.description());
            }
            superficie_ = std::move(documento);
        }
    }
    EstablecerPintor(superficie_->pintor());
}

void Imprimir::FinalizarInforme(Pasada pasada) {
    // The painter belongs to the surface, so it is withdrawn before the surface is finished and
    // destroyed.
    EstablecerPintor(nullptr);
    if (const PrintStatus terminada = superficie_->finalizar(); !terminada.ok()) {
        RegistrarFallo(terminada.description());
    }
    if (pasada == Pasada::Dibujo) {
        if (booVistaPreliminar) {
            intPaginaActual_ = intPaginaMostrar;
            // The preview can be closed while the report is drawing, hence the test. The cast
            // holds only while booVistaPreliminar keeps the value AbrirSuperficie saw.
            if (vista_) {
                vista_->PresentarPagina(static_cast<SuperficiePreliminar&>(*superficie_).imagen());
            }
        } else {
            impresoras_.establecerActual(intImpresoraAnterior_);
        }
    }
    superficie_.reset();
}

void Imprimir::AdoptarPropietario(PropietarioInforme& propietario) {
    // Running the same report again keeps its preview open.
    if (propietario_ == &propietario) {
        return;
    }
    // An owner has one engine at a time: the former one lets go of it, and closes its preview,
    // before this one takes it.
    if (propietario.motor_) {
        propietario.motor_->OlvidarPropietario(propietario);
    }
    // The preview belongs to one report: a report of another owner never shows in it.
    CerrarVistaPreliminar();
    if (propietario_) {
        propietario_->motor_ = nullptr;
    }
    propietario_ = &propietario;
    propietario.motor_ = this;
}

void Imprimir::OlvidarPropietario(const PropietarioInforme& propietario) {
    if (propietario_ == &propietario) {
        propietario_->motor_ = nullptr;
        propietario_ = nullptr;
        CerrarVistaPreliminar();
    }
}

VistaPreliminar& Imprimir::CargarVista() {
    if (!vista_) {
        vista_ = new VistaPreliminar(*this);
    }
    return *vista_;
}

void Imprimir::OlvidarVista(const VistaPreliminar* vista) {
    // A late notice from an older preview must not clear the pointer to a newer one.
    if (vista_ == vista) {
        vista_.clear();
    }
}

void Imprimir::CerrarVistaPreliminar() {
    if (VistaPreliminar* vista = vista_.data()) {
        // Cleared before closing, so anything that calls back during the close finds no preview
        // here.
        vista_.clear();
        vista->close();
    }
}

} // namespace dovra::reports
