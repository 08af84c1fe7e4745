#include "agenda_fixture.h"

#include <dispositivo_prueba.h>

#include <agenda/servicios_agenda.h>

#include <foundation/database_texts.h>

#include <messaging/grabadora_voz.h>
#include <messaging/nota_voz.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace dovra::test {
namespace {

using Agenda::DetalleAnotacion;

class VozAnotacion : public AgendaTest {
protected:
    qint32 voz(qint32 codigo) {
        return valueOf(QStringLiteral("SELECT VOZ2COD FROM AGENOT WHERE NOT1COD = ?"), {codigo}).toInt();
    }
    int notas() { return valueOf(QStringLiteral("SELECT COUNT(*) FROM MENVOZ")).toInt(); }
    static void grabar(DetalleAnotacion& editor) {
        editor.grabadora->picRecord->click();
        editor.grabadora->picStop->click();
    }
    AudioDePrueba audio;
};

// The recording goes into MENVOZ with the annotation's save, on the same row at every later save, and
// comes back when the annotation is opened again.
TEST_F(VozAnotacion, ARecordingIsStoredWithTheAnnotationAndReadBack) {
    const int antes = notas();
    DetalleAnotacion* editor = abrir(1);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->imgVoz->isVisible());
    EXPECT_FALSE(editor->nota().tieneNota());
    EXPECT_FALSE(editor->booModificado());
    grabar(*editor);
    EXPECT_TRUE(editor->booModificado()) << "a recording is a change";
    EXPECT_TRUE(editor->imgVoz->isVisible());
    const QByteArray grabados = editor->nota().Bytes();
    editor->BotGrabar->click();
    ASSERT_FALSE(editor->booModificado());
    const qint32 clave = voz(1);
    ASSERT_GT(clave, 0);
    EXPECT_EQ(notas(), antes + 1);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT VOZCDES FROM MENVOZ WHERE VOZ1COD = ?"), {clave}).toByteArray(),
              grabados);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT VOZNLON FROM MENVOZ WHERE VOZ1COD = ?"), {clave}).toInt(),
              grabados.size());

    editor->txtDescripcion->setPlainText(QStringLiteral("Auditoría del almacén y del muelle"));
    grabar(*editor);
    editor->BotAceptar->click();
    flushDeferredDeletes();
    EXPECT_EQ(voz(1), clave) << "a later save overwrites the same row";
    EXPECT_EQ(notas(), antes + 1);

    editor = abrir(1);
    EXPECT_TRUE(editor->imgVoz->isVisible());
    ASSERT_TRUE(editor->nota().tieneNota());
    EXPECT_EQ(editor->nota().Bytes(), grabados);
    editor->grabadora->picPlay->click();
    EXPECT_EQ(audio.estado.reproducidos.size(), 1);
    cerrar(editor);
}

// Nothing of a recording reaches the database before the save: a new annotation closed with "No", or one
// whose save fails, leaves MENVOZ as it was; the key a first recording took is used again by the retry.
TEST_F(VozAnotacion, ARecordingIsWrittenOnlyByASaveThatCommits) {
    const int antes = notas();
    DetalleAnotacion* editor = nueva();
    grabar(*editor);
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    cerrar(editor);
    EXPECT_EQ(notas(), antes);

    editor = abrir(1);
    grabar(*editor);
    // The annotation changed elsewhere: the save is refused and writes no recording.
    run(QStringLiteral("UPDATE AGENOT SET NOTCDES = 'Cambiada' WHERE NOT1COD = 1"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    editor->BotGrabar->click();
    EXPECT_TRUE(editor->booModificado());
    EXPECT_EQ(notas(), antes);
    EXPECT_EQ(voz(1), 0);
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    cerrar(editor);
}

// A recording that is gone opens as no note without a message; one that cannot be read is told. Either way
// the annotation saves and keeps its reference.
TEST_F(VozAnotacion, AMissingRecordingOpensWithoutVoiceAndTheAnnotationStillSaves) {
    run(QStringLiteral("UPDATE AGENOT SET VOZ2COD = 4711 WHERE NOT1COD = 1"));
    const struct {
        const char* caso;
        bool ilegible;
        QStringList mensajes;
    } casos[] = {
        {"gone", false, {}},
        {"unreadable", true, {DatabaseTexts::tableAccessFailure()}},
    };
    for (const auto& caso : casos) {
        if (caso.ilegible) {
            run(QStringLiteral("ALTER TABLE MENVOZ RENAME TO MENVOZ_FUERA"));
        }
        DetalleAnotacion* editor = abrir(1);
        ASSERT_NE(editor, nullptr);
        if (caso.ilegible) {
            run(QStringLiteral("ALTER TABLE MENVOZ_FUERA RENAME TO MENVOZ"));
        }
        EXPECT_EQ(responder.messages(), caso.mensajes) << caso.caso;
        EXPECT_FALSE(editor->imgVoz->isVisible()) << caso.caso;
        EXPECT_FALSE(editor->nota().tieneNota()) << caso.caso;
        editor->txtDescripcion->setPlainText(QString::fromLatin1(caso.caso));
        editor->BotAceptar->click();
        flushDeferredDeletes();
        EXPECT_EQ(valueOf(QStringLiteral("SELECT NOTCDES FROM AGENOT WHERE NOT1COD = 1")).toString(),
                  QString::fromLatin1(caso.caso));
        EXPECT_EQ(voz(1), 4711) << "the reference is left as it was";
    }
}

TEST_F(VozAnotacion, WithoutAnAudioDeviceTheUserIsToldAndTheRestSaves) {
    audio.estado.entrada = false;
    DetalleAnotacion* editor = abrir(1);
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    editor->grabadora->picRecord->click();
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              "Error de grabación. No se ha encontrado ningún dispositivo de audio para grabar el mensaje de "
              "voz. La anotación puede grabarse igualmente.");
    EXPECT_FALSE(editor->booModificado());
    editor->txtDescripcion->setPlainText(QStringLiteral("Sin micrófono"));
    editor->BotAceptar->click();
    flushDeferredDeletes();
    EXPECT_EQ(valueOf(QStringLiteral("SELECT NOTCDES FROM AGENOT WHERE NOT1COD = 1")).toString(),
              "Sin micrófono");
    EXPECT_EQ(voz(1), 0);
}

// Read-only: no record button, the stored note still plays. Each editor works on a file of its own,
// private to the process and outside the program's folder, gone with the window.
TEST_F(VozAnotacion, ReadOnlyPlaysAndEachEditorHasItsOwnPrivateFile) {
    DetalleAnotacion* editor = abrir(1);
    grabar(*editor);
    editor->BotAceptar->click();
    flushDeferredDeletes();

    DetalleAnotacion* lector = abrir(1, false);
    DetalleAnotacion* otro = abrir(1, false);
    EXPECT_FALSE(lector->grabadora->picRecord->isVisible());
    EXPECT_LT(lector->grabadora->picStop->x(), lector->grabadora->picPlay->x());
    lector->grabadora->picPlay->click();
    EXPECT_EQ(audio.estado.reproducidos.size(), 1);
    const QString ruta = lector->nota().ruta();
    EXPECT_NE(ruta, otro->nota().ruta());
    EXPECT_TRUE(ruta.startsWith(QDir::tempPath()));
    EXPECT_FALSE(ruta.startsWith(QCoreApplication::applicationDirPath()));
    EXPECT_TRUE(QFile::exists(ruta));
    cerrar(lector);
    cerrar(otro);
    EXPECT_FALSE(QFile::exists(ruta));
}

TEST_F(VozAnotacion, DeletingTheAnnotationDeletesItsRecording) {
    DetalleAnotacion* editor = abrir(1);
    grabar(*editor);
    editor->BotGrabar->click();
    const qint32 clave = voz(1);
    ASSERT_GT(clave, 0);
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    editor->BotBorrar->click();
    flushDeferredDeletes();
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM MENVOZ WHERE VOZ1COD = ?"), {clave}).toInt(), 0);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM AGENOT WHERE NOT1COD = 1")).toInt(), 0);
}

} // namespace
} // namespace dovra::test
