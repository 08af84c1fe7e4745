#include <reports/motor.h>

#include <reports/impresoras.h>
#include <reports/imprimir.h>

namespace dovra::reports {
namespace {

Imprimir* sustituto = nullptr;

// The engine starts with the built-in logo, which prints until the installation stores one of its own.
void PonerLogoPredeterminado(Imprimir& engine) {
    engine.imgLogo.leerAlUsar(QStringLiteral(":/dovra/reports/logo.png"));
}

struct MotorPropio {
    MotorPropio() { PonerLogoPredeterminado(engine); }
    ImpresorasSistema impresoras;
    Imprimir engine{impresoras};
};

Imprimir& propio() {
    static MotorPropio propio;
    return propio.engine;
}

} // namespace

Imprimir& motor() {
    return sustituto ? *sustituto : propio();
}

MotorSustituto::MotorSustituto(Impresoras& impresoras) : anterior_(sustituto) {
    sustituto = new Imprimir(impresoras);
    PonerLogoPredeterminado(*sustituto);
}

MotorSustituto::~MotorSustituto() {
    delete sustituto;
    sustituto = anterior_;
}

} // namespace dovra::reports
