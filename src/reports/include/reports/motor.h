#pragma once

namespace dovra::reports {

class Imprimir;
class Impresoras;

// The program's one report engine, on the system's printers, made at its first use with the built-in
// logo. Every window that prints draws through it, and the main window loads the installation's print
// parameters into it.
Imprimir& motor();

// Puts an engine on other printers, with the built-in logo, in place of the program's own for as long as
// the guard lives (tests print to PDF files through it).
class MotorSustituto {
public:
    explicit MotorSustituto(Impresoras& impresoras);
    ~MotorSustituto();
    MotorSustituto(const MotorSustituto&) = delete;
    MotorSustituto& operator=(const MotorSustituto&) = delete;

private:
    Imprimir* anterior_;
};

} // namespace dovra::reports
