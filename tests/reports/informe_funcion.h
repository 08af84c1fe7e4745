/*
 * Hands itself to the Imprimir it is given and forwards each drawing call to a std::function with
 * a pass number. That number starts at 1 and runs on across repeated ImprimirInforme calls, since
 * nothing resets pasadas.
 */
#pragma once

#include <reports/imprimir.h>
#include <reports/propietario_informe.h>

#include <functional>

namespace dovra::test {

// A report owner whose drawing is given by the test.
class InformeFuncion : public reports::PropietarioInforme {
public:
    using Dibujo = std::function<void(reports::Imprimir&, int pasada)>;

    InformeFuncion(reports::Imprimir& imp, Dibujo dibujo) : imp_(imp), dibujo_(std::move(dibujo)) {}
    ~InformeFuncion() = default;

    void ImprimirInforme() override { resultado = imp_.EjecutarInforme(*this); }
    void DibujarInforme(reports::Imprimir& imp) override { dibujo_(imp, ++pasadas); }

    reports::PrintStatus resultado;
    int pasadas = 0;

private:
    reports::Imprimir& imp_;
    Dibujo dibujo_;
};

} // namespace dovra::test
