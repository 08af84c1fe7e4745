#pragma once

namespace dovra::reports {

class Imprimir;

// A window that owns a report. Its print command closes any open preview (Imprimir::CerrarVistaPreliminar)
// and calls ImprimirInforme; the preview calls ImprimirInforme of this same window again for every page
// it shows and when it prints, so two windows of one kind each keep their own report.
class PropietarioInforme {
public:
    // Runs the report through Imprimir::EjecutarInforme and reports a failure to the user with a print
    // error of the window's own.
    virtual void ImprimirInforme() = 0;

    // Draws the report on the engine: titles, ImprimirCabecera, column heads, the page estimate
    // (CalcularTotalPaginas), the rows, each after the page-full test, and the last ImprimirPie. The
    // engine calls it once to count the pages and once to draw them, so it must draw the same both times.
    virtual void DibujarInforme(Imprimir& imp) = 0;

protected:
    PropietarioInforme() = default;
    // A report does not outlive its window: the preview of this window's report closes with it.
    ~PropietarioInforme();
    PropietarioInforme(const PropietarioInforme&) = delete;
    PropietarioInforme& operator=(const PropietarioInforme&) = delete;

private:
    friend class Imprimir;
    Imprimir* motor_ = nullptr;
};

} // namespace dovra::reports
