/*
 * Checks that the message windows of Ficheros show their whole text and name their picture
 * buttons. Each test first hands a callback to the responder, then calls the routine that shows
 * the window; the callback examines the open dialog and closes it. Windows, messages and font
 * scales are combined for the size checks, while the error window's folding details have tests of
 * their own. The table of windows and the short message are shared by several tests, so a change
 * to them reaches all of those.
 */
#include <foundation/dialog_windows.h>
#include <foundation/ficheros.h>
#include <foundation/twips.h>
#include <support/foundation_test.h>
#include <support/scripted_responder.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <functional>
#include <tuple>

using namespace dovra;

namespace {

// A message window and the routine that shows a message in it.
struct MessageWindow {
    // Used in test names and also compared with the window name the responder reports, so it must
    // match that name exactly.
    const char* name;
    // Width and height in twips; they go through twips() before being compared with the dialog's
    // pixels.
    QSize designTwips;
    std::function<void(const QString&)> show;
};

void PrintTo(const MessageWindow& window, std::ostream* out) {
    *out << window.name;
}

// The answers of Preguntar and MostrarAvisoConfig are dropped, since the checks run in the
// responder's callback while the window is open.
const MessageWindow kWindows[] = {
    {"Pregunta",
     {6855, 2580},
     [](const QString& text) { static_cast<void>(Ficheros::Preguntar(nullptr, text)); }},
    {"Informacion", {7335, 3300}, [](const QString& text) { Ficheros::Informar(nullptr, text); }},
    {"Error",
     {7350, 2550},
     [](const QString& text) { Ficheros::MostrarErrorGeneral(true, text, ErrorInfo(5, "fallo", "origen")); }},
    {"AvisoConfig",
     {7095, 2760},
     [](const QString& text) { static_cast<void>(Ficheros::MostrarAvisoConfig(nullptr, text)); }},
};

struct Message {
    const char* name;
    QString text;
};

void PrintTo(const Message& message, std::ostream* out) {
    *out << message.name;
}

// Must stay above kMessages, which copies it: objects of one source file are initialised in order
// of definition. Its text also marks the case that must keep the exact design size.
const QString kShort = QStringLiteral("¿Desea salir?");

// Order matters to the details test, which picks entries 1 and 2 by index. The set mixes wrapping
// prose, paragraphs split by \r and \r\n, and a path with no spaces to wrap at.
const Message kMessages[] = {
    {"short", kShort},
    {"reinitialisation",
     QStringLiteral("Si continua este proceso se perderán todos los datos almacenados en la base de datos. "
                    "Es recomendable realizar una copia de seguridad antes de continuar. ¿Desea continuar?")},
    {"templates",
     QStringLiteral("Cierre las plantillas abiertas antes de salir de la pantalla para grabar las "
                    "modificaciones en la base de datos. Si continúa el proceso no se grabarán las "
                    "modificaciones. ¿Desea continuar?")},
    {"paragraphs", QStringLiteral("La copia de seguridad se ha restaurado correctamente.\r\rEl programa se "
                                  "cerrará ahora.\r\rVuelva a iniciar la sesión para continuar "
                                  "trabajando con los datos restaurados.\r\n¿Desea continuar?")},
    {"long word", QStringLiteral("No se encuentra el fichero C:\\ArchivosDePrograma\\Dovra\\Datos\\"
                                 "BaseDeDatosDeCalidadDeLaEmpresaPrincipal.db")},
};

// The text of every label in sight, word-wrapped in the label's rectangle, fits it, and the label lies
// inside the window. The error's closed details lie below the window's bottom, out of sight by design.
void expectNoLabelClipped(const QDialog& dialog) {
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // geometry() is relative to the label's parent, so the comparisons with the dialog hold
        // for labels placed directly on it.
        if (label->text().isEmpty() || label->geometry().top() >= dialog.height()) {
            continue;
        }
        const QRect area = label->contentsRect();
        // The width is bounded and the height practically is not, so the result tells how far down
        // the wrapped text runs. A word too wide for the area shows up as a larger width instead.
        const QRect needed = QFontMetrics(label->font())
                                 .boundingRect(QRect(0, 0, area.width(), QWIDGETSIZE_MAX),
                                               int(label->alignment()) | Qt::TextWordWrap, label->text());
        EXPECT_LE(needed.width(), area.width()) << qPrintable(label->objectName());
        EXPECT_LE(needed.height(), area.height()) << qPrintable(label->objectName());
        EXPECT_TRUE(dialog.rect().contains(label->geometry())) << qPrintable(label->objectName());
    }
}

// The application's font at a scale, as large text settings give it, for as long as it lives.
class ScopedFontScale {
public:
    // The current font is saved before it is replaced; at scale 2 a 9 point font becomes 18 point.
    explicit ScopedFontScale(double scale) : previous_(QApplication::font()) {
        QFont scaled = previous_;
        scaled.setPointSizeF(previous_.pointSizeF() * scale);
        QApplication::setFont(scaled);
    }
    // The application font is global, so without this the later tests would run with the scaled
    // one.
    ~ScopedFontScale() { QApplication::setFont(previous_); }
    // A copy would restore the font a second time, possibly while another scale is in force.
    ScopedFontScale(const ScopedFontScale&) = delete;
    ScopedFontScale& operator=(const ScopedFontScale&) = delete;

private:
    QFont previous_;
};

using FitCase = std::tuple<MessageWindow, Message, double>;

class MessagesFit : public test::FoundationTest, public testing::WithParamInterface<FitCase> {
protected:
    ScriptedResponder responder;
};

TEST_P(MessagesFit, TheWindowGrowsToItsMessageFromItsDesignSize) {
    const auto& [window, message, scale] = GetParam();
    // Set before the window is shown, so its text is measured in the scaled font, and kept until
    // the test body ends.
    const ScopedFontScale font(scale);
    const QSize design(twips(window.designTwips.width()), twips(window.designTwips.height()));
    // Registered before show, which runs it. Capturing by reference works because the locals
    // outlive that call.
    responder.answer([&](QDialog& dialog) {
        expectNoLabelClipped(dialog);
        EXPECT_GE(dialog.width(), design.width());
        EXPECT_GE(dialog.height(), design.height());
        // The exact comparison is sound, as the scale comes unchanged from the literals 1.0 and
        // 2.0. Other cases may grow, so they only have the design size as a lower bound.
        if (message.text == kShort && scale == 1.0) {
            EXPECT_EQ(dialog.size(), design) << "a message that fits keeps the design's size";
        }
        for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
            // Hidden buttons are skipped because their position does not affect what the user
            // sees.
            if (button->isVisible()) {
                EXPECT_TRUE(dialog.rect().contains(button->geometry())) << qPrintable(button->objectName());
            }
        }
        dialog.reject();
    });
    window.show(message.text);
    // Read after the window has closed; it confirms that the intended window was the one examined.
    EXPECT_EQ(responder.last().window, QString::fromLatin1(window.name));
}

// GoogleTest accepts only letters, digits and underscores here, and names must be unique: the last
// window, long word and scale 2 give AvisoConfig_long_word_double. Any scale other than 1.0 is
// called double, so a third scale would need its own word.
std::string fitCaseName(const testing::TestParamInfo<FitCase>& info) {
    std::string name = std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name + "_" +
                       (std::get<2>(info.param) == 1.0 ? "normal" : "double");
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

// Four windows, five messages and two scales give 40 cases.
INSTANTIATE_TEST_SUITE_P(Cases, MessagesFit,
                         testing::Combine(testing::ValuesIn(kWindows), testing::ValuesIn(kMessages),
                                          testing::Values(1.0, 2.0)),
                         fitCaseName);

class MessagesFitWithDetails : public test::FoundationTest {
protected:
    ScriptedResponder responder;
};

TEST_F(MessagesFitWithDetails, TheErrorsDetailsOpenBelowALongMessageAndCloseAgain) {
    responder.answer([](QDialog& dialog) {
        // Taken before the first click, as the same button both opens and closes the details.
        const int closed = dialog.height();
        const QLabel* message = dialog.findChild<QLabel*>(QStringLiteral("LabMensaje"));
        const QLabel* source = dialog.findChild<QLabel*>(QStringLiteral("labSource"));
        ScriptedResponder::click(QStringLiteral("BotDetalle"))(dialog);
        EXPECT_GT(dialog.height(), closed);
        EXPECT_GT(source->geometry().top(), message->geometry().bottom());
        EXPECT_TRUE(dialog.rect().contains(source->geometry()));
        ScriptedResponder::click(QStringLiteral("BotDetalle"))(dialog);
        EXPECT_EQ(dialog.height(), closed);
        dialog.accept();
    });
    // Joins the two long prose messages with a blank line, so the details have to open below a
    // window that is already tall.
    Ficheros::MostrarErrorGeneral(true, kMessages[2].text + QStringLiteral("\r\r") + kMessages[1].text,
                                  ErrorInfo(5, "fallo", "origen"));
}

// However long the failure's description and source, both read whole once the details open, the source below
// the description; closing and opening them again gives the same heights.
TEST_F(MessagesFitWithDetails, LongDescriptionsReadWholeEachTimeTheDetailsOpen) {
    // Ends in a space so that repeated copies still break between sentences.
    const QString sentence = QStringLiteral("La copia de seguridad no contiene una base de datos de Dovra. ");
    const struct {
        const char* name;
        QString description;
        QString source;
    } cases[] = {{"short", QStringLiteral("fallo"), QStringLiteral("origen")},
                 {"four lines", sentence.repeated(4), QStringLiteral("Dovra")},
                 {"long source", sentence, sentence.repeated(3)},
                 {"many lines", sentence.repeated(12), sentence.repeated(6)}};
    for (const auto& c : cases) {
        // Each pass registers its own answer for the one window it opens; c stays alive until that
        // window has closed.
        responder.answer([&c](QDialog& dialog) {
            const QLabel* description = dialog.findChild<QLabel*>(QStringLiteral("LabDetalle"));
            const QLabel* source = dialog.findChild<QLabel*>(QStringLiteral("labSource"));
            const int closed = dialog.height();
            ScriptedResponder::click(QStringLiteral("BotDetalle"))(dialog);
            const int open = dialog.height();
            for (const QLabel* label : {description, source}) {
                // heightForWidth gives the height the wrapped text needs at the label's present
                // width, so a larger value would mean cut lines.
                EXPECT_LE(label->heightForWidth(label->width()), label->height())
                    << c.name << ' ' << qPrintable(label->objectName());
                EXPECT_TRUE(dialog.rect().contains(label->geometry()))
                    << c.name << ' ' << qPrintable(label->objectName());
            }
            EXPECT_GT(source->geometry().top(), description->geometry().bottom()) << c.name;
            ScriptedResponder::click(QStringLiteral("BotDetalle"))(dialog);
            EXPECT_EQ(dialog.height(), closed) << c.name;
            // Opening again must not add to the height left by the first opening.
            ScriptedResponder::click(QStringLiteral("BotDetalle"))(dialog);
            EXPECT_EQ(dialog.height(), open) << c.name;
            dialog.accept();
        });
        Ficheros::MostrarErrorGeneral(true, kShort, ErrorInfo(5, c.description, c.source));
    }
}

class MessageButtons : public test::FoundationTest, public testing::WithParamInterface<MessageWindow> {
protected:
    ScriptedResponder responder;
};

// Buttons that show only a picture say what they do: "No" and "Cancelar" are told apart.
TEST_P(MessageButtons, PictureButtonsCarryTheirCaptions) {
    responder.answer([](QDialog& dialog) {
        QSet<QString> names;
        for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
            // A button with text already says what it does, so only the picture ones are held to
            // these rules.
            if (!button->text().isEmpty()) {
                continue;
            }
            EXPECT_FALSE(button->toolTip().trimmed().isEmpty()) << qPrintable(button->objectName());
            EXPECT_FALSE(button->accessibleName().isEmpty()) << qPrintable(button->objectName());
            // The set grows as the loop runs, so two picture buttons of one window sharing a name
            // fail at the second.
            EXPECT_FALSE(names.contains(button->accessibleName())) << qPrintable(button->objectName());
            names.insert(button->accessibleName());
        }
        // Guards against a pass in which no picture button was found and nothing was checked.
        EXPECT_FALSE(names.isEmpty());
        dialog.reject();
    });
    GetParam().show(kShort);
}

// The window names contain no spaces, so they serve as test names unchanged.
INSTANTIATE_TEST_SUITE_P(Windows, MessageButtons, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<MessageWindow>& info) { return info.param.name; });

} // namespace
