// Windows of every kind that asks its question before it closes, each opened through the test hook with a
// change the question is about.
#pragma once

#include "program_run.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace dovra::apptest {

// A command for the hook and the line the program writes once it has run it (none when empty).
using Step = std::pair<std::string, std::string>;

// A window with a closing question, opened and changed by its steps.
struct Asking {
    const char* name;
    std::vector<Step> changed;
    const char* window;
    bool overItsList = true; // a card opened from a list, standing over it
};

inline void PrintTo(const Asking& asking, std::ostream* out) {
    *out << asking.name;
}

// A card opened from a list of the main window's second module by its "Nuevo", with a name typed in.
inline std::vector<Step> newCard(const std::string& functionality, const std::string& list,
                                 const std::string& card, const std::string& field) {
    return {{"press Principal imgModulo(1)", ""},
            {"trigger Principal " + functionality, "shown " + list},
            {"click " + list + " botNuevo", "shown " + card},
            {"set " + card + ' ' + field + " Cambio sin grabar", ""}};
}

// The cards of the editing controller, a catalogue holding its changes in one transaction, and a window
// that asks its own question at its close.
inline const Asking kChangedWindows[] = {
    {"supplierCard", newCard("FIC_PRO", "Proveedores", "FichaProveedor", "txtNombre"), "FichaProveedor"},
    {"incidenceClassCard", newCard("FIC_CIN", "ClasesIncidencias", "FichaClaseIncidencia", "txtDescripcion"),
     "FichaClaseIncidencia"},
    {"customerCard", newCard("FIC_CLI", "Clientes", "FichaCliente", "txtNombre"), "FichaCliente"},
    {"employeeCard",
     {{"press Principal imgModulo(1)", ""},
      {"trigger Principal GRH_EMP", "shown Empleados"},
      {"row Empleados lvwVistaInforme 0", ""},
      {"click Empleados botDetalle", "shown DetalleEmpleado"},
      {"set DetalleEmpleado txtNombre Cambio sin grabar", ""}},
     "DetalleEmpleado"},
    {"userCard",
     {{"trigger Principal PER_USU", "shown Usuarios"},
      {"row Usuarios lvwVistaInforme 0", ""},
      {"click Usuarios botDetalle", "shown FichaEmpleado"},
      {"set FichaEmpleado txtNombre Cambio sin grabar", ""}},
     "FichaEmpleado"},
    {"evaluationTypes",
     {{"press Principal imgModulo(1)", ""},
      {"trigger Principal FIC_TIE", "shown TiposEvaluacion"},
      {"click TiposEvaluacion botNuevo", ""}},
     "TiposEvaluacion",
     false},
    {"predefinedMessages",
     {{"trigger Principal MEN_PRE", "shown MensajesPredefinidos"},
      {"click MensajesPredefinidos botNuevo", "shown DetalleMensajePredefinido"},
      {"set DetalleMensajePredefinido txtDescripcion Cambio sin grabar", ""},
      {"click DetalleMensajePredefinido BotAceptar", "hidden DetalleMensajePredefinido"}},
     "MensajesPredefinidos",
     false},
};

// The cards among them.
inline std::vector<Asking> changedCards() {
    std::vector<Asking> cards;
    for (const Asking& asking : kChangedWindows) {
        if (asking.overItsList) {
            cards.push_back(asking);
        }
    }
    return cards;
}

// Opens the window with its change, once the program has run every step.
inline void openChanged(FirstRun& run, const Asking& asking) {
    for (const auto& [command, line] : asking.changed) {
        run.send(QString::fromStdString(command));
        if (!line.empty()) {
            ASSERT_TRUE(run.waitFor(QString::fromStdString(line))) << command << ": " << run.seen();
        }
    }
    ASSERT_TRUE(run.settled()) << run.seen();
}

} // namespace dovra::apptest
