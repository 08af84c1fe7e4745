#pragma once

#include <foundation/editing_controller.h>
#include <support/deferred_deletes.h>
#include <support/scripted_responder.h>

#include <QPointer>

namespace dovra::test {

// Closes a record window (one with an editing controller), answering "No" to the question about unsaved
// changes when it has any, and lets it go; a window already gone is left alone.
template <class Ventana> void closeDiscarding(ScriptedResponder& responder, QPointer<Ventana>& ventana) {
    if (!ventana) {
        return;
    }
    if (ventana->controlador().booModificado()) {
        responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    }
    ventana->close();
    flushDeferredDeletes();
}

} // namespace dovra::test
