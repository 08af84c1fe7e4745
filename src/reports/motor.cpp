#include "motor.h"

#include "impresoras.h"
#include "imprimir.h"

namespace dovra::reports {
namespace {

Imprimir* sustituto = nullptr;

Imprimir& propio() {
    static ImpresorasSistema impresoras;
    static Imprimir engine(impresoras);
    return engine;
}

} // namespace

Imprimir& motor() {
    return sustituto ? *sustituto : propio();
}

MotorSustituto::MotorSustituto(Impresoras& impresoras) : anterior_(sustituto) {
    sustituto = new Imprimir(impresoras);
}

MotorSustituto::~MotorSustituto() {
    delete sustituto;
    sustituto = anterior_;
}

} // namespace dovra::reports
