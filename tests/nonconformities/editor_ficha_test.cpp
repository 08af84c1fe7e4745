/*
 * Drives the card that edits one realisation, first on its own and then through the editor window
 * of non-conformity 901. An action is queued on responder before the card opens and runs on it
 * while it is shown modally. What the card accepts comes back through a callback into an optional,
 * which stays empty when nothing is handed back. Dialogs opened from the card, such as the closing
 * question or the employee picker, get their answer queued inside the running action, just before
 * the click that opens them.
 */
#include "editor_fixture.h"

#include <nonconformities/ficha_realizacion.h>

#include <foundation/register_list.h>
#include <foundation/write_grant.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

using namespace dovra;

namespace {

const QString kPregunta = QStringLiteral("Se han detectado modificaciones, ¿desea aceptar los cambios?");

class FichaRealizacionTest : public test::EditorTest {
protected:
    // RCA_NAC is the function that the fixture grants to profile 90, which is ncresp's; the
    // withdrawal test below clears PYFBESC in that same row.
    WriteGrant grant() { return writeGrantFor(session, QStringLiteral("RCA_NAC")); }

    // Opens the card modally over nothing; accion runs on it while it is shown.
    std::optional<DatosRealizacion> editar(bool escritura, const std::optional<DatosRealizacion>& realizacion,
                                           ScriptedResponder::Action accion) {
        // The action has to be waiting before Editar is called, because the card is modal and the
        // test gets no other chance to act on it.
        responder.answer(std::move(accion));
        std::optional<DatosRealizacion> aceptada;
        FichaRealizacion::Editar(session, session.cnnConexion, nullptr, grant(), escritura, realizacion,
                                 [&aceptada](const DatosRealizacion& tomada) { aceptada = tomada; });
        return aceptada;
    }
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is sent by
    // hand to imitate the user. A code that is not in the list gives -1 from findData, which
    // clears the selection.
    static void elegir(QComboBox* lista, const QString& codigo) {
        const int posicion = lista->findData(codigo);
        lista->setCurrentIndex(posicion);
        emit lista->activated(posicion);
    }
    static QStringList textos(const QComboBox* lista) {
        QStringList todos;
        for (int i = 0; i < lista->count(); ++i) {
            todos << lista->itemText(i);
        }
        return todos;
    }
};

// The fixture gives ncbaja a leaving date of 31 January 2025, so this preset names a realiser who
// is no longer among the active employees. The order is code and name of the realiser, code and
// name of the verifier, planned end, verification, result.
const DatosRealizacion kDeLaBaja{QStringLiteral("ncbaja"),     QStringLiteral("Carmen Bajo Ruiz"),
                                 QStringLiteral("ncana"),      QStringLiteral("Ana Prieto Lasala"),
                                 QDate(2025, 3, 22),           QDate(2025, 3, 25),
                                 QStringLiteral("Verificada.")};

// The lists: a blank, then the active employees by name, codes as item data; a leaver preset is added
// to his list only, so his realisation opens as it stands, and the card hands back codes and names.
TEST_F(FichaRealizacionTest, ListsPresetAndAnswer) {
    QStringList realizadores;
    QStringList verificadores;
    const std::optional<DatosRealizacion> cambiada = editar(true, kDeLaBaja, [&](QDialog& dialogo) {
        auto& ficha = static_cast<FichaRealizacion&>(dialogo);
        realizadores = textos(ficha.cmbARealizar);
        verificadores = textos(ficha.cmbAVerificar);
        EXPECT_EQ(ficha.cmbARealizar->currentData().toString(), QStringLiteral("ncbaja"));
        EXPECT_EQ(ficha.dtpFVer->date(), QDate(2025, 3, 25));
        EXPECT_EQ(ficha.dtpFVer->text(), QStringLiteral("25/03/2025")) << "the year whole";
        EXPECT_EQ(ficha.dtpFPF->text(), QStringLiteral("22/03/2025"));
        EXPECT_FALSE(ficha.modificada()) << "the presets are no change";
        // The verification moves from the 25th to the 24th although the 25th would still lie after
        // the planned end. That is why the answer expected below has the 24th twice.
        ficha.dtpFPF->setDate(QDate(2025, 3, 24));
        EXPECT_EQ(ficha.dtpFVer->date(), QDate(2025, 3, 24)) << "the verification follows the planned end";
        elegir(ficha.cmbAVerificar, QStringLiteral("ncbeto"));
        ficha.botAceptar->click();
    });
    EXPECT_EQ(realizadores.value(0), QStringLiteral(" "));
    EXPECT_TRUE(realizadores.contains(QStringLiteral("Ana Prieto Lasala")));
    // Diego and Rosa of the fixture come after Carmen by name, so the last place shows that the
    // leaver was appended and not sorted in.
    EXPECT_EQ(realizadores.last(), QStringLiteral("Carmen Bajo Ruiz")) << "the leaver is listed for his row";
    EXPECT_FALSE(verificadores.contains(QStringLiteral("Carmen Bajo Ruiz")));
    ASSERT_TRUE(cambiada);
    EXPECT_EQ(*cambiada,
              (DatosRealizacion{QStringLiteral("ncbaja"), QStringLiteral("Carmen Bajo Ruiz"),
                                QStringLiteral("ncbeto"), QStringLiteral("Beto Salas Ibarra"),
                                QDate(2025, 3, 24), QDate(2025, 3, 24), QStringLiteral("Verificada.")}));
}

// Closing: at once without a change; after one, the question ("No" hands nothing back, "Sí" hands the
// change back); no person chosen is an empty code; the result holds at most 100 characters.
TEST_F(FichaRealizacionTest, ClosingAndTheQuestion) {
    EXPECT_FALSE(editar(true, kDeLaBaja, ScriptedResponder::click(QStringLiteral("botCancelar"))));
    // The one dialog counted is the card itself; a question would make it two.
    EXPECT_EQ(responder.shown().size(), 1) << "no question without a change";

    const auto escribir = [this](const char* respuesta) {
        return [this, respuesta](QDialog& dialogo) {
            auto& ficha = static_cast<FichaRealizacion&>(dialogo);
            // The text goes in key by key, as a user gives it, so the limit is tested on typing:
            // 120 keys leave 100 characters.
            QTest::keyClicks(ficha.txtResultado, QString(120, QLatin1Char('x')));
            EXPECT_EQ(ficha.txtResultado->toPlainText().size(), 100);
            // The answer is queued here because botCancelar opens the question while the card's
            // own action is still running.
            responder.answer(ScriptedResponder::click(QLatin1String(respuesta)));
            ficha.botCancelar->click();
        };
    };
    EXPECT_FALSE(editar(true, std::nullopt, escribir("BotNo")));
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kPregunta);

    const std::optional<DatosRealizacion> nueva = editar(true, std::nullopt, escribir("BotSi"));
    ASSERT_TRUE(nueva);
    // With no person picked, the blank first entry must come back as an empty code and an empty
    // name, not as the single space it displays.
    EXPECT_EQ(nueva->realizador, QString());
    EXPECT_EQ(nueva->nombreVerificador, QString());
    EXPECT_EQ(nueva->resultado, QString(100, QLatin1Char('x')));
    EXPECT_EQ(nueva->fechaPrevista, QDate::currentDate());
}

// The picker's choice selects its employee; one the list lacks is appended to that list only. A grant
// withdrawn meanwhile keeps the card open and hands nothing back.
TEST_F(FichaRealizacionTest, PickerAndWithdrawnGrant) {
    run(QStringLiteral("INSERT INTO ACCUSU (USU1COD, USUCNOM, USUBUSU, USUDADM, PER2COD) "
                       "VALUES ('nczz', 'Zoe Nueva Alta', 'F', '2020-01-07', 0)"));
    const std::optional<DatosRealizacion> elegida = editar(true, std::nullopt, [this](QDialog& dialogo) {
        auto& ficha = static_cast<FichaRealizacion&>(dialogo);
        // The employee was inserted before the card opened, so the realiser list already has the
        // entry. Taking it out puts the card in the state it would have if the person had been
        // registered after the opening.
        ficha.cmbARealizar->removeItem(
            ficha.cmbARealizar->findData(QStringLiteral("nczz"))); // made meanwhile
        const int verificadores = ficha.cmbAVerificar->count();
        responder.answer([](QDialog& selector) {
            auto* lista = selector.findChild<RegisterList*>(QStringLiteral("lvwVista"));
            lista->select(lista->position(QStringLiteral("nczz")));
            selector.findChild<QPushButton*>(QStringLiteral("BotAceptar"))->click();
        });
        QTest::mouseClick(ficha.imgListado, Qt::LeftButton);
        EXPECT_EQ(ficha.cmbARealizar->itemText(ficha.cmbARealizar->count() - 1),
                  QStringLiteral("Zoe Nueva Alta"));
        EXPECT_EQ(ficha.cmbARealizar->currentData().toString(), QStringLiteral("nczz"));
        EXPECT_EQ(ficha.cmbAVerificar->count(), verificadores) << "the other list does not change";
        ficha.botAceptar->click();
    });
    ASSERT_TRUE(elegida);
    EXPECT_EQ(elegida->realizador, QStringLiteral("nczz"));

    bool abierta = false;
    const std::optional<DatosRealizacion> negada = editar(true, kDeLaBaja, [&](QDialog& dialogo) {
        auto& ficha = static_cast<FichaRealizacion&>(dialogo);
        elegir(ficha.cmbARealizar, QStringLiteral("ncana"));
        // The grant is withdrawn with the card already open and changed, so accepting has to ask
        // for it again instead of relying on the one passed to Editar.
        run(QStringLiteral("UPDATE ACCPYF SET PYFBESC = 'F' WHERE PER3COD = 90 AND FUN3COD = 'RCA_NAC'"));
        ficha.botAceptar->click();
        abierta = ficha.isVisible();
        responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        ficha.botCancelar->click();
    });
    EXPECT_TRUE(abierta);
    EXPECT_FALSE(negada);
    // The refusal is not the last dialog shown, since the closing question came after it, so the
    // whole log is searched.
    EXPECT_TRUE(std::any_of(responder.shown().cbegin(), responder.shown().cend(), [](const auto& visto) {
        return visto.text(QStringLiteral("LabMensaje")).startsWith(QStringLiteral("Acceso denegado."));
    }));
}

// Through the editor: a new realisation appended to the action shown, and realisation 1 changed through
// the card changes realisation 1 only.
TEST_F(FichaRealizacionTest, EditorStoresWhatTheCardHandsBack) {
    QPointer<AccionCorrectiva> ventana = abrir(901);
    ASSERT_TRUE(ventana);
    responder.answer([](QDialog& dialogo) {
        auto& ficha = static_cast<FichaRealizacion&>(dialogo);
        elegir(ficha.cmbARealizar, QStringLiteral("ncbeto"));
        ficha.botAceptar->click();
    });
    ventana->botNuevoR->click();
    // The first action starts with the three realisations of the fixture, so the new one is the
    // fourth, at index 3.
    ASSERT_EQ(ventana->acciones()[0].realizaciones.size(), 4);
    EXPECT_EQ(ventana->acciones()[0].realizaciones[3].realizador, QStringLiteral("ncbeto"));
    EXPECT_TRUE(ventana->controlador().booModificado());

    responder.answer([](QDialog& dialogo) {
        auto& ficha = static_cast<FichaRealizacion&>(dialogo);
        ficha.txtResultado->setPlainText(QStringLiteral("A bis"));
        ficha.botAceptar->click();
    });
    // The codes of this list are positions counted from 0, so "0" is the first realisation.
    ventana->realizaciones().select(ventana->realizaciones().position(QStringLiteral("0")));
    ventana->DetalleRealizacion();
    const QList<DatosRealizacion>& hechas = ventana->acciones()[0].realizaciones;
    EXPECT_EQ(hechas[0].resultado, QStringLiteral("A bis"));
    EXPECT_EQ(hechas[1].resultado, QStringLiteral("B"));
    EXPECT_EQ(hechas[0].realizador, QStringLiteral("ncana"));

    // The leaver's realisation opens too.
    bool mostrada = false;
    // The flag starts out false, so the test also fails if the card does not open at all.
    responder.answer([&mostrada](QDialog& dialogo) {
        mostrada = static_cast<FichaRealizacion&>(dialogo).cmbARealizar->currentText() ==
                   QStringLiteral("Carmen Bajo Ruiz");
        static_cast<FichaRealizacion&>(dialogo).botCancelar->click();
    });
    ventana->realizaciones().select(ventana->realizaciones().position(QStringLiteral("2")));
    ventana->DetalleRealizacion();
    EXPECT_TRUE(mostrada);
}

} // namespace
