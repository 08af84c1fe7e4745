#pragma once

#include <reports/lienzo_informe.h>
#include <reports/pagina.h>
#include <reports/print_status.h>

#include <QImage>
#include <QPointer>
#include <QString>
#include <memory>

namespace dovra::reports {

class Impresoras;
class PropietarioInforme;
class SuperficieInforme;
class VistaPreliminar;

// The engine's print logo. The built-in one is a large picture: it is decoded when a report or the logo's
// window first reads it, not when the engine is made.
class LogoMotor {
public:
    LogoMotor& operator=(QImage imagen);
    // The picture at this path, read when the logo is first read; a logo set meanwhile replaces it.
    void leerAlUsar(const QString& ruta);
    const QImage& imagen() const;
    operator const QImage&() const { return imagen(); }

private:
    mutable QString pendiente_;
    mutable QImage imagen_;
};

// The report engine: one per program. It gives every report the same A4 page (header with the print
// logo, title and subtitle, a body the owner fills row by row, a footer with "Página n de m") and draws
// it on the chosen printer or on the preview's page.
//
// A report runs inside EjecutarInforme in two passes of the owner's DibujarInforme: the first draws
// nowhere and counts the pages, the second draws them with the counted total in every footer.
class Imprimir : public LienzoInforme {
public:
    static constexpr int kSinImpresora = -9;

    explicit Imprimir(Impresoras& impresoras);
    ~Imprimir() override;

    // Page set-up, from the installation's print parameters.
    int lonAlturaCabecera = pagina::kAlturaCabeceraPredeterminada;
    int lonMargenInferior = pagina::kMargenInferiorPredeterminado;
    LogoMotor imgLogo;

    // The printer choice, made before the report starts.
    bool booVistaPreliminar = false;
    int intImpresora = kSinImpresora; // index in Impresoras::nombres()
    bool booImprimirLogo = false;
    int intCalidad = 0; // -1 draft, -2 low, -3 medium, -4 high
    int intPaginaMostrar = 1;

    // Set by the owner while it draws; emptied when each pass starts.
    QString strTitulo;
    QString strSubtitulo;
    QString strPie;
    bool booPieInforme = false;

    // Runs the owner's report on the printer or the preview that booVistaPreliminar selects. The owner
    // becomes the owner of the current report, whose preview it alone redraws and closes.
    PrintStatus EjecutarInforme(PropietarioInforme& propietario);

    PropietarioInforme* Propietario() const { return propietario_; }
    // The printers this engine prints on, among them the program's current printer.
    Impresoras& ListaImpresoras() const { return impresoras_; }
    // The open preview, if any.
    VistaPreliminar* Vista() const;
    bool ImpresoraValida() const;
    void CerrarVistaPreliminar();

    void ImprimirCabecera();
    void NuevaPagina();
    int PaginaActual() const { return intPaginaActual_; }
    // The owner's estimate of the pages from its line count; it stands until the pages have been counted.
    void CalcularTotalPaginas(int lineas, bool conFilaTitulos);
    void ImprimirPie();

    int TotalPaginas() const { return paginasContadas_ > 0 ? paginasContadas_ : intTotalPaginasEstimado_; }
    int LineasPagina() const { return intLineasPagina_; }
    int AltoLinea() const { return intAltoLinea_; }
    // The body is full when ObtenerY() reaches this.
    int LimiteCuerpo() const { return pagina::kAbajo - lonMargenInferior; }

    // Word-wraps the text to the width limit, each line after the page-full test.
    void ImprimirParrafo(const QString& texto);
    // Prints the lines of a text, each after the page-full test.
    void ImprimirLineaPaginada(const QString& texto);

private:
    friend class PropietarioInforme;
    friend class VistaPreliminar;
    enum class Pasada { Recuento, Dibujo };

    void Pasar(PropietarioInforme& propietario, Pasada pasada);
    void IniciarInforme(Pasada pasada);
    void AbrirSuperficie(Pasada pasada);
    void FinalizarInforme(Pasada pasada);
    void ImprimirParrafoPie(const QString& texto);
    void ImprimirLineasPie(const QString& texto);
    // Word-wraps the text to the limit and hands each line to the line printer given.
    void EnvolverPalabras(const QString& texto, int limite, void (Imprimir::*imprimirLinea)(const QString&));
    void AdoptarPropietario(PropietarioInforme& propietario);
    void OlvidarPropietario(const PropietarioInforme& propietario);
    void OlvidarVista(const VistaPreliminar* vista);
    VistaPreliminar& CargarVista();

    Impresoras& impresoras_;
    PropietarioInforme* propietario_ = nullptr;
    QPointer<VistaPreliminar> vista_;
    std::unique_ptr<SuperficieInforme> superficie_;
    bool enCurso_ = false;

    int intAltoLinea_ = 0;
    int intLineasPagina_ = 0;
    int intTotalPaginasEstimado_ = 0;
    int paginasContadas_ = 0;
    int intPaginaActual_ = 0;
    int intImpresoraAnterior_ = 0;
};

} // namespace dovra::reports
